#pragma once
// Owner of the one save file. Saveables register when they are created and ask for their record
// at once; the file is parsed on the first request and kept for the run. Save() collects every
// record and rewrites the whole file through the atomic writer.
//
// A broken file must not lock the player out for good: a file that is not valid JSON is logged,
// moved aside as "save.json.corrupt", and the previous good file ("save.json.bak", refreshed at
// every save) is used instead when it parses; otherwise the game starts new.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/ISaveable.h"
#include "foundation/JsonReader.h"
#include "foundation/SingletonComponent.h"

namespace Tallowcraft {

class SaveManager : public SingletonComponent<SaveManager> {
public:
    void Register(ISaveable& saveable);
    // The record stored under the saveable's key, or an empty node when there is none.
    JsonNode LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }
    JsonNode LoadSave(const std::string& saveId);
    // Writes every registered object's record. Throws (and writes nothing) when two objects share
    // a key or a record holds a none value; a failed write leaves the previous file intact.
    void Save();
    // Runs action once, right after the next Save() has written the file (not when it fails).
    void AfterNextSave(std::function<void()> action) { afterNextSave.push_back(std::move(action)); }

    // Persistent data folder + "/save.json".
    static std::string SaveFilePath();
    static std::string BackupFilePath() { return SaveFilePath() + ".bak"; }
    static std::string CorruptFilePath() { return SaveFilePath() + ".corrupt"; }

    // The text of Save() without writing it (benchmarks and tools).
    std::string BuildSaveText();

    void OnStart() override;

private:
    struct Entry {
        ISaveable* saveable;
        // Set for saveables that are components: a destroyed one is skipped instead of read.
        std::shared_ptr<engine::LifeToken> liveness;
    };
    std::vector<Entry>& Saveables();
    bool ReadSaveFile();
    bool LinkBackup(const std::string& path);
    void BuildSaveText(std::string& text);
    std::shared_ptr<JsonDocument> TryParseFile(const std::string& path, std::string& text, std::string& error);

    std::optional<std::vector<Entry>> saveables;
    std::shared_ptr<JsonDocument> loadedSave;
    // The text of the file on disk when it is known to be good (read and parsed, or written by
    // us); it becomes the backup at the next save.
    std::optional<std::string> lastGoodText;
    std::string saveBuffer;
    std::vector<std::function<void()>> afterNextSave;
};

}  // namespace Tallowcraft
