/*
 * Checks that static log calls put a tag before their text and send it to the engine log, and also
 * to a text label once a Logger component serves as the console. Where a label is used, the
 * component is set up on an inactive object that is then switched on, so it starts with its fields
 * filled in.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"
#include "framework/foundation/Logger.h"

using Tallowcraft::Logger;

namespace {

class Thrower : public engine::Component {
public:
    void OnUpdate() override { throw std::runtime_error("boom"); }
};

struct LoggerTest : ::testing::Test {
    engine::ManualClock clock;
    engine::Engine eng{clock};
    engine::ScopedLogCapture log;
};

}  // namespace

TEST_F(LoggerTest, TaggedLinesGoToTheLogAndTheConsoleLabel) {
    // Works with no Logger in the scene. The line is not replayed later: the label's text below
    // begins with "opened".
    Logger::Log("Shop", "no console yet");
    EXPECT_TRUE(log->Contains("[Shop] no console yet"));

    auto* obj = eng.ActiveScene().CreateObject("Console");
    auto* label = obj->AddComponent<engine::TextLabel>();
    obj->SetActive(false);
    auto* logger = obj->AddComponent<Logger>();
    logger->logText = label;
    logger->enableTextColor = true;
    // Green 0.5 becomes 80 in the tag: 0.5 * 255 = 127.5, rounded to 128. The digits run red,
    // green, blue, alpha.
    logger->warningColor = engine::Color{1, 0.5f, 0, 1};
    logger->errorColor = engine::Color{1, 0, 0, 1};
    obj->SetActive(true);

    Logger::Log("Shop", "opened");
    Logger::LogWarning("Shop", "low stock");
    Logger::LogError("Shop", "closed");
    EXPECT_TRUE(log->Contains("[Shop] low stock"));
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    // Every line starts with a line break, the first included, and a plain message gets no colour
    // tag.
    EXPECT_EQ(label->Text(),
              "\n[Shop] opened\n<color=#FF8000FF>[Shop] low stock</color>\n<color=#FF0000FF>[Shop] closed</color>");

    // An exception the engine catches is mirrored as an error.
    eng.ActiveScene().CreateObject("Broken")->AddComponent<Thrower>();
    eng.StepFixed(0.1);
    EXPECT_NE(label->Text().find("<color=#FF0000FF>Exception in"), std::string::npos);
    EXPECT_NE(label->Text().find("boom"), std::string::npos);
}

TEST_F(LoggerTest, ASecondLoggerOnlyWarns) {
    // Gets no label, so the last call below also runs with a console that was given nowhere to
    // write.
    auto* a = eng.ActiveScene().CreateObject("A")->AddComponent<Logger>();
    auto* labelObj = eng.ActiveScene().CreateObject("B");
    auto* label = labelObj->AddComponent<engine::TextLabel>();
    labelObj->SetActive(false);
    labelObj->AddComponent<Logger>()->logText = label;
    labelObj->SetActive(true);
    EXPECT_TRUE(log->Contains("[Logger] There is more than one Logger in the scene."));
    EXPECT_EQ(Logger::Instance(), a);
    Logger::Log("x", "y");
    EXPECT_EQ(label->Text(), "") << "the second one is not the console";
}
