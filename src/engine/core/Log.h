#pragma once
// The game's log: info, warning and error lines to stderr and to any attached sinks.
// Thread-safe, because work on the workers logs too.

#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

// Keeps every line; tests attach one and assert on exact texts.
class CapturingLogSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };
    void Write(LogLevel level, std::string_view text) override;
    std::vector<Entry> Entries() const;
    std::vector<std::string> Texts() const;
    bool Contains(std::string_view text) const;
    bool ContainsSubstring(std::string_view part) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // Lines below this level are not written to stderr (sinks still get everything).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
};

// Writes every line to a file, "TIME [level] text" (local time, ISO 8601 with milliseconds); when the file passes maxBytes it is renamed to
// PATH.1 (replacing an older one) and a new file begins, so the log never takes more than about
// twice maxBytes.
class FileLogSink : public LogSink {
public:
    FileLogSink(std::string path, std::size_t maxBytes);
    ~FileLogSink() override;
    void Write(LogLevel level, std::string_view text) override;
    const std::string& Path() const { return path_; }

private:
    void Open();
    std::mutex mutex_;
    std::string path_;
    std::size_t maxBytes_;
    std::size_t size_ = 0;
    std::FILE* file_ = nullptr;
};

// Attaches a capturing sink for the lifetime of the object.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;
    CapturingLogSink& Sink() { return *sink_; }
    CapturingLogSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CapturingLogSink> sink_;
};

}  // namespace engine
