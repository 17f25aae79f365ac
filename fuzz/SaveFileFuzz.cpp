// A save.json of any bytes, read at start-up by the save manager and the game controller of a
// small game: the game starts (restored, from the backup or new) with counts it can hold, and
// play on the restored state (hints, spelling, completing) runs without an error.
//
// The first byte picks the backup beside it. Even: a good save of its own (level 1, 321 coins),
// and then a main file found damaged must be kept aside byte for byte, the game must go on from
// exactly that backup and say so, and the backup must still be a good save after play has saved.
// Odd: the first half of the rest, so damaged backups are explored too.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/File.h"
#include "framework/foundation/JsonReader.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"
#include "kit/GameWorld.h"

using namespace lexitest;

namespace {
// Durability is not what is fuzzed here: syncing every write would keep the run at a few dozen
// inputs a second.
class NoSyncOps : public engine::FileSystemOps {
public:
    int Fsync(int) override { return 0; }
    int FsyncDirectory(const std::string&) override { return 0; }
};

constexpr int kBackupLevel = 1, kBackupCoins = 321, kBackupPoints = 42;
// Under the small game's record key.
const std::string kGoodBackup = R"({"game":{"version":2,"levels":[],"coins":321,"game_points":42,)"
                                R"("num_levels_till_ad_shown":3,"last_completed_level_number":1}})";

// Whether the file holds a save the game could have written: a JSON object with a game record.
bool IsGoodSave(const std::string& path) {
    const auto text = engine::File::ReadAllText(path);
    if (!text) return false;
    try {
        const auto doc = Tallowcraft::JsonDocument::Parse(*text);
        return doc->Root().IsObject() && doc->Root()["game"].IsObject();
    } catch (const Tallowcraft::JsonParseError&) {
        return false;
    }
}

// A broken rule ends the run with what broke, so the crash report says it.
void Require(bool holds, const char* rule) {
    if (holds) return;
    std::fprintf(stderr, "save fuzz: broken rule: %s\n", rule);
    std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static GameWorld* world = [] {
        static NoSyncOps ops;
        engine::File::SetFileSystemOps(&ops);
        // A memory-backed folder where there is one.
        if (std::filesystem::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
        auto* w = new GameWorld();
        w->packs = {Pack("P", {Category("c",
                                        {ListLevel("a", "TEA", {"TEA", "EAT"}),
                                         GridLevel("g", "CAT", 2, 3, {{"CAT", 0, 0, false}, {"AT", 0, 1, true}})},
                                        5)})};
        return w;
    }();
    if (size == 0) return 0;
    const bool goodBackup = data[0] % 2 == 0;
    const std::string main(reinterpret_cast<const char*>(data) + 1, size - 1);
    GameWorld& w = *world;
    w.Stop();
    std::filesystem::remove_all(w.dataDir);
    std::filesystem::create_directories(w.dataDir);
    engine::File::WriteAllText(w.DataFile("save.json"), main);
    engine::File::WriteAllText(w.DataFile("save.json.bak"), goodBackup ? kGoodBackup : main.substr(0, main.size() / 2));
    Tallowcraft::PlayerNotices::Reset();
    w.Start();
    Require(w.gc->Coins() >= 0 && w.gc->GamePoints() >= 0 && w.gc->LastCompletedLevelNumber() >= 0 &&
                w.gc->LastCompletedLevelNumber() <= 2,
            "the counts are ones the game can hold");

    const bool setAside = std::filesystem::exists(w.DataFile("save.json.corrupt"));
    if (goodBackup && setAside) {
        Require(engine::File::ReadAllText(w.DataFile("save.json.corrupt")) == main, "the damage is kept byte for byte");
        Require(w.gc->Coins() == kBackupCoins && w.gc->GamePoints() == kBackupPoints &&
                    w.gc->LastCompletedLevelNumber() == kBackupLevel,
                "the game goes on from the backup");
        const auto notices = Tallowcraft::PlayerNotices::Waiting();
        Require(std::find(notices.begin(), notices.end(), Tallowcraft::SaveManager::kRestoredNotice) != notices.end(),
                "the player is told the backup was restored");
        Require(!std::filesystem::exists(w.DataFile("save.json.bak.corrupt")), "the good backup is not set aside");
    }

    for (int level = 1; level <= 2; ++level) {
        w.gc->StartLevel(level);
        w.gc->ShowHint();
        w.Spell("AT");
    }
    // What stands as the backup once play has saved is a good save, never the damaged file. (A
    // main file that parses but holds no usable game record is not yet found damaged; it still
    // becomes the backup, and its check joins here with the record checks of the load.)
    if (goodBackup && setAside) Require(IsGoodSave(w.DataFile("save.json.bak")), "the backup is still a good save");
    return 0;
}
