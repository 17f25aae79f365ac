/*
 * Turns content.json and the level files it names into the list of packs. LoadPacks reads the text
 * and passes it to ParsePacks, which walks packs, categories and level files in document order.
 * File trouble and JSON syntax errors end in a log entry and an empty list in LoadPacks, while
 * ParsePacks lets the parse error through to its caller.
 */
#include "content/ContentLoader.h"

#include <cctype>

#include "engine/core/Log.h"
#include "engine/io/File.h"
#include "foundation/JsonReader.h"

namespace Lexiweave {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    // A negative value marks a character that is not a hex digit, as zero is a valid digit.
    return -1;
}

std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

engine::Color ContentLoader::ParseColor(const std::string& text) {
    engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Seven characters are three channels and nine are four; the length is checked first, so
    // text[0] is not read from an empty string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return white;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Each step takes two digits, so "#FF8000" gives 1, 128/255 (about 0.502) and 0, and alpha
    // stays at its preset 1. The odd total length guarantees that text[i + 1] exists.
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return white;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<PackInfo> ContentLoader::ParsePacks(const std::string& contentJson, const std::string& contentDir) {
    std::vector<PackInfo> packs;
    auto doc = JsonDocument::Parse(contentJson);
    for (const JsonNode& packJson : doc->Root()["packs"].AsArray()) {
        PackInfo pack;
        pack.packName = packJson["packName"].AsString();
        pack.color = ParseColor(packJson["color"].AsString());
        for (const JsonNode& catJson : packJson["categoryInfos"].AsArray()) {
            CategoryInfo category;
            category.displayName = catJson["displayName"].AsString();
            category.background = catJson["background"].AsString();
            category.particleEffect = catJson["particleEffect"].AsString();
            category.darkTiles = catJson["darkTiles"].AsBool();
            category.coinsAwarded = catJson["coinsAwarded"].AsInt();
            for (const JsonNode& fileJson : catJson["levelFiles"].AsArray()) {
                std::string name = fileJson.AsString();
                std::optional<std::string> text;
                // An empty name is not read, since joined to the directory it would name the
                // directory itself.
                if (!name.empty()) text = engine::File::ReadAllText(JoinPath(contentDir, name));
                // An unread file still takes its place in the list, so the level files after it
                // keep their positions.
                category.levelFiles.push_back(text ? TextAsset(name, std::move(*text)) : TextAsset::Missing(name));
            }
            pack.categoryInfos.push_back(std::move(category));
        }
        packs.push_back(std::move(pack));
    }
    return packs;
}

std::vector<PackInfo> ContentLoader::LoadPacks(const std::string& contentDir) {
    const std::string path = JoinPath(contentDir, "content.json");
    auto text = engine::File::ReadAllText(path);
    if (!text) {
        engine::Log::Error("[ContentLoader] No content at " + path);
        return {};
    }
    try {
        return ParsePacks(*text, contentDir);
    } catch (const JsonParseError& e) {
        engine::Log::Error("[ContentLoader] " + path + " is not valid JSON: " + e.what());
        return {};
    }
}

}  // namespace Lexiweave
