// A content.json of any bytes: refused with a ContentError naming the file, or read into packs
// whose level files were only looked for inside the (empty) content folder.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "game/content/ContentLoader.h"

using namespace Lexiweave;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        engine::Log::SetStderrEnabled(false);
        auto d = std::filesystem::temp_directory_path() / ("lexi_fuzz_content_" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    try {
        const auto packs = ContentLoader::ParsePacks(std::string(reinterpret_cast<const char*>(data), size), dir);
        for (const PackInfo& pack : packs) {
            for (const CategoryInfo& category : pack.categoryInfos) {
                for (const TextAsset& file : category.levelFiles) {
                    if (file.present) __builtin_trap();  // the folder is empty: nothing can be read
                }
            }
        }
    } catch (const ContentError&) {}
    return 0;
}
