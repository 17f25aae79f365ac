/*
 * Checks that DeviceId::GetIn gives each folder a 32-character id of its own, keeps it in the file
 * device_id, and replaces a damaged one.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "PlatformTestKit.h"
#include "engine/io/File.h"
#include "platform/device/DeviceId.h"

TEST(DeviceId, IsRandomPerDataFolderAndKeptThere) {
    testkit::DataFolder a, b;
    const std::string first = platform::DeviceId::GetIn(a.path.string());
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(platform::DeviceId::GetIn(a.path.string()), first);
    // The file holds the bare id with no line end. If it cannot be read, the empty text fails the
    // comparison.
    EXPECT_EQ(engine::File::ReadAllText(a / "device_id").value_or(""), first);
    EXPECT_NE(platform::DeviceId::GetIn(b.path.string()), first);
}

TEST(DeviceId, ADamagedFileGetsANewId) {
    testkit::DataFolder data;
    const std::string folder = (data.path / "fresh").string();
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/device_id") << "not-an-id\n";
    const std::string id = platform::DeviceId::GetIn(folder);
    EXPECT_EQ(id.size(), 32u);
    // The new id must also replace the bad text on disk, or the next call would find the damage
    // again.
    EXPECT_EQ(engine::File::ReadAllText(folder + "/device_id").value_or(""), id);
}
