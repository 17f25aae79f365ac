#pragma once
// An optional on-screen log console: tagged log lines, and any exception the engine reports,
// are mirrored into a text label as well as the game's log.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Forward.h"

namespace Tallowcraft {

class Logger : public engine::Component {
public:
    engine::Ref<engine::TextLabel> logText;
    bool enableTextColor = false;
    engine::Color warningColor{1, 1, 1, 1};
    engine::Color errorColor{1, 1, 1, 1};

    // "[tag] message" to the log at the matching level, and to the console label if any.
    static void Log(const std::string& tag, const std::string& message);
    static void LogWarning(const std::string& tag, const std::string& message);
    static void LogError(const std::string& tag, const std::string& message);

    // The registered console, looked up in the scene before any has registered itself.
    static Logger* Instance();

    void OnCreate() override;
    void OnDestroy() override;
    void VisitRefs(engine::RefVisitor& v) override { v(logText); }

    Logger() = default;
    Logger(const Logger& other);

private:
    class ExceptionSink;
    enum class Kind { Info, Warning, Error };
    static void Write(Kind kind, const std::string& tag, const std::string& message);
    void Append(const std::string& line);
    // "<color=#RRGGBBAA>text</color>"
    static std::string Colored(const engine::Color& color, const std::string& text);

    std::shared_ptr<engine::LogSink> sink;
    static inline engine::Ref<Logger> instance;
    static inline bool registered = false;
};

}  // namespace Tallowcraft
