#include "platform/cloud/FileAnalytics.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "platform/common/DefaultService.h"

namespace platform {

namespace {

// Compact, keys in the order given; text that is not valid UTF-8 is mended rather than refused,
// so one odd pack name cannot cost the event.
std::string Dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

std::string FileAnalytics::FilePath() const {
    return path_.empty() ? engine::Application::StatePath() + "/analytics.jsonl" : path_;
}

std::string FileAnalytics::EventLine(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
        if (const auto* s = std::get_if<std::string>(&p.value)) {
            params[p.name] = *s;
        } else if (const auto* i = std::get_if<std::int64_t>(&p.value)) {
            params[p.name] = *i;
        } else {
            const double d = std::get<double>(p.value);
            // JSON has no NaN or infinity.
            params[p.name] = std::isfinite(d) ? nlohmann::ordered_json(d) : nlohmann::ordered_json(nullptr);
        }
    }
    nlohmann::ordered_json line;
    line["event"] = name;
    line["params"] = std::move(params);
    return Dump(line);
}

void FileAnalytics::Append(const std::string& line) {
    if (!enabled_) return;
    std::lock_guard lock(mutex_);
    const std::string path = FilePath();
    // One write of the whole line in append mode: a failed or short write can only leave a
    // partial last line, never touch the lines before it.
    const std::string text = line + "\n";
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > 0 && size + text.size() > maxBytes_) {
        // Whole lines only: the older file ends where the last event before it ended.
        std::filesystem::rename(path, path + ".1", ec);
        if (ec) engine::Log::Warning("[Analytics] Cannot set " + path + " aside: " + ec.message());
    }
    const bool written = engine::File::AppendText(path, text);
    if (!written && !failing_) engine::Log::Warning("[Analytics] Cannot write " + path);
    failing_ = !written;
}

void FileAnalytics::SetUserId(const std::string& userId) {
    nlohmann::ordered_json line;
    line["user_id"] = userId;
    Append(Dump(line));
}

void FileAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    nlohmann::ordered_json line;
    line["user_property"] = name;
    line["value"] = value;
    Append(Dump(line));
}

void FileAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    Append(EventLine(name, parameters));
}

Analytics& Analytics::Default() {
    return DefaultService<Analytics>::Get([] { return std::make_shared<FileAnalytics>(); });
}

void Analytics::SetDefault(std::shared_ptr<Analytics> analytics) {
    DefaultService<Analytics>::Set(std::move(analytics));
}

}  // namespace platform
