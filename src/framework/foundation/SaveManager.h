#pragma once
// Owner of the one save file. Saveables register when they are created and ask for their record
// at once; the file is parsed on the first request and kept for the run. Save() collects every
// record and rewrites the whole file through the atomic writer.
//
// A broken file must not lock the player out for good: a file that is not valid JSON, holds no
// record at all, is too large or is no regular file, is logged, moved aside as
// "save.json.corrupt" (older ones kept under timestamped names), and the previous good file
// ("save.json.bak", refreshed at every save) is used instead when it is usable; a missing file with
// a usable backup uses the backup too. A backup that is not usable either is moved aside as
// "save.json.bak.corrupt", so a new game's first saves never write over anything worth keeping.
// A file that lacks the record of the player's progress, or holds one that does not fit it, is
// damaged the same way (LoadRequiredSave); any other record that does not fit is only read as its
// owner's defaults.
// The player is told (PlayerNotices) whenever a save is set aside.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/foundation/ISaveable.h"
#include "framework/foundation/JsonReader.h"
#include "framework/foundation/RecordShape.h"
#include "framework/foundation/SingletonComponent.h"

namespace Tallowcraft {

class SaveManager : public SingletonComponent<SaveManager> {
public:
    // Records are written in the order their objects registered.
    void Register(ISaveable& saveable);
    // For records the file did not always have: written after every record registered with
    // Register, however late those register (in the order these registered among themselves), so
    // the records an older file holds keep their places.
    void RegisterLast(ISaveable& saveable);
    // The record stored under the saveable's key, or an empty node when there is none.
    JsonNode LoadSave(const ISaveable& saveable) { return LoadSave(saveable.SaveId()); }
    JsonNode LoadSave(const std::string& saveId);
    // The same, for a record that must fit `shape`: one that does not is logged and reads as none,
    // so its saveable starts from its defaults while the file's other records are read as they are.
    JsonNode LoadSave(const ISaveable& saveable, const RecordShape& shape) {
        return LoadSave(saveable.SaveId(), shape);
    }
    JsonNode LoadSave(const std::string& saveId, const RecordShape& shape);
    // The record of the player's progress, which no saved file is without: a file that was read but
    // lacks it, or holds one that is not an object or that `problem` finds fault with (its words
    // for the log; empty when the record is good), is damaged like a torn file: it is set aside and
    // the backup is asked in its place. None only when there is no saved game at all, or none left
    // that can be used (the player is told then), so a new game never starts over a save that
    // could still be had.
    JsonNode LoadRequiredSave(const std::string& saveId, const std::function<std::string(const JsonNode&)>& problem);
    // For a saveable whose record was read but does not make sense to it: the file it came from
    // is set aside like a broken one and the record is looked up again in the next file (the
    // backup after the main file); an empty node when there is none.
    JsonNode RejectRecord(const std::string& saveId, const std::string& why);
    // Writes every registered object's record. Throws (and writes nothing) when two objects share
    // a key or a record holds a none value; a failed write leaves the previous file intact.
    void Save();
    // Runs action once, right after the next Save() has written the file (not when it fails).
    void AfterNextSave(std::function<void()> action) { afterNextSave.push_back(std::move(action)); }

    // Persistent data folder + "/save.json".
    static std::string SaveFilePath();
    static std::string BackupFilePath() { return SaveFilePath() + ".bak"; }
    static std::string CorruptFilePath() { return SaveFilePath() + ".corrupt"; }
    static std::string CorruptBackupFilePath() { return BackupFilePath() + ".corrupt"; }

    // What the player is told.
    static constexpr const char* kRestoredNotice = "Your saved game was damaged. The previous save has been restored.";
    static constexpr const char* kSetAsideNotice =
        "Your saved game could not be read and was set aside. A new game has started.";
    static constexpr const char* kCannotSaveNotice =
        "Your progress cannot be saved: the game's data folder is not writable.";
    static constexpr const char* kSaveFailedNotice =
        "Your progress could not be saved. The game keeps playing and tries again at the next change.";

    // A save is a few kilobytes per started level; a file past this is damaged, and is never read
    // into memory.
    static constexpr std::size_t kMaxSaveBytes = 16 * 1024 * 1024;

    // Tells the player that a save failed (kSaveFailedNotice), unless they have been told already
    // that nothing can be saved in this folder: once is enough.
    void TellSaveFailed() const;

    // The text of Save() without writing it (benchmarks and tools).
    std::string BuildSaveText();

    // When the file holding the player's progress has gone from the folder while the game runs
    // (the folder removed), it is written again from what the game holds. Nothing for a manager
    // that holds no progress (the splash's, or a new game before its first save).
    void KeepFile();

    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    struct Entry {
        ISaveable* saveable;
        // Set for saveables that are components: a destroyed one is skipped instead of read.
        std::shared_ptr<engine::LifeToken> liveness;
        bool last = false;
    };
    std::vector<Entry>& Saveables();
    enum class Source { None, Main, Backup };
    static bool Present(const std::string& path);
    bool ReadSaveFile();
    // After the main file was found broken (or missing when `mainMissing`): the backup, if usable.
    bool ReadBackup(bool mainMissing);
    // False (and logged) when the file could not be moved.
    bool SetAside(const std::string& path, const std::string& to);
    // Sets the file the loaded tree came from aside for the reason given; true when the backup
    // was read in its place.
    bool RejectLoaded(const std::string& saveId, const std::string& why);
    void Retire();
    void CheckWritable();
    bool LinkBackup(const std::string& path);
    void BuildSaveText(std::string& text);
    std::shared_ptr<JsonDocument> TryParseFile(const std::string& path, std::string& text, std::string& error);

    std::optional<std::vector<Entry>> saveables;
    std::shared_ptr<JsonDocument> loadedSave;
    Source loadedFrom = Source::None;
    // Trees set aside stay alive: saveables may still hold nodes of them.
    std::vector<std::shared_ptr<JsonDocument>> retired;
    // The text of the file on disk when it is known to be good (read and parsed, or written by
    // us); it becomes the backup at the next save.
    std::optional<std::string> lastGoodText;
    // The main file on disk is one found damaged that could not be set aside.
    bool mainFileDamaged = false;
    // The player has been told that nothing can be saved.
    bool toldCannotSave = false;
    // The file holds the player's progress: this manager read its required record or wrote it.
    bool holdsProgress = false;
    int folderKeeper = 0;
    std::string saveBuffer;
    std::vector<std::function<void()>> afterNextSave;
};

}  // namespace Tallowcraft
