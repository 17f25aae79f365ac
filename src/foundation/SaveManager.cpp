#include "foundation/SaveManager.h"

#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "foundation/Utilities.h"

namespace Tallowcraft {

std::string SaveManager::SaveFilePath() { return engine::Application::PersistentDataPath() + "/save.json"; }

std::vector<SaveManager::Entry>& SaveManager::Saveables() {
    if (!saveables) saveables.emplace();
    return *saveables;
}

void SaveManager::Register(ISaveable& saveable) {
    Entry entry{&saveable, nullptr};
    if (auto* component = dynamic_cast<engine::Component*>(&saveable)) entry.liveness = component->Token();
    Saveables().push_back(std::move(entry));
}

void SaveManager::OnStart() { engine::Log::Info("Save file path: " + SaveFilePath()); }

std::shared_ptr<JsonDocument> SaveManager::TryParseFile(const std::string& path, std::string& text,
                                                       std::string& error) {
    auto read = engine::File::ReadAllText(path);
    if (!read) {
        error = "it cannot be read";
        return nullptr;
    }
    text = std::move(*read);
    try {
        auto doc = JsonDocument::Parse(text);
        if (!doc->Root().IsObject()) {
            error = "it does not hold a JSON object";
            return nullptr;
        }
        return doc;
    } catch (const JsonParseError& e) {
        error = e.what();
        return nullptr;
    }
}

bool SaveManager::ReadSaveFile() {
    const std::string path = SaveFilePath();
    if (!engine::File::Exists(path)) return false;

    std::string text, error;
    if (auto doc = TryParseFile(path, text, error)) {
        loadedSave = std::move(doc);
        lastGoodText = std::move(text);
        return true;
    }

    engine::Log::Error("[SaveManager] The save file " + path + " is not valid JSON (" + error +
                       "); it is moved aside to " + CorruptFilePath());
    try {
        engine::File::Move(path, CorruptFilePath());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[SaveManager] Could not move the broken save file aside: ") + e.what());
    }

    const std::string backup = BackupFilePath();
    if (engine::File::Exists(backup)) {
        std::string backupText, backupError;
        if (auto doc = TryParseFile(backup, backupText, backupError)) {
            engine::Log::Warning("[SaveManager] Restored the previous save from " + backup);
            loadedSave = std::move(doc);
            lastGoodText = std::move(backupText);
            return true;
        }
        engine::Log::Error("[SaveManager] The backup save file " + backup + " is not usable either (" +
                           backupError + "); starting a new game");
    } else {
        engine::Log::Error("[SaveManager] No backup save file; starting a new game");
    }
    return false;
}

JsonNode SaveManager::LoadSave(const std::string& saveId) {
    if (!loadedSave && !ReadSaveFile()) return JsonNode();
    JsonNode root = loadedSave->Root();
    if (!root.HasKey(saveId)) return JsonNode();
    return root[saveId];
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
    if (lastGoodText && !LinkBackup(path)) engine::File::WriteAllText(BackupFilePath(), *lastGoodText);

    engine::File::WriteAllText(path, text);
    if (!lastGoodText) lastGoodText.emplace();
    std::swap(*lastGoodText, text);

    std::vector<std::function<void()>> actions;
    actions.swap(afterNextSave);
    for (auto& action : actions) action();
}

}  // namespace Tallowcraft
