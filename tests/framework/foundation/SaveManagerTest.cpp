/*
 * Runs a SaveManager on real files in a scratch folder and checks what reaches the disk and what
 * is read back. A save asks the registered records for their maps and writes them as one JSON
 * object to save.json, while the file before it becomes save.json.bak. A load falls back to that
 * backup when the main file is missing or damaged; damaged files are renamed aside, and the player
 * is told through PlayerNotices. A manager keeps the tree it has read, so tests that need the disk
 * read afresh call NewRun.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "framework/foundation/PlayerNotices.h"
#include "framework/foundation/SaveManager.h"

using namespace Tallowcraft;

namespace {

// A small saveable whose fields the tests change between saves. The manager keeps a reference and
// calls Save() anew each time, so a changed value reaches the next file; a registered Record must
// therefore outlive the last save that uses it.
class Record : public ISaveable {
public:
    Record(std::string id, int value) : id(std::move(id)), value(value) {}
    std::string SaveId() const override { return id; }
    SaveMap Save() override {
        SaveMap m;
        m.Add("value", value);
        m.Add("items", SaveList{});
        if (hole) m.Add("hole", SaveValue());
        return m;
    }
    std::string id;
    int value;
    // When set, the map gets a value with no JSON form, which makes the whole save fail.
    bool hole = false;
};

// Fails every rename, as a full or read-only disk would.
class FailingRename : public engine::FileSystemOps {
public:
    int Rename(const std::string&, const std::string&) override {
        // Set as a real rename would, since callers look to errno for the reason after a -1.
        errno = ENOSPC;
        return -1;
    }
};

// The engine and the log capture are held by pointer so that NewRun can replace them within one
// test. The manager belongs to the engine's scene, so this raw pointer is good only until the next
// NewRun.
struct SaveManagerTest : ::testing::Test {
    std::filesystem::path dir;
    engine::ManualClock clock;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::ScopedLogCapture> log;
    SaveManager* manager = nullptr;

    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        dir =
            std::filesystem::temp_directory_path() / ("lexi_save_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        // Set before NewRun creates the manager, so that it cannot pick up the folder of an
        // earlier test.
        engine::Application::SetPersistentDataPath(dir.string());
        // Notices are static and would otherwise carry over from the test before.
        PlayerNotices::Reset();
        NewRun();
    }
    void TearDown() override {
        // A test that stops early may leave its own operations installed, and those live on its
        // stack.
        engine::File::SetFileSystemOps(nullptr);
        eng.reset();
        std::filesystem::remove_all(dir);
    }
    // A new run of the game: a fresh manager that has read nothing yet.
    void NewRun() {
        eng.reset();
        // The capture comes before the engine, so lines logged during start-up are caught too.
        log = std::make_unique<engine::ScopedLogCapture>();
        eng = std::make_unique<engine::Engine>(clock);
        manager = eng->ActiveScene().CreateObject("SaveManager")->AddComponent<SaveManager>();
    }
    std::string Read(const std::string& name) {
        auto t = engine::File::ReadAllText((dir / name).string());
        return t ? *t : "<none>";
    }
    void Write(const std::string& name, const std::string& text) {
        engine::File::WriteAllText((dir / name).string(), text);
    }
};

TEST_F(SaveManagerTest, FirstRunThenSaveThenReadInTheSameRun) {
    Record sound("sound_manager", 1);
    manager->Register(sound);
    EXPECT_FALSE(manager->LoadSave(sound).Exists());
    EXPECT_FALSE(std::filesystem::exists(dir / "save.json"));
    manager->Save();
    EXPECT_EQ(Read("save.json"), R"({"sound_manager":{"value":1,"items":[]}})");
    // The first read found no file, so this one reads the new file.
    EXPECT_EQ(manager->LoadSave("sound_manager")["value"].AsInt(), 1);
}

TEST_F(SaveManagerTest, RecordsInRegistrationOrderAndTheTreeIsNotRefreshed) {
    // The ids sort the other way round from their registration, so sorted output would fail.
    Record a("b_second", 2), b("a_first", 1);
    manager->Register(a);
    manager->Register(b);
    manager->Save();
    EXPECT_EQ(Read("save.json"), R"({"b_second":{"value":2,"items":[]},"a_first":{"value":1,"items":[]}})");
    EXPECT_EQ(manager->LoadSave(a)["value"].AsInt(), 2);
    a.value = 5;
    manager->Save();
    EXPECT_EQ(manager->LoadSave(a)["value"].AsInt(), 2);  // kept from the first read
    NewRun();
    // Only the new manager sees the 5 that the second save wrote.
    EXPECT_EQ(manager->LoadSave("b_second")["value"].AsInt(), 5);
}

// A record the file did not always have stays behind those it had, whenever they register.
TEST_F(SaveManagerTest, ARecordRegisteredLastStaysAfterRecordsRegisteredLater) {
    Record game("game", 1), added("added", 2), book("book", 3), other("other", 4);
    manager->Register(game);
    manager->RegisterLast(added);
    manager->Register(book);
    manager->RegisterLast(other);
    manager->Save();
    // Two groups, each in its own order: game and book from Register, then added and other from
    // RegisterLast.
    EXPECT_EQ(Read("save.json"), R"({"game":{"value":1,"items":[]},"book":{"value":3,"items":[]},)"
                                 R"("added":{"value":2,"items":[]},"other":{"value":4,"items":[]}})");
}

TEST_F(SaveManagerTest, DuplicateIdsOrNoneValuesWriteNothing) {
    // An earlier save on disk, to show that a failing one leaves it as it was.
    Write("save.json", R"({"x":{"value":9}})");
    Record a("x", 1), b("x", 2);
    manager->Register(a);
    manager->Register(b);
    // Both records claim the key "x", and the tree is refused before any file is touched.
    EXPECT_THROW(manager->Save(), std::invalid_argument);
    EXPECT_EQ(Read("save.json"), R"({"x":{"value":9}})");

    NewRun();
    Record c("y", 1);
    c.hole = true;
    manager->Register(c);
    EXPECT_THROW(manager->Save(), std::invalid_argument);
    EXPECT_EQ(Read("save.json"), R"({"x":{"value":9}})");
}

TEST_F(SaveManagerTest, MembersInAnyOrderAreFoundByKey) {
    Write("save.json", R"({"z":{"value":3},"a":{"value":1}})");
    EXPECT_EQ(manager->LoadSave("a")["value"].AsInt(), 1);
    EXPECT_EQ(manager->LoadSave("z")["value"].AsInt(), 3);
    EXPECT_FALSE(manager->LoadSave("missing").Exists());
}

TEST_F(SaveManagerTest, EverySaveKeepsThePreviousFileAsBackup) {
    Record a("r", 1);
    manager->Register(a);
    manager->Save();
    // The first save has no earlier file to keep.
    EXPECT_FALSE(std::filesystem::exists(dir / "save.json.bak"));
    a.value = 2;
    // The file with value 1 moves to the backup as value 2 takes its place.
    manager->Save();
    EXPECT_EQ(Read("save.json.bak"), R"({"r":{"value":1,"items":[]}})");
    EXPECT_EQ(Read("save.json"), R"({"r":{"value":2,"items":[]}})");
}

// A broken save file must not stop the game from ever starting again.
TEST_F(SaveManagerTest, BrokenFileIsMovedAsideAndTheBackupIsUsed) {
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"truncated", R"({"r":{"value":2,"ite)"}, Case{"garbage", "\x01\x02not json at all"}}) {
        SCOPED_TRACE(c.name);
        Write("save.json", c.text);
        Write("save.json.bak", R"({"r":{"value":1}})");
        NewRun();
        EXPECT_EQ(manager->LoadSave("r")["value"].AsInt(), 1);
        // On the second pass an older .corrupt file is already there; the name must hold the
        // newest damage.
        EXPECT_EQ(Read("save.json.corrupt"), c.text);
        // The load itself moves the broken file away. The next save then finds nothing to back up,
        // which is why the good backup survives it.
        EXPECT_FALSE(std::filesystem::exists(dir / "save.json"));
        EXPECT_EQ(log->Sink().Count(engine::LogLevel::Error), 1u);
        EXPECT_TRUE(log->Sink().ContainsSubstring("is not valid JSON"));
        // The next save writes a good file again and keeps the good backup.
        Record r("r", 3);
        manager->Register(r);
        manager->Save();
        EXPECT_EQ(Read("save.json"), R"({"r":{"value":3,"items":[]}})");
        EXPECT_EQ(Read("save.json.bak"), R"({"r":{"value":1}})");
        std::filesystem::remove(dir / "save.json.bak");
    }
}

TEST_F(SaveManagerTest, ABrokenFileThatCannotBeSetAsideNeverReplacesTheGoodBackup) {
    Write("save.json", R"({"r":{"value":2,"ite)");
    Write("save.json.bak", R"({"r":{"value":1}})");
    // Something already stands where the broken file would go.
    std::filesystem::create_directories(dir / "save.json.corrupt" / "held");
    EXPECT_EQ(manager->LoadSave("r")["value"].AsInt(), 1);
    EXPECT_TRUE(log->Sink().ContainsSubstring("Could not move"));
    Record r("r", 3);
    manager->Register(r);
    // The broken file still stands at save.json here. The manager has to remember that and
    // overwrite it, since backing it up as usual would destroy the only good copy.
    manager->Save();
    EXPECT_EQ(Read("save.json"), R"({"r":{"value":3,"items":[]}})");
    EXPECT_EQ(Read("save.json.bak"), R"({"r":{"value":1}})");
    // From then on the file on disk is good again and becomes the backup as usual.
    r.value = 4;
    manager->Save();
    EXPECT_EQ(Read("save.json.bak"), R"({"r":{"value":3,"items":[]}})");
}

TEST_F(SaveManagerTest, BrokenFileWithoutUsableBackupStartsNew) {
    Write("save.json", "{\"r\":");
    Write("save.json.bak", "also broken");
    EXPECT_FALSE(manager->LoadSave("r").Exists());
    EXPECT_EQ(Read("save.json.corrupt"), "{\"r\":");
    // Both are kept aside, where no save of the new game writes.
    EXPECT_EQ(Read("save.json.bak.corrupt"), "also broken");
    // One notice covers both files, as neither could be used.
    EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{SaveManager::kSetAsideNotice});
    Record r("r", 4);
    manager->Register(r);
    manager->Save();
    // Saved twice because only the second save writes a backup; neither may touch the files set
    // aside.
    manager->Save();
    EXPECT_EQ(Read("save.json.bak"), R"({"r":{"value":4,"items":[]}})");
    EXPECT_EQ(Read("save.json.corrupt"), "{\"r\":");
    EXPECT_EQ(Read("save.json.bak.corrupt"), "also broken");
}

TEST_F(SaveManagerTest, FilesWithoutAnyRecordAreTreatedAsBroken) {
    // All of these parse as JSON, but none has a member that is an object, which is the form a
    // record takes.
    for (const char* text : {"{}", R"({"r":5})", R"({"r":[]})", "[]", "5"}) {
        SCOPED_TRACE(text);
        // Notices outlast NewRun, so without this the second pass would find two of them.
        PlayerNotices::Reset();
        Write("save.json", text);
        Write("save.json.bak", R"({"r":{"value":1}})");
        NewRun();
        EXPECT_EQ(manager->LoadSave("r")["value"].AsInt(), 1);
        EXPECT_EQ(Read("save.json.corrupt"), text);
        EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{SaveManager::kRestoredNotice});
        // The first save of this run keeps the good backup.
        Record r("r", 2);
        manager->Register(r);
        manager->Save();
        EXPECT_EQ(Read("save.json.bak"), R"({"r":{"value":1}})");
    }
}

// What others can put where the save goes: nothing of it is read past its cap, nothing blocks, and
// the good backup survives the next saves.
TEST_F(SaveManagerTest, AFifoAHugeFileOrALinkOutOfTheFolderIsADamagedSave) {
    namespace fs = std::filesystem;
    // Beside the test folder, not in it, so that a link to it really leaves the folder. TearDown
    // removes only dir, so the test deletes this one at its end.
    const fs::path elsewhere = dir.parent_path() / (dir.filename().string() + "_elsewhere");
    fs::create_directories(elsewhere);
    const std::string outside = (elsewhere / "other.json").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before any
    // link is made. Its 99 differs from the backup's 1, so a load that followed the link would
    // show.
    std::ofstream(outside) << R"({"r":{"value":99}})";
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    // Each case would harm a plain read in its own way: opening a FIFO with no writer blocks,
    // /dev/zero never ends, and the outside link brings in foreign data.
    const Case cases[] = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"sparse file past the cap",
         [](const fs::path& p) {
             std::ofstream{p};
             // One byte over the cap. Growing the file this way writes no data, so it takes hardly
             // any disk space.
             fs::resize_file(p, SaveManager::kMaxSaveBytes + 1);
         }},
        {"link out of the folder", [&outside](const fs::path& p) { fs::create_symlink(outside, p); }},
        {"link to a device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerNotices::Reset();
        // The pass before left a regular file here, and neither mkfifo nor create_symlink replaces
        // an existing name.
        fs::remove(dir / "save.json");
        c.make(dir / "save.json");
        Write("save.json.bak", R"({"r":{"value":1}})");
        NewRun();
        EXPECT_EQ(manager->LoadSave("r")["value"].AsInt(), 1);
        // symlink_status looks at the link itself and not at its target, so this asks whether the
        // entry was moved.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "save.json.corrupt"))) << "set aside";
        EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{SaveManager::kRestoredNotice});
        Record r("r", 2);
        manager->Register(r);
        manager->Save();
        // The first save finds no file to keep and leaves the backup at 1; the second turns the
        // file with 2 into the backup, as checked below.
        manager->Save();
        EXPECT_EQ(fs::symlink_status(dir / "save.json.bak").type(), fs::file_type::regular);
        EXPECT_EQ(Read("save.json.bak"), R"({"r":{"value":2,"items":[]}})");
        EXPECT_EQ(Read("save.json"), R"({"r":{"value":2,"items":[]}})");
        // Frees the name for the next case. For a link, only the link goes and not what it points
        // to.
        fs::remove(dir / "save.json.corrupt");
    }
    EXPECT_EQ(engine::File::ReadAllText(outside).value_or(""), R"({"r":{"value":99}})") << "left untouched";
    fs::remove_all(elsewhere);
}

TEST_F(SaveManagerTest, EveryDamagedSaveIsKeptNotOnlyTheLast) {
    Write("save.json", "first damage");
    EXPECT_FALSE(manager->LoadSave("r").Exists());
    Write("save.json", "second damage");
    // A new manager is needed, since the old one has already settled what it read.
    NewRun();
    EXPECT_FALSE(manager->LoadSave("r").Exists());
    EXPECT_EQ(Read("save.json.corrupt"), "second damage");
    std::vector<std::string> older;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        // True for names that begin with the prefix. Its final dot leaves out the plain
        // save.json.corrupt, which holds the newest damage.
        if (name.rfind("save.json.corrupt.", 0) == 0) older.push_back(Read(name));
    }
    EXPECT_EQ(older, std::vector<std::string>{"first damage"});
}

TEST_F(SaveManagerTest, MissingFileWithAGoodBackupUsesTheBackup) {
    Write("save.json.bak", R"({"r":{"value":6}})");
    EXPECT_EQ(manager->LoadSave("r")["value"].AsInt(), 6);
    EXPECT_TRUE(log->Sink().ContainsSubstring("restored the previous save"));
}

TEST_F(SaveManagerTest, ARejectedRecordSetsItsFileAsideAndTheBackupIsAskedNext) {
    // Valid JSON with proper records, so only the owner of "r" can tell that its content is of no
    // use.
    Write("save.json", R"({"r":{"value":"main"},"s":{"value":1}})");
    Write("save.json.bak", R"({"r":{"value":"backup"}})");
    EXPECT_EQ(manager->LoadSave("r")["value"].AsString(), "main");
    // Rejecting one record moves the whole file aside, "s" included, and returns the same record
    // from the backup.
    JsonNode next = manager->RejectRecord("r", "test");
    EXPECT_EQ(next["value"].AsString(), "backup");
    EXPECT_EQ(Read("save.json.corrupt"), R"({"r":{"value":"main"},"s":{"value":1}})");
    // Now the backup is rejected as well. No source is left, so the node is empty and the caller
    // has to start anew.
    EXPECT_FALSE(manager->RejectRecord("r", "test again").Exists());
    EXPECT_EQ(Read("save.json.bak.corrupt"), R"({"r":{"value":"backup"}})");
    // The notices wait in the order of the rejections: first restored, then set aside.
    EXPECT_EQ(PlayerNotices::Waiting(),
              (std::vector<std::string>{SaveManager::kRestoredNotice, SaveManager::kSetAsideNotice}));
}

TEST_F(SaveManagerTest, AFolderWhereNothingCanBeSavedIsToldAtStart) {
    // A folder takes the file's name, so no save can be put there.
    std::filesystem::create_directories(dir / "save.json");
    // The first frame already finds this out, with no record registered and no save tried.
    eng->StepFixed(0.016);
    EXPECT_TRUE(log->Sink().ContainsSubstring("Progress cannot be saved"));
    EXPECT_EQ(PlayerNotices::Waiting(), std::vector<std::string>{SaveManager::kCannotSaveNotice});
    Record r("r", 1);
    manager->Register(r);
    EXPECT_THROW(manager->Save(), std::exception);
}

TEST_F(SaveManagerTest, FailedWriteKeepsThePreviousFile) {
    Record r("r", 1);
    manager->Register(r);
    manager->Save();
    FailingRename failing;
    engine::File::SetFileSystemOps(&failing);
    r.value = 2;
    int afterSave = 0;
    // Registered before the save that fails, so that it has to wait through the failure.
    manager->AfterNextSave([&afterSave] { ++afterSave; });
    EXPECT_THROW(manager->Save(), engine::IoError);
    // Real renames come back before the later saves, and before failing goes out of scope.
    engine::File::SetFileSystemOps(nullptr);
    EXPECT_EQ(Read("save.json"), R"({"r":{"value":1,"items":[]}})");
    // A waiting action runs after the first save that writes, and only once.
    EXPECT_EQ(afterSave, 0);
    manager->Save();
    manager->Save();
    EXPECT_EQ(afterSave, 1);
}

TEST_F(SaveManagerTest, LogsThePathOnItsFirstFrame) {
    // The path is logged by the manager's first frame, not when it is created or first saves.
    eng->StepFixed(0.016);
    EXPECT_TRUE(log->Sink().Contains("Save file path: " + (dir / "save.json").string()));
}

}  // namespace
