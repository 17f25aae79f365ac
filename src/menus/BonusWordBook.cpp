#include "menus/BonusWordBook.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "framework/foundation/SaveManager.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

namespace {

std::string Lower(const std::string& s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A record's bonus words: found words that are no target of the level. Every target word has a
// hint flag list in the record, so no level file needs reading to tell them apart.
std::vector<std::string> BonusWordsOf(const LevelSaveData& record) {
    std::vector<std::string> out;
    for (const std::string& w : record.foundWords) {
        if (record.FindHintFlags(w) == nullptr) out.push_back(w);
    }
    return out;
}

}  // namespace

void BonusWordBook::OnCreate() { SingletonComponent<BonusWordBook>::OnCreate(); }

void BonusWordBook::OnStart() {
    // Registered once the scene is built, so the book's record comes after the records the save
    // file always had. The save manager keeps the file it read, so a save made before this (the
    // game completing a level at start-up) has not lost the book.
    Tallowcraft::SaveManager* saves = Tallowcraft::SaveManager::Instance();
    if (!saves || registered) return;
    registered = true;
    saves->Register(*this);
    Load();
    SeedIfNeeded();
}

void BonusWordBook::Load() {
    static const Tallowcraft::RecordShape kShape{{"words", Tallowcraft::RecordShape::Kind::List}};
    const JsonNode record = Tallowcraft::SaveManager::Instance()->LoadSave(*this, kShape);
    if (!record.Exists()) {
        needsSeed = true;
        return;
    }
    // [[word, count], ...]: compact, and in the alphabetical order the book shows.
    for (const JsonNode& entry : record["words"].AsArray()) {
        const std::string word = Lower(entry[0].AsString());
        const int count = entry[1].AsInt();
        if (word.empty() || count <= 0) continue;
        words[word] += count;
    }
}

void BonusWordBook::SeedIfNeeded() {
    if (!needsSeed) return;
    const GameController* game = GameController::Instance();
    if (game == nullptr) return;
    needsSeed = false;
    for (const auto& [id, record] : game->LevelSaveDatas()) {
        if (!record) continue;
        for (const std::string& w : BonusWordsOf(*record)) ++words[Lower(w)];
    }
}

void BonusWordBook::Record(const std::string& word) {
    // A word found before the first frame (a script, a test) still finds the book read.
    if (!registered) OnStart();
    SeedIfNeeded();
    const std::string w = Lower(word);
    if (w.empty()) return;
    ++words[w];
}

const std::map<std::string, int>& BonusWordBook::Words() {
    SeedIfNeeded();
    return words;
}

int BonusWordBook::Count(const std::string& word) {
    SeedIfNeeded();
    auto it = words.find(Lower(word));
    return it == words.end() ? 0 : it->second;
}

int BonusWordBook::TotalFound() {
    SeedIfNeeded();
    int total = 0;
    for (const auto& [w, n] : words) total += n;
    return total;
}

std::vector<std::string> BonusWordBook::CurrentLevelWords(const GameController& game) {
    const ActiveLevel* level = game.CurrentActiveLevel();
    if (!level || !level->levelSaveData) return {};
    return BonusWordsOf(*level->levelSaveData);
}

SaveMap BonusWordBook::Save() {
    SeedIfNeeded();
    SaveList list;
    list.reserve(words.size());
    for (const auto& [w, n] : words) list.push_back(SaveList{w, n});
    SaveMap map(2);
    map.Add("version", kVersion);
    map.Add("words", std::move(list));
    return map;
}

}  // namespace Lexiweave
