// A save.json of any bytes, read at start-up by the save manager and the game controller of a
// small game: the game starts (restored, from the backup or new) with counts it can hold, and
// play on the restored state (hints, spelling, completing) runs without an error.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/File.h"
#include "framework/foundation/PlayerNotices.h"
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
    GameWorld& w = *world;
    w.Stop();
    std::filesystem::remove_all(w.dataDir);
    std::filesystem::create_directories(w.dataDir);
    engine::File::WriteAllText(w.DataFile("save.json"), std::string(reinterpret_cast<const char*>(data), size));
    engine::File::WriteAllText(w.DataFile("save.json.bak"), std::string(reinterpret_cast<const char*>(data), size / 2));
    Tallowcraft::PlayerNotices::Reset();
    w.Start();
    if (w.gc->Coins() < 0 || w.gc->GamePoints() < 0 || w.gc->LastCompletedLevelNumber() < 0 ||
        w.gc->LastCompletedLevelNumber() > 2) {
        std::abort();
    }
    for (int level = 1; level <= 2; ++level) {
        w.gc->StartLevel(level);
        w.gc->ShowHint();
        w.Spell("AT");
    }
    return 0;
}
