/*
 * Formats log lines and hands them to stderr and to the attached sinks. A line enters through
 * Log::Write, which copies the sink list and the stderr decision from one shared state under its
 * mutex, then does the output with the mutex released. The capturing sink stores lines in memory
 * for later queries, and the file sink stamps them with the time and starts a new file when the
 * size limit is near. Both sinks guard their own data with their own mutex, since two threads may
 * be inside the same sink at once.
 */
#include "engine/core/Log.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    LogLevel stderrLevel = LogLevel::Info;
    bool stderrEnabled = true;
};
// Built on the first call, so logging works even from the constructors of other static objects.
// C++ makes that first initialization thread-safe.
LogState& State() {
    static LogState state;
    return state;
}
// The moment of a line in local time, as ISO 8601 with milliseconds and the offset from UTC:
// "2027-01-04T21:30:12.345+0100".
void FormatNow(char (&out)[40]) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder keeps only the part within the second: 5012345 ms since the epoch gives 345.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // The date takes 19 characters and an offset such as +0100 takes 5, so with the dot and three
    // digits the line needs 28 of the 40 bytes in out.
    char date[24], zone[8];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &local);
    std::strftime(zone, sizeof zone, "%z", &local);
    std::snprintf(out, sizeof out, "%s.%03d%s", date, static_cast<int>(ms), zone);
}
}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool toStderr;
    {
        std::lock_guard lock(s.mutex);
        // The copied shared pointers keep the sinks alive during the calls below. A sink removed
        // meanwhile by another thread can therefore still receive this line.
        sinks = s.sinks;
        // Relies on the enumerators being declared from least to most severe.
        toStderr = s.stderrEnabled && level >= s.stderrLevel;
    }
    if (toStderr) {
        // The view need not end in a null character, so its length is passed explicitly.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // Sinks are called outside the state lock so a sink may log or detach itself.
    for (auto& sink : sinks) sink->Write(level, text);
}

// There is no check for duplicates: a sink added twice gets each line twice, until RemoveSink
// drops both entries.
void Log::AddSink(std::shared_ptr<LogSink> sink) {
    std::lock_guard lock(State().mutex);
    State().sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    std::lock_guard lock(State().mutex);
    auto& v = State().sinks;
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

void Log::SetStderrEnabled(bool enabled) {
    std::lock_guard lock(State().mutex);
    State().stderrEnabled = enabled;
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    entries_.push_back({level, std::string(text)});
}

std::vector<CapturingLogSink::Entry> CapturingLogSink::Entries() const {
    std::lock_guard lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
    return entries_;
}

std::vector<std::string> CapturingLogSink::Texts() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (auto& e : entries_) out.push_back(e.text);
    return out;
}

bool CapturingLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex_);
    // Matches a whole line exactly; ContainsSubstring accepts a part of one.
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.text == text; });
}

bool CapturingLogSink::ContainsSubstring(std::string_view part) const {
    std::lock_guard lock(mutex_);
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.text.find(part) != std::string::npos; });
}

std::size_t CapturingLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.level == level; }));
}

void CapturingLogSink::Clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

FileLogSink::FileLogSink(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {
    Open();
    // Not yet one of the sinks: the warning cannot come back here.
    if (!file_) Log::Warning("[Log] Cannot write the log file " + path_);
}

FileLogSink::~FileLogSink() {
    if (file_) std::fclose(file_);
}

void FileLogSink::Open() {
    // Opening a FIFO put in the log's place would wait for a reader for ever; a device is no log.
    std::error_code ec;
    // With an error code the query does not throw. A missing file passes the next check and is
    // created by fopen.
    const auto status = std::filesystem::status(path_, ec);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) return;
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) return;
    // The position after opening for append may still be 0, so move to the end to learn the size.
    // Text from earlier runs thus counts towards the limit.
    std::fseek(file_, 0, SEEK_END);
    const long at = std::ftell(file_);
    size_ = at > 0 ? static_cast<std::size_t>(at) : 0;
}

void FileLogSink::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(mutex_);
    if (!file_) return;
    // Only the text is counted ahead, not the time and level, so a file can end slightly above the
    // limit. With a limit of 100 and 90 bytes written, a 20-byte text starts a new file. An empty
    // file takes a text of any length, or an oversized one would cause a pointless rename.
    if (size_ + text.size() > maxBytes_ && size_ > 0) {
        std::fclose(file_);
        // Open can return without setting the pointer; left as it was, the destructor would close
        // the same file twice.
        file_ = nullptr;
        std::rename(path_.c_str(), (path_ + ".1").c_str());
        Open();
        if (!file_) return;
    }
    char when[40];
    FormatNow(when);
    const int n =
        std::fprintf(file_, "%s [%s] %.*s\n", when, LogLevelName(level), static_cast<int>(text.size()), text.data());
    // Hands the line to the system at once, so it survives if the process crashes later.
    std::fflush(file_);
    // Here n covers the whole line with its prefix and newline; it is negative when the write
    // failed.
    if (n > 0) size_ += static_cast<std::size_t>(n);
}

ScopedLogCapture::ScopedLogCapture() : sink_(std::make_shared<CapturingLogSink>()) { Log::AddSink(sink_); }
ScopedLogCapture::~ScopedLogCapture() { Log::RemoveSink(sink_); }

}  // namespace engine
