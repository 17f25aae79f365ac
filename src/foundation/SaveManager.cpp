#include "foundation/SaveManager.h"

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
    if (!saveables) throw std::logic_error("[SaveManager] Save called before any object registered");
    SaveMap file;
    for (const Entry& entry : *saveables) {
        if (entry.liveness && !entry.liveness->alive) continue;
        file.Add(entry.saveable->SaveId(), entry.saveable->Save());
    }
    return Utilities::ConvertToJsonString(file);
}

void SaveManager::Save() {
    const std::string text = BuildSaveText();
    const std::string path = SaveFilePath();

    // The file on disk becomes the backup before it is replaced. When we have not read it this
    // run, it is checked first so that a broken file never overwrites a good backup.
    if (!lastGoodText && engine::File::Exists(path)) {
        std::string current, error;
        if (TryParseFile(path, current, error)) lastGoodText = std::move(current);
    }
    if (lastGoodText) engine::File::WriteAllText(BackupFilePath(), *lastGoodText);

    engine::File::WriteAllText(path, text);
    lastGoodText = text;
}

}  // namespace Tallowcraft
