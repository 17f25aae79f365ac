/*
 * Puts two singleton component bases through the same scene situations and records where their
 * answers differ, then checks a singleton asset that is read from a resource folder or built with
 * defaults. Instances are reached through static calls on the type rather than through the scene,
 * so a test that needs an empty registration calls ResetInstanceForTests after its objects are set
 * up. The fixture gives each component test a new engine, scene and log capture. The resource root
 * is shared by the whole process, so the asset test has to put it back.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/foundation/SingletonComponent.h"

namespace singleton_test {

class FrameworkThing : public Tallowcraft::SingletonComponent<FrameworkThing> {};
class PuzzleThing : public Lexiweave::SingletonComponent<PuzzleThing> {};

// Members are built in this order, so the clock must stay above the engine that takes it, and the
// engine above the scene reference drawn from it.
struct SingletonTest : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::ScopedLogCapture log;
    engine::Scene& scene = eng.ActiveScene();
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
};

TEST_F(SingletonTest, SecondInstanceWarnsAndStaysInTheScene) {
    auto* first = scene.CreateObject("a")->AddComponent<FrameworkThing>();
    // The first component keeps the registration. The duplicate causes a warning that names the
    // type, but it is left alive.
    auto* second = scene.CreateObject("b")->AddComponent<FrameworkThing>();
    EXPECT_EQ(FrameworkThing::Instance(), first);
    EXPECT_TRUE(log->Contains("[SingletonComponent] Instance already set for type singleton_test::FrameworkThing"));
    EXPECT_FALSE(second->IsDestroyed());
}

TEST_F(SingletonTest, ExistsDiffersBetweenTheTwoCopies) {
    // Objects made inactive before the component is added have not run their creation hook.
    auto* a = scene.CreateObject("a");
    a->SetActive(false);
    a->AddComponent<FrameworkThing>();
    auto* b = scene.CreateObject("b");
    b->SetActive(false);
    b->AddComponent<PuzzleThing>();
    // Activation runs the creation hooks, so the resets come after it. Both types then have a live
    // component and no registration.
    a->SetActive(true);
    b->SetActive(true);
    FrameworkThing::ResetInstanceForTests();
    PuzzleThing::ResetInstanceForTests();
    EXPECT_FALSE(FrameworkThing::Exists());  // tests the registered reference only
    EXPECT_TRUE(PuzzleThing::Exists());      // searches and registers
    // Instance searches the scene and registers what it finds, so the Exists call that was false
    // before it is true after it.
    EXPECT_NE(FrameworkThing::Instance(), nullptr);
    EXPECT_TRUE(FrameworkThing::Exists());
}

TEST_F(SingletonTest, DestroyedInstanceIsReplacedByAnotherLiveOne) {
    auto* first = scene.CreateObject("a")->AddComponent<PuzzleThing>();
    auto* second = scene.CreateObject("b")->AddComponent<PuzzleThing>();
    EXPECT_EQ(PuzzleThing::Instance(), first);
    scene.Destroy(&first->Object());
    EXPECT_EQ(PuzzleThing::Instance(), second);
}

TEST_F(SingletonTest, InactiveComponentIsNotFoundAndOnlyTheFrameworkCopyWarns) {
    auto* obj = scene.CreateObject("a");
    obj->SetActive(false);
    obj->AddComponent<FrameworkThing>();
    auto* obj2 = scene.CreateObject("b");
    obj2->SetActive(false);
    obj2->AddComponent<PuzzleThing>();
    FrameworkThing::ResetInstanceForTests();
    PuzzleThing::ResetInstanceForTests();
    EXPECT_EQ(PuzzleThing::Instance(), nullptr);
    // Counted between the two failed lookups, so that the warning from FrameworkThing cannot hide
    // one from PuzzleThing.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0u);
    EXPECT_EQ(FrameworkThing::Instance(), nullptr);
    EXPECT_TRUE(log->Contains(
        "[SingletonComponent] Returning null instance for component of type singleton_test::FrameworkThing."));
}

}  // namespace singleton_test

#include <unistd.h>

#include <filesystem>

#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "framework/foundation/SingletonDesignAsset.h"

namespace singleton_test {

struct Tuning : Tallowcraft::SingletonDesignAsset<Tuning> {
    std::string text = "default";
    void LoadFromText(const std::string& t) { text = t; }
};

TEST(SingletonDesignAsset, LoadsByTypeNameOrMakesADefault) {
    engine::Log::SetStderrEnabled(false);
    const std::string previousRoot = engine::Resources::Root();
    // The process id keeps test processes that run side by side out of each other's folder.
    auto dir = std::filesystem::temp_directory_path() / ("lexi_asset_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Resources::SetRoot(dir.string());
    {
        engine::ScopedLogCapture log;
        Tuning::ResetInstanceForTests();
        EXPECT_EQ(Tuning::Instance().text, "default");
        EXPECT_TRUE(log->Contains("Creating Resources/Tuning.asset"));
        EXPECT_EQ(&Tuning::Instance(), &Tuning::Instance());  // made once
        EXPECT_TRUE(std::filesystem::is_empty(dir));          // nothing written
    }
    // The file is looked up by the type's name with a .json ending, although the log message
    // speaks of Tuning.asset.
    engine::File::WriteAllText((dir / "Tuning.json").string(), "from file");
    // The default made above would be returned again without this reset, and the new file would
    // not be read.
    Tuning::ResetInstanceForTests();
    EXPECT_EQ(Tuning::Instance().text, "from file");
    // EXPECT checks do not leave the test early, so a failed one still lets the root be restored
    // before the folder is deleted.
    engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
}

}  // namespace singleton_test
