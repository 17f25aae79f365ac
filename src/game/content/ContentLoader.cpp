/*
 * Turns content.json into packs, categories and level texts. LoadPacks reads the file and hands
 * its text to ParsePacks, which walks the packs, their categories and the level file names in
 * order, reading each level on the way. Unusable JSON or a wrong overall structure ends the load
 * with a ContentError, while a level file that is refused or unreadable keeps its place as a
 * missing entry.
 */
#include "game/content/ContentLoader.h"

#include <cctype>

#include "engine/core/Log.h"
#include "framework/foundation/JsonReader.h"
#include "game/content/ContentRules.h"

namespace Lexiweave {

namespace {

// Gives -1 for a character that is not a hex digit. The cast to unsigned char is needed because
// std::tolower is undefined for negative values other than EOF.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// An empty dir leaves the name as it is, and a trailing slash is not doubled.
std::string JoinPath(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

engine::Color ContentLoader::ParseColor(const std::string& text) {
    engine::Color white{1.0f, 1.0f, 1.0f, 1.0f};
    // Both accepted lengths leave an even number of digits after the '#', so text[i + 1] in the
    // loop stays in range.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return white;
    // Alpha starts at 1, so the six-digit form comes out opaque: "#FF8000" gives 1, 128/255, 0 and
    // alpha 1.
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (std::size_t i = 1, k = 0; i < text.size(); i += 2, ++k) {
        int hi = HexDigit(text[i]);
        int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return white;
        channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

std::vector<PackInfo> ContentLoader::ParsePacks(const std::string& contentJson, const std::string& contentDir,
                                                const std::string& path) {
    // Builds the exception without throwing it, so that each refusal names the file in the same
    // way.
    auto refuse = [&path](const std::string& why) { return ContentError("the content file " + path + " " + why); };
    std::shared_ptr<JsonDocument> doc;
    try {
        doc = JsonDocument::Parse(contentJson);
    } catch (const JsonParseError& e) {
        throw refuse(std::string("is not valid JSON: ") + e.what());
    }
    const JsonNode root = doc->Root();
    if (!root.IsObject() || !root["packs"].IsArray()) throw refuse("does not hold a list of packs (\"packs\")");

    std::vector<PackInfo> packs;
    std::size_t levelCount = 0;
    for (const JsonNode& packJson : root["packs"].AsArray()) {
        if (!packJson.IsObject()) throw refuse("holds a pack that is not an object");
        PackInfo pack;
        pack.packName = packJson["packName"].AsString();
        pack.color = ParseColor(packJson["color"].AsString());
        for (const JsonNode& catJson : packJson["categoryInfos"].AsArray()) {
            if (!catJson.IsObject()) throw refuse("holds a category that is not an object");
            CategoryInfo category;
            category.displayName = catJson["displayName"].AsString();
            category.background = catJson["background"].AsString();
            category.particleEffect = catJson["particleEffect"].AsString();
            category.darkTiles = catJson["darkTiles"].AsBool();
            category.coinsAwarded = catJson["coinsAwarded"].AsInt();
            for (const JsonNode& fileJson : catJson["levelFiles"].AsArray()) {
                std::string name = fileJson.AsString();
                // Stays empty when the name is empty or refused or the read fails, which selects
                // the missing entry below.
                std::optional<std::string> text;
                std::string error;
                if (name.empty()) {
                    // Reported by the controller when it builds the levels.
                } else if (!ContentRules::IsSafeRelativePath(name)) {
                    engine::Log::Error("[ContentLoader] The level file " + name + " listed in " + path +
                                       " is not a path inside the content folder; it is not read");
                } else {
                    // An empty contentDir is passed on as ".", because ReadRegularFile takes an
                    // empty folder to mean the file's own, which is narrower than the content root
                    // for a name like "a/b.json".
                    const std::string full = JoinPath(contentDir, name);
                    // The name is checked as text above; a link on the way may not leave the folder either.
                    text = ContentRules::ReadRegularFile(full, ContentRules::kMaxLevelFileBytes, &error,
                                                         contentDir.empty() ? "." : contentDir);
                    if (!text) engine::Log::Error("[ContentLoader] Cannot read the level file " + full + ": " + error);
                }
                category.levelFiles.push_back(text ? TextAsset(name, std::move(*text)) : TextAsset::Missing(name));
                // Counts listed names, readable or not, so only content that lists no level at all
                // is refused at the end.
                ++levelCount;
            }
            pack.categoryInfos.push_back(std::move(category));
        }
        packs.push_back(std::move(pack));
    }
    if (levelCount == 0) throw refuse("lists no level files");
    return packs;
}

std::vector<PackInfo> ContentLoader::LoadPacks(const std::string& contentDir) {
    const std::string path = JoinPath(contentDir, "content.json");
    std::string error;
    auto text = ContentRules::ReadRegularFile(path, ContentRules::kMaxContentFileBytes, &error);
    if (!text) throw ContentError("the content file " + path + " cannot be read: " + error);
    return ParsePacks(*text, contentDir, path);
}

}  // namespace Lexiweave
