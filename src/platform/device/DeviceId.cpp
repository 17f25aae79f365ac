#include "platform/device/DeviceId.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "platform/common/RandomId.h"

namespace platform {

namespace {
constexpr std::size_t kBytes = 16;
// Room for the id and a stray line end; anything larger is not one.
constexpr std::size_t kMaxFileBytes = 4096;
}  // namespace

std::string DeviceId::Get() { return GetIn(engine::Application::PersistentDataPath()); }

std::string DeviceId::GetIn(const std::string& folder) {
    static std::mutex mutex;
    static std::map<std::string, std::string> known;  // by folder, so each data folder keeps its own
    std::lock_guard lock(mutex);
    if (auto it = known.find(folder); it != known.end()) return it->second;
    const std::string path = folder + "/device_id";
    std::string id;
    if (auto stored = engine::File::ReadFileInFolder(path, kMaxFileBytes);
        stored && RandomId::IsHex(*stored, kBytes * 2)) {
        id = *stored;
    } else {
        if (stored) engine::Log::Warning("[DeviceId] The stored device id is damaged; making a new one");
        id = RandomId::Hex(kBytes);
        try {
            engine::File::WriteAllText(path, id);
        } catch (const std::exception& e) {
            engine::Log::Warning(std::string("[DeviceId] Cannot store the device id: ") + e.what());
        }
    }
    known[folder] = id;
    return id;
}

}  // namespace platform
