#include "game/puzzle/GameRecord.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "framework/foundation/SaveManager.h"
#include "framework/foundation/Utilities.h"
#include "game/content/ActiveLevel.h"
#include "game/content/LevelSaveData.h"
#include "game/puzzle/GameController.h"

namespace Lexiweave {

namespace {

Tallowcraft::SaveManager& RequireSaveManager() {
    Tallowcraft::SaveManager* manager = Tallowcraft::SaveManager::Instance();
    if (manager == nullptr) throw std::logic_error("[GameController] Missing SaveManager");
    return *manager;
}

}  // namespace

GameRecord::Batch::~Batch() {
    if (--record.hold == 0 && record.pending) record.WriteSave();
}

void GameRecord::Attach() {
    RequireSaveManager().Register(game);
    // The records the file always had come first, whenever they register.
    RequireSaveManager().RegisterLast(game.play);
    // Everything is saved as it changes; only a save that failed is tried once more on the way out.
    quitHandler = engine::Application::AddQuitHandler([this] {
        if (saveFailing || pending) WriteSave();
    });
}

void GameRecord::Detach() {
    if (quitHandler != 0) engine::Application::RemoveQuitHandler(quitHandler);
    quitHandler = 0;
}

void GameRecord::RequestSave() {
    if (hold > 0) {
        pending = true;
        return;
    }
    WriteSave();
}

void GameRecord::WriteSave() {
    pending = false;
    try {
        RequireSaveManager().Save();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[GameController] The game could not be saved (") + e.what() +
                           "); play goes on and the next change saves again");
        if (!saveFailing) RequireSaveManager().TellSaveFailed();
        saveFailing = true;
        return;
    }
    if (saveFailing) engine::Log::Info("[GameController] The game is saved again");
    saveFailing = false;
}

void GameRecord::LoadPlayRecord(bool loaded) {
    using Kind = Tallowcraft::RecordShape::Kind;
    // A record of play that does not read as one is logged and starts from nothing, the lessons
    // given (the player has a game); the file's other records are read as they are.
    static const Tallowcraft::RecordShape kShape{{"version", Kind::Number},         {"puzzles", Kind::List},
                                                 {"coins_earned", Kind::Number},    {"coins_spent", Kind::Number},
                                                 {"bonus_meter", Kind::Number},     {"hand_lesson_done", Kind::Bool},
                                                 {"hint_names_shown", Kind::Number}};
    JsonNode json;
    if (Tallowcraft::SaveManager* manager = Tallowcraft::SaveManager::Instance()) {
        json = manager->LoadSave(game.play, kShape);
    }
    game.play.Load(json, loaded);
}

std::string GameRecord::SaveFilePath() const {
    return engine::Application::PersistentDataPath() + "/" + game.saveFileName + ".json";
}

Tallowcraft::SaveJsonPieces GameRecord::LevelsJson() const {
    const auto& records = game.levelSaveDatas;
    const ActiveLevel* active = game.CurrentActiveLevel();
    const LevelSaveData* live = active ? active->levelSaveData.get() : nullptr;
    const std::size_t n = records.size();
    std::size_t liveAt = n;
    for (std::size_t i = 0; i < n && live; ++i) {
        if (records[i].second.get() == live) {
            liveAt = i;
            break;
        }
    }
    // Written by each record itself: the same text as a map of its id and its Save() map.
    const auto appendEntry = [](std::string& out, const std::string& id, const LevelSaveData& levelRecord) {
        out += "{\"id\":";
        Utilities::AppendJsonString(out, id);
        out += ",\"data\":";
        levelRecord.AppendJson(out);
        out.push_back('}');
    };
    if (levelsText.live != live || levelsText.records != records || !levelsText.before || !levelsText.after) {
        auto before = std::make_shared<std::string>("[");
        auto after = std::make_shared<std::string>();
        for (std::size_t i = 0; i < n; ++i) {
            if (i == liveAt) continue;
            std::string& out = i < liveAt ? *before : *after;
            if (i > 0) out.push_back(',');
            appendEntry(out, records[i].first, *records[i].second);
        }
        if (liveAt < n && liveAt > 0) before->push_back(',');
        after->push_back(']');
        levelsText = LevelsText{records, live, std::move(before), std::move(after)};
    }
    Tallowcraft::SaveJsonPieces pieces;
    pieces.pieces.push_back(levelsText.before);
    if (liveAt < n) {
        auto entry = std::make_shared<std::string>();
        appendEntry(*entry, records[liveAt].first, *records[liveAt].second);
        pieces.pieces.push_back(std::move(entry));
    }
    pieces.pieces.push_back(levelsText.after);
    return pieces;
}

Tallowcraft::SaveMap GameRecord::Save() const {
    Tallowcraft::SaveMap map(6);
    map.Add("version", SaveVersion);
    map.Add("levels", LevelsJson());
    map.Add("coins", game.Coins());
    map.Add("game_points", game.gamePoints);
    map.Add("num_levels_till_ad_shown", game.numLevelsTillAdShows);
    map.Add("last_completed_level_number", game.lastCompletedLevelNumber);
    return map;
}

bool GameRecord::LoadSave() {
    game.levelSaveDatas.clear();
    levelsText = LevelsText{};

    const std::string legacyPath = SaveFilePath();
    if (engine::File::Exists(legacyPath)) {
        auto text = engine::File::ReadFileInFolder(legacyPath, Tallowcraft::SaveManager::kMaxSaveBytes);
        std::shared_ptr<JsonDocument> doc;
        std::string error = "it cannot be read";
        if (text) {
            try {
                doc = JsonDocument::Parse(*text);
            } catch (const JsonParseError& e) {
                error = e.what();
            }
        }
        if (doc) error = RecordProblem(doc->Root());
        if (doc && error.empty()) {
            ParseSaveData(doc->Root());
            // Nothing saves on close, so the file is deleted only once the shared file holds its
            // state; a run that never saves finds it again at the next start.
            if (Tallowcraft::SaveManager* manager = Tallowcraft::SaveManager::Instance()) {
                manager->AfterNextSave([legacyPath] { engine::File::Delete(legacyPath); });
            } else {
                engine::File::Delete(legacyPath);
            }
            return true;
        }
        // A broken legacy file must not stop every start-up: it is kept aside for inspection and
        // the shared save file is read as if there were no legacy file.
        engine::Log::Error("[GameController] The legacy save file " + legacyPath + " cannot be used (" + error +
                           "); it is moved aside to " + legacyPath + ".corrupt");
        if (!engine::File::SetAside(legacyPath, legacyPath + ".corrupt")) engine::File::Delete(legacyPath);
    }

    if (!Tallowcraft::SaveManager::Exists()) return false;
    // A file without the game's record, or with one that is not the game's or holds values of the
    // wrong kind, is as lost as a broken file: it is set aside and the backup's record is tried
    // instead. Reading it anyway would start a new game that the next saves make the backup of.
    JsonNode json = Tallowcraft::SaveManager::Instance()->LoadRequiredSave(game.SaveId(), &RecordProblem);
    if (!json.Exists()) return false;
    ParseSaveData(json);
    return true;
}

void GameRecord::ParseSaveData(const JsonNode& json) {
    // Numbers from the file are held to what the game can count: no negative coins or points,
    // nothing past the largest int, and a progression within the content.
    auto counter = [](const JsonNode& value) {
        return static_cast<int>(std::clamp<std::int64_t>(value.AsLong(), 0, INT_MAX));
    };
    game.gamePoints = counter(json["game_points"]);
    game.numLevelsTillAdShows = json["num_levels_till_ad_shown"].AsInt();
    game.Economy().Restore(counter(json["coins"]));
    game.lastCompletedLevelNumber = std::min(counter(json["last_completed_level_number"]), game.LastLevelNumber());
    const int version = json["version"].AsInt();

    auto& levelSaveDatas = game.levelSaveDatas;
    std::set<std::string> completed;
    for (const JsonNode& element : json["levels"].AsArray()) {
        std::string id = element["id"].AsString();
        JsonNode data = element["data"];
        std::string problem = "the entry is not an object";
        std::shared_ptr<LevelSaveData> levelRecord =
            element.IsObject() ? LevelSaveData::Restore(data, problem) : nullptr;
        if (!levelRecord) {
            // One damaged record costs that level's progress, not every start-up from now on.
            engine::Log::Error("[GameController] The saved progress of level " + id + " cannot be read (" + problem +
                               "); the level starts afresh");
            continue;
        }
        if (version != SaveVersion) {
            if (data["completed"].AsBool()) completed.insert(id);
            if (!levelRecord->HasChanged()) continue;
        }
        auto existing = std::find_if(levelSaveDatas.begin(), levelSaveDatas.end(),
                                     [&id](const auto& entry) { return entry.first == id; });
        if (existing != levelSaveDatas.end()) {
            existing->second = std::move(levelRecord);
        } else {
            levelSaveDatas.emplace_back(std::move(id), std::move(levelRecord));
        }
    }

    if (version != SaveVersion && !completed.empty()) {
        // Completed ids that no level of the content carries leave the stored number as it is.
        const int found = FindLastCompletedLevelNumber(completed);
        if (found > 0) game.lastCompletedLevelNumber = found;
    }
}

std::string GameRecord::RecordProblem(const JsonNode& json) {
    using Kind = Tallowcraft::RecordShape::Kind;
    // Records of older versions may lack any of these (they read as 0 or no levels), never hold
    // one of another kind.
    static const Tallowcraft::RecordShape kShape{{"version", Kind::Number},
                                                 {"levels", Kind::List},
                                                 {"coins", Kind::Number},
                                                 {"game_points", Kind::Number},
                                                 {"num_levels_till_ad_shown", Kind::Number},
                                                 {"last_completed_level_number", Kind::Number}};
    if (!json.IsObject()) return "it is not an object";
    if (!kShape.HoldsAny(json)) return "it holds none of the game's values";
    return kShape.Problem(json);
}

int GameRecord::FindLastCompletedLevelNumber(const std::set<std::string>& completedLevelIds) const {
    int last = 0;
    for (const PackInfo& pack : game.packInfos) {
        for (const CategoryInfo& category : pack.categoryInfos) {
            for (const LevelData& level : category.LevelDatas()) {
                // One broken level file must not stop the upgrade of the whole record.
                try {
                    if (completedLevelIds.count(level.Id()) != 0) last = level.GameLevelNumber;
                } catch (const JsonParseError& e) {
                    engine::Log::Error("[GameController] Level " + std::to_string(level.GameLevelNumber) +
                                       " cannot be read: " + e.what());
                }
            }
        }
    }
    return last;
}

}  // namespace Lexiweave
