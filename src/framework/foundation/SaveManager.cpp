#include "framework/foundation/SaveManager.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/Utilities.h"

namespace Tallowcraft {

std::string SaveManager::SaveFilePath() { return engine::Application::PersistentDataPath() + "/save.json"; }

std::vector<SaveManager::Entry>& SaveManager::Saveables() {
    if (!saveables) saveables.emplace();
    return *saveables;
}

void SaveManager::Register(ISaveable& saveable) {
    Entry entry{&saveable, nullptr};
    if (auto* component = dynamic_cast<engine::Component*>(&saveable)) entry.liveness = component->Token();
    std::vector<Entry>& entries = Saveables();
    entries.insert(std::find_if(entries.begin(), entries.end(), [](const Entry& e) { return e.last; }),
                   std::move(entry));
}

void SaveManager::RegisterLast(ISaveable& saveable) {
    Entry entry{&saveable, nullptr};
    if (auto* component = dynamic_cast<engine::Component*>(&saveable)) entry.liveness = component->Token();
    entry.last = true;
    Saveables().push_back(std::move(entry));
}

void SaveManager::OnCreate() {
    SingletonComponent<SaveManager>::OnCreate();
    folderKeeper = engine::Application::AddFolderKeeper([this] { KeepFile(); });
}

void SaveManager::OnDestroy() {
    if (folderKeeper != 0) engine::Application::RemoveFolderKeeper(folderKeeper);
    folderKeeper = 0;
}

void SaveManager::KeepFile() {
    if (!holdsProgress || !saveables || Present(SaveFilePath())) return;
    engine::Log::Warning("[SaveManager] The save file " + SaveFilePath() +
                         " was removed while the game ran; it is written again");
    try {
        Save();
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[SaveManager] The save file cannot be written again: ") + e.what());
    }
}

void SaveManager::OnStart() {
    engine::Log::Info("Save file path: " + SaveFilePath());
    CheckWritable();
}

void SaveManager::CheckWritable() {
    // Found out at start rather than at the first word: the player should know before playing
    // that nothing will be kept.
    namespace fs = std::filesystem;
    const fs::path file(SaveFilePath());
    std::error_code ec;
    std::string problem;
    if (fs::exists(file, ec) && !fs::is_regular_file(file, ec)) {
        problem = file.string() + " is not a file";
    } else {
        const fs::path probe = file.parent_path() / ".save-probe";
        try {
            engine::File::WriteAllText(probe.string(), "");
            fs::remove(probe, ec);
        } catch (const std::exception& e) {
            problem = e.what();
        }
    }
    if (problem.empty()) return;
    engine::Log::Error("[SaveManager] Progress cannot be saved: " + problem);
    PlayerNotices::Post(kCannotSaveNotice);
    toldCannotSave = true;
}

void SaveManager::TellSaveFailed() const {
    if (!toldCannotSave) PlayerNotices::Post(kSaveFailedNotice);
}

std::shared_ptr<JsonDocument> SaveManager::TryParseFile(const std::string& path, std::string& text,
                                                        std::string& error) {
    engine::FileReadError why;
    auto read = engine::File::ReadFileInFolder(path, kMaxSaveBytes, &why);
    if (!read) {
        error = "cannot be read (" + why.reason + ")";
        return nullptr;
    }
    text = std::move(*read);
    try {
        auto doc = JsonDocument::Parse(text);
        JsonNode root = doc->Root();
        if (!root.IsObject()) {
            error = "is not valid JSON (it does not hold a JSON object)";
            return nullptr;
        }
        // Records are objects; a file without any ({}, {"game_controller":5}) restores nothing and
        // is as lost as a torn one.
        bool anyRecord = false;
        for (const JsonNode& member : root.AsArray()) anyRecord = anyRecord || member.IsObject();
        if (!anyRecord) {
            error = "holds no usable record";
            return nullptr;
        }
        return doc;
    } catch (const JsonParseError& e) {
        error = std::string("is not valid JSON (") + e.what() + ")";
        return nullptr;
    }
}

bool SaveManager::SetAside(const std::string& path, const std::string& to) {
    if (engine::File::SetAside(path, to)) return true;
    engine::Log::Error("[SaveManager] Could not move " + path + " aside to " + to);
    return false;
}

void SaveManager::Retire() {
    if (loadedSave) retired.push_back(std::move(loadedSave));
    loadedSave.reset();
    loadedFrom = Source::None;
    lastGoodText.reset();
}

bool SaveManager::ReadBackup(bool mainMissing) {
    const std::string backup = BackupFilePath();
    if (!Present(backup)) {
        if (!mainMissing) {
            engine::Log::Error("[SaveManager] No backup save file; starting a new game");
            PlayerNotices::Post(kSetAsideNotice);
        }
        return false;
    }
    std::string text, error;
    if (auto doc = TryParseFile(backup, text, error)) {
        if (mainMissing) {
            engine::Log::Warning("[SaveManager] No save file at " + SaveFilePath() +
                                 "; restored the previous save from " + backup);
        } else {
            engine::Log::Warning("[SaveManager] Restored the previous save from " + backup);
        }
        PlayerNotices::Post(kRestoredNotice);
        loadedSave = std::move(doc);
        loadedFrom = Source::Backup;
        lastGoodText = std::move(text);
        return true;
    }
    engine::Log::Error("[SaveManager] The backup save file " + backup + " is not usable either (it " + error +
                       "); it is moved aside to " + CorruptBackupFilePath() + " and a new game starts");
    SetAside(backup, CorruptBackupFilePath());
    PlayerNotices::Post(kSetAsideNotice);
    return false;
}

bool SaveManager::Present(const std::string& path) {
    // Anything at the path but a folder is a save to read: a FIFO, a device or a link that leads
    // nowhere or out of the folder is a damaged one, set aside like a torn file. A folder is not
    // ours to move; the check at start tells the player that nothing can be saved there.
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    return fs::exists(status) && !fs::is_directory(status);
}

bool SaveManager::ReadSaveFile() {
    const std::string path = SaveFilePath();
    if (!Present(path)) return ReadBackup(true);

    std::string text, error;
    if (auto doc = TryParseFile(path, text, error)) {
        loadedSave = std::move(doc);
        loadedFrom = Source::Main;
        lastGoodText = std::move(text);
        return true;
    }

    engine::Log::Error("[SaveManager] The save file " + path + " " + error + "; it is moved aside to " +
                       CorruptFilePath());
    mainFileDamaged = !SetAside(path, CorruptFilePath());
    return ReadBackup(false);
}

bool SaveManager::RejectLoaded(const std::string& saveId, const std::string& why) {
    const Source from = loadedFrom;
    const std::string path = from == Source::Main ? SaveFilePath() : BackupFilePath();
    const std::string aside = from == Source::Main ? CorruptFilePath() : CorruptBackupFilePath();
    engine::Log::Error("[SaveManager] The record " + saveId + " of " + path + " cannot be used (" + why +
                       "); the file is moved aside to " + aside);
    Retire();
    const bool setAside = SetAside(path, aside);
    if (from == Source::Main) {
        mainFileDamaged = !setAside;
        return ReadBackup(false);
    }
    PlayerNotices::Post(kSetAsideNotice);
    return false;
}

JsonNode SaveManager::RejectRecord(const std::string& saveId, const std::string& why) {
    if (!loadedSave) return JsonNode();
    return RejectLoaded(saveId, why) ? LoadSave(saveId) : JsonNode();
}

JsonNode SaveManager::LoadSave(const std::string& saveId) {
    if (!loadedSave && !ReadSaveFile()) return JsonNode();
    JsonNode root = loadedSave->Root();
    if (!root.HasKey(saveId)) return JsonNode();
    JsonNode record = root[saveId];
    if (!record.IsObject()) {
        engine::Log::Error("[SaveManager] The record " + saveId + " is not a JSON object; it is ignored");
        return JsonNode();
    }
    return record;
}

JsonNode SaveManager::LoadSave(const std::string& saveId, const RecordShape& shape) {
    JsonNode record = LoadSave(saveId);
    if (!record.Exists()) return record;
    const std::string why = shape.Problem(record);
    if (why.empty()) return record;
    engine::Log::Error("[SaveManager] The record " + saveId + " does not fit (" + why + "); its defaults are used");
    return JsonNode();
}

JsonNode SaveManager::LoadRequiredSave(const std::string& saveId,
                                       const std::function<std::string(const JsonNode&)>& problem) {
    if (!loadedSave && !ReadSaveFile()) return JsonNode();
    // At most the main file and then the backup: each one rejected is gone from the list.
    for (;;) {
        JsonNode root = loadedSave->Root();
        JsonNode record = root[saveId];
        std::string why;
        if (!root.HasKey(saveId)) {
            why = "the file holds no such record";
        } else if (!record.IsObject()) {
            why = "it is not an object";
        } else {
            why = problem(record);
        }
        if (why.empty()) {
            holdsProgress = true;
            return record;
        }
        if (!RejectLoaded(saveId, why)) return JsonNode();
    }
}

std::string SaveManager::BuildSaveText() {
    std::string text;
    BuildSaveText(text);
    return text;
}

void SaveManager::BuildSaveText(std::string& text) {
    if (!saveables) throw std::logic_error("[SaveManager] Save called before any object registered");
    SaveMap file;
    for (const Entry& entry : *saveables) {
        if (entry.liveness && !entry.liveness->alive) continue;
        file.Add(entry.saveable->SaveId(), entry.saveable->Save());
    }
    text.clear();
    Utilities::AppendJson(text, file);
}

bool SaveManager::LinkBackup(const std::string& path) {
    // A second name for the current file costs no write: the atomic writer then puts a new file
    // under the main name and the backup keeps the old one. The writer's folder sync that follows
    // makes both names durable.
    namespace fs = std::filesystem;
    const std::string backup = BackupFilePath();
    const std::string link = backup + ".link";
    std::error_code ec;
    // Only the regular file whose text was read may become the backup: a FIFO or a link put in its
    // place since is no save (the good text is then written out instead).
    if (fs::symlink_status(path, ec).type() != fs::file_type::regular) return false;
    fs::remove(link, ec);
    fs::create_hard_link(path, link, ec);
    if (ec) return false;
    fs::rename(link, backup, ec);
    if (ec) {
        fs::remove(link, ec);
        return false;
    }
    return true;
}

void SaveManager::Save() {
    // The text is built in a buffer kept from save to save: records are rewritten often and a
    // large fresh buffer each time costs more than building the text.
    std::string& text = saveBuffer;
    BuildSaveText(text);
    const std::string path = SaveFilePath();

    // The file on disk becomes the backup before it is replaced. When we have not read it this
    // run, it is checked first so that a broken file never overwrites a good backup.
    if (!lastGoodText && engine::File::Exists(path)) {
        std::string current, error;
        if (TryParseFile(path, current, error)) lastGoodText = std::move(current);
    }
    // A damaged main file that could not be set aside is still there: linked, it would become the
    // backup in place of the good text it was read instead of.
    if (lastGoodText && (mainFileDamaged || !LinkBackup(path))) {
        engine::File::WriteAllText(BackupFilePath(), *lastGoodText);
    }

    engine::File::WriteAllText(path, text);
    mainFileDamaged = false;
    holdsProgress = true;
    if (!lastGoodText) lastGoodText.emplace();
    std::swap(*lastGoodText, text);

    std::vector<std::function<void()>> actions;
    actions.swap(afterNextSave);
    for (auto& action : actions) action();
}

}  // namespace Tallowcraft
