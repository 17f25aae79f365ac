/*
 * Builds the 44-byte RIFF header and the sample data in one pass, creating the target folder
 * first; integers go out in the host's byte order, while the format expects little-endian.
 */
#pragma once
// Writes mono 16-bit PCM WAV files for audio tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace audiotest {

inline void WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples, int rate) {
    auto put32 = [](std::ofstream& o, std::uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, std::uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::filesystem::create_directories(path.parent_path());
    std::ofstream o(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    o.write("RIFF", 4);
    // The RIFF size leaves out the first 8 bytes of the 44-byte header: 100 samples give 200 data
    // bytes and 236 here.
    put32(o, 36 + bytes);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, static_cast<std::uint32_t>(rate));
    put32(o, static_cast<std::uint32_t>(rate * 2));
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, bytes);
    o.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace audiotest
