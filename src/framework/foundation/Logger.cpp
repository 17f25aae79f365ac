/*
 * Sends tagged lines to the engine log and repeats them in a text label when a console is
 * registered or found. Two paths lead to the label: Write appends its own lines, and a log sink
 * added in OnCreate appends the engine's exception reports. The first Logger created holds the
 * shared instance until OnDestroy releases it.
 */
#include "framework/foundation/Logger.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/TextLabel.h"

namespace Tallowcraft {

// Forwards the engine's reports of exceptions (the lines its catch-all writes) to the console.
class Logger::ExceptionSink : public engine::LogSink {
public:
    explicit ExceptionSink(engine::Ref<Logger> owner) : owner_(owner) {}
    void Write(engine::LogLevel level, std::string_view text) override {
        // Lines from Logger::Write begin with "[", so this prefix test leaves them out and they
        // are not appended a second time.
        if (level != engine::LogLevel::Error || text.rfind("Exception in ", 0) != 0) return;
        if (Logger* logger = owner_.Get()) {
            const std::string line(text);
            logger->Append(logger->enableTextColor ? Colored(logger->errorColor, line) : line);
        }
    }

private:
    engine::Ref<Logger> owner_;
};

// The sink is deliberately not copied: it refers to the original, and a copy that becomes the
// instance makes its own in OnCreate.
Logger::Logger(const Logger& other)
    : engine::Component(other), logText(other.logText), enableTextColor(other.enableTextColor),
      warningColor(other.warningColor), errorColor(other.errorColor) {}

Logger* Logger::Instance() {
    if (Logger* l = instance.Get()) return l;
    // Nothing has registered yet: look for one in the scene.
    if (!registered && engine::Engine::HasCurrent()) return engine::Engine::Current().FindActive<Logger>();
    return nullptr;
}

void Logger::OnCreate() {
    if (instance) {
        engine::Log::Warning("[Logger] There is more than one Logger in the scene.");
        // Leaving here means a second Logger has no sink, so an exception is not shown twice.
        return;
    }
    instance = this;
    registered = true;
    sink = std::make_shared<ExceptionSink>(engine::Ref<Logger>(this));
    engine::Log::AddSink(sink);
}

void Logger::OnDestroy() {
    if (sink) engine::Log::RemoveSink(sink);
    sink.reset();
    // A surplus Logger being destroyed must not release the registration of the one still alive.
    // An instance reference that is already dead is cleared too.
    if (instance.Get() == this || !instance) {
        instance = nullptr;
        registered = false;
    }
}

std::string Logger::Colored(const engine::Color& c, const std::string& text) {
    auto byte = [](float v) {
        // Clamping keeps each channel to two hex digits, which the nine-character buffer relies
        // on: four pairs and the terminator. A value of 0.5 gives 127.5 + 0.5 = 128, written "80".
        const float clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
        return static_cast<unsigned>(clamped * 255.0f + 0.5f);
    };
    char hex[9];
    std::snprintf(hex, sizeof hex, "%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return "<color=#" + std::string(hex) + ">" + text + "</color>";
}

void Logger::Append(const std::string& line) {
    if (engine::TextLabel* label = logText.Get()) label->SetText(label->Text() + "\n" + line);
}

void Logger::Write(Kind kind, const std::string& tag, const std::string& message) {
    std::string text = "[" + tag + "] " + message;
    switch (kind) {
        case Kind::Info: engine::Log::Info(text); break;
        case Kind::Warning: engine::Log::Warning(text); break;
        case Kind::Error: engine::Log::Error(text); break;
    }
    Logger* logger = Instance();
    // The engine log has the line by now, so a missing console or label loses only the on-screen
    // copy.
    if (!logger || !logger->logText) return;
    if (logger->enableTextColor && kind == Kind::Warning) text = Colored(logger->warningColor, text);
    if (logger->enableTextColor && kind == Kind::Error) text = Colored(logger->errorColor, text);
    logger->Append(text);
}

void Logger::Log(const std::string& tag, const std::string& message) { Write(Kind::Info, tag, message); }
void Logger::LogWarning(const std::string& tag, const std::string& message) { Write(Kind::Warning, tag, message); }
void Logger::LogError(const std::string& tag, const std::string& message) { Write(Kind::Error, tag, message); }

}  // namespace Tallowcraft
