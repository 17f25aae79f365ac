#include "platform/cloud/InboxMessaging.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/File.h"
#include "platform/common/DefaultService.h"
#include "platform/common/RandomId.h"
#include "platform/common/Settings.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

// Stored as hex, two characters a byte, so the token file holds 64 characters.
constexpr std::size_t kTokenBytes = 32;

// File names come from whoever drops files in the inbox: keep them to one printable line.
std::string LogSafe(const std::string& name) {
    std::string out = name.substr(0, 120);
    for (char& c : out) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the < 0x20 test.
        // Made unsigned, they are kept, so accented names stay readable while a newline turns into
        // '?'.
        unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

// Text is taken without its JSON quotes and other values in their JSON form: "update" gives
// update, 3 gives 3, true gives true.
std::string TextForm(const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The token is a credential: written owner-only from the first byte, then renamed into place.
bool WritePrivate(const std::string& path, const std::string& text) {
    // The pid keeps two processes from writing into the same temporary file.
    const std::string temp = path + ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    // A short write counts as a failure. The data is synced before the rename, so the final name
    // does not come to stand for a half-written token after a crash.
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && ::fsync(fd) == 0;
    // close stands first so that it runs even when the write has failed; the other way round, &&
    // would skip it and leak the descriptor.
    ok = (::close(fd) == 0) && ok;
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace

std::string CloudMessage::ToString() const {
    // The notification body wins; without one, the data pairs are shown as a JSON object, {} when
    // there are none.
    if (!NotificationBody.empty()) return NotificationBody;
    nlohmann::json data = nlohmann::json::object();
    for (const auto& [k, v] : Data) data[k] = v;
    return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

InboxOptions InboxOptions::FromSettings() {
    InboxOptions o;
    const auto s = Settings::Section("messaging");
    // Anything below 10 is raised to 10, so a setting of 0 cannot make the poller spin.
    o.pollMs = std::max(10L, Settings::Number(s, "poll_ms", o.pollMs));
    // Any word other than the two tested below leaves the default, Granted.
    const std::string permission = Settings::Text(s, "permission", "granted");
    if (permission == "cancelled") {
        o.permission = PermissionOutcome::Cancelled;
    } else if (permission == "failed") {
        o.permission = PermissionOutcome::Failed;
    }
    o.permissionErrorCode = Settings::Text(s, "permission_error_code", o.permissionErrorCode);
    return o;
}

InboxMessaging::InboxMessaging(InboxOptions options) : options_(std::move(options)) {}

InboxMessaging::~InboxMessaging() {
    *alive_ = false;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    WakePoller();
    poller_.Join();
    if (wake_ >= 0) ::close(wake_);
}

std::string InboxMessaging::InboxFolder() const {
    return options_.inboxFolder.empty() ? engine::Application::PersistentDataPath() + "/inbox" : options_.inboxFolder;
}

std::string InboxMessaging::Token() {
    if (!token_.empty()) return token_;
    const std::string path = options_.tokenPath.empty() ? engine::Application::PersistentDataPath() + "/messaging_token"
                                                        : options_.tokenPath;
    if (auto stored = engine::File::ReadFileInFolder(path, 4096); stored && RandomId::IsHex(*stored, kTokenBytes * 2)) {
        token_ = *stored;
        return token_;
    }
    token_ = RandomId::Hex(kTokenBytes);
    if (!WritePrivate(path, token_)) {
        engine::Log::Warning("[Messaging] Cannot store the registration token; a new one is made next run");
    }
    return token_;
}

int InboxMessaging::SubscribeTokenReceived(TokenHandler handler) {
    const int id = nextId_++;
    tokenHandlers_[id] = std::move(handler);
    std::weak_ptr<bool> alive = alive_;
    // The handler is called from a posted task, not inside the subscribe call, so the caller has
    // its id first. Looking the id up again there means that unsubscribing in the meantime cancels
    // the call.
    MainThread::Current().Post([this, alive, id] {
        if (alive.expired()) return;
        auto it = tokenHandlers_.find(id);
        if (it == tokenHandlers_.end()) return;
        // A copy, since the handler may unsubscribe itself and so erase the map entry it is
        // running from.
        TokenHandler handler = it->second;
        handler(Token());
    });
    return id;
}

void InboxMessaging::UnsubscribeTokenReceived(int id) { tokenHandlers_.erase(id); }

int InboxMessaging::SubscribeMessageReceived(MessageHandler handler) {
    const int id = nextId_++;
    messageHandlers_[id] = std::move(handler);
    // The messages others got before this subscriber came are its too: each one that listens
    // hears every message of the run, whether it waited in the inbox at start or came later.
    if (!delivered_.empty()) {
        const std::uint64_t before = nextSerial_;
        std::weak_ptr<bool> alive = alive_;
        MainThread::Current().Post([this, alive, id, before] {
            if (alive.expired()) return;
            for (const auto& entry : std::deque<std::pair<std::uint64_t, CloudMessage>>(delivered_)) {
                if (entry.first >= before) break;
                const CloudMessage& message = entry.second;
                auto it = messageHandlers_.find(id);
                if (it == messageHandlers_.end()) return;
                MessageHandler h = it->second;
                engine::Engine::Guarded("message handler", "Messaging", [&] { h(message); });
            }
        });
    }
    const bool wasListening = listening_.exchange(true);
    EnsurePolling();
    if (!wasListening) WakePoller();  // what waited on disk for a listener is read now
    return id;
}

void InboxMessaging::WakePoller() {
    // Two signals for two ways of sleeping: the condition variable for the timed wait, the eventfd
    // for poll. The eventfd keeps its count until it is read, so a wake sent just before poll is
    // not lost.
    cv_.notify_all();
    if (wake_ >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake_, &one, sizeof one);
    }
}

void InboxMessaging::UnsubscribeMessageReceived(int id) {
    messageHandlers_.erase(id);
    // The thread keeps running after the last handler leaves; it merely stops scanning, and a
    // later subscriber wakes it.
    listening_ = !messageHandlers_.empty();
}

Task<> InboxMessaging::RequestPermissionAsync() {
    TaskCompletionSource<> source;
    const InboxOptions o = options_;
    permissions_.RunAfter(
        o.permissionDelayMs,
        [source, o]() mutable {
            switch (o.permission) {
                case PermissionOutcome::Granted: source.SetResult(); break;
                case PermissionOutcome::Cancelled: source.SetCanceled(); break;
                case PermissionOutcome::Failed:
                    source.SetException(TaskFailure("Notification permission was not granted", o.permissionErrorCode));
                    break;
            }
        },
        source.Canceller());
    return source.GetTask();
}

void InboxMessaging::Deliver(CloudMessage message, const std::string& path) {
    // No one listens any more: the file stays in the inbox for the next listener (or run).
    if (messageHandlers_.empty()) {
        std::lock_guard lock(mutex_);
        inFlight_.erase(path);
        return;
    }
    // Gone (or remembered) before the poller may look at it again, so it is delivered once.
    std::error_code ec;
    const bool removed = fs::remove(path, ec) && !ec;
    {
        std::lock_guard lock(mutex_);
        if (!removed) consumed_.insert(path);
        inFlight_.erase(path);
    }
    if (!removed) {
        engine::Log::Warning("[Messaging] Cannot delete the delivered message file " +
                             LogSafe(fs::path(path).filename().string()));
    }
    delivered_.emplace_back(nextSerial_++, message);
    if (delivered_.size() > kKeptMessages) delivered_.pop_front();
    // A copy: a handler may subscribe or unsubscribe.
    auto handlers = messageHandlers_;
    for (auto& entry : handlers) {
        auto& handler = entry.second;
        // One failing handler must not keep the message from the others.
        engine::Engine::Guarded("message handler", "Messaging", [&] { handler(message); });
    }
}

void InboxMessaging::EnsurePolling() {
    if (poller_.Running()) return;
    mainThread_ = MainThread::Current();
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // It sleeps until a file lands, for as long as the service lives: a worker would be lost to it.
    poller_ = engine::WorkerPool::Shared().StartLongWait([this] { PollLoop(); });
}

// The folder is watched, so the wait sleeps until something lands in it or it is told to stop;
// only a file that may still be being written brings it back after pollMs. Where the folder
// cannot be watched it is looked at every pollMs.
void InboxMessaging::PollLoop() {
    int watch = -1;
    for (;;) {
        if (watch < 0 && wake_ >= 0) {
            std::error_code ec;
            fs::create_directories(InboxFolder(), ec);
            watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
            if (watch >= 0 && ::inotify_add_watch(watch, InboxFolder().c_str(),
                                                  IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_ATTRIB |
                                                      IN_DELETE_SELF | IN_MOVE_SELF) < 0) {
                ::close(watch);
                watch = -1;
            }
        }
        // Messages are read only for someone: while no one listens they wait on disk.
        const bool again = listening_ && ScanOnce();
        if (watch < 0) {
            std::unique_lock lock(mutex_);
            if (cv_.wait_for(lock, std::chrono::milliseconds(options_.pollMs), [this] { return stopping_; })) return;
            continue;
        }
        pollfd fds[2] = {{watch, POLLIN, 0}, {wake_, POLLIN, 0}};
        const int timeout = again ? static_cast<int>(options_.pollMs) : -1;
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            ::close(watch);
            watch = -1;
        }
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        if (fds[1].revents & POLLIN) {
            std::uint64_t woken = 0;  // a new listener or the stop
            [[maybe_unused]] const ssize_t n = ::read(wake_, &woken, sizeof woken);
        }
        if (watch >= 0 && (fds[0].revents & POLLIN)) {
            alignas(inotify_event) char events[4096];
            bool lost = false;
            for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
                for (ssize_t at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(events + at);
                    // The folder itself went or moved: watch it again where it is made anew.
                    lost = lost || (e->mask & (IN_IGNORED | IN_DELETE_SELF | IN_MOVE_SELF)) != 0;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
            if (lost) {
                // Looked for again after a poll, not at once: whoever took the folder away may be
                // clearing the data folder.
                ::close(watch);
                watch = -1;
                std::unique_lock lock(mutex_);
                if (cv_.wait_for(lock, std::chrono::milliseconds(options_.pollMs), [this] { return stopping_; }))
                    return;
            }
        }
    }
    if (watch >= 0) ::close(watch);
}

bool InboxMessaging::ParseMessage(const std::string& text, CloudMessage& out, std::string& error) {
    // With exceptions off, bad input comes back as a discarded value, so a broken file cannot
    // throw on the poller thread.
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return false;
    }
    if (!root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    out = {};
    // An absent or null key passes and leaves the field empty; only a value of another type fails.
    auto text_of = [&](const char* key, std::string& field) {
        auto it = root.find(key);
        if (it == root.end() || it->is_null()) return true;
        if (!it->is_string()) return false;
        field = it->get<std::string>();
        return true;
    };
    if (!text_of("from", out.From) || !text_of("id", out.MessageId)) {
        error = "\"from\" and \"id\" must be text";
        return false;
    }
    if (auto it = root.find("data"); it != root.end() && !it->is_null()) {
        if (!it->is_object()) {
            error = "\"data\" must be an object";
            return false;
        }
        for (auto d = it->begin(); d != it->end(); ++d) out.Data[d.key()] = TextForm(d.value());
    }
    // Laxer than the fields above: a notification, title or body of the wrong type is ignored and
    // the message still counts.
    if (auto it = root.find("notification"); it != root.end() && it->is_object()) {
        if (auto t = it->find("title"); t != it->end() && t->is_string()) out.NotificationTitle = t->get<std::string>();
        if (auto b = it->find("body"); b != it->end() && b->is_string()) out.NotificationBody = b->get<std::string>();
    }
    return true;
}

void InboxMessaging::Reject(const std::string& path, const std::string& reason) {
    const fs::path from(path);
    const fs::path folder = from.parent_path() / "rejected";
    std::error_code ec;
    fs::create_directories(folder, ec);
    fs::path to = folder / from.filename();
    // rename would replace an earlier file of that name, so a free one is sought: 0001.json, then
    // 0001.json.1, 0001.json.2 and so on. symlink_status makes a dangling link count as taken too.
    for (int i = 1; fs::exists(fs::symlink_status(to, ec)) && i < 1000; ++i) {
        to = folder / (from.filename().string() + "." + std::to_string(i));
    }
    fs::rename(from, to, ec);
    const std::string name = LogSafe(from.filename().string());
    if (ec) {
        // It stays where it is, but is never looked at again in this run.
        std::lock_guard lock(mutex_);
        consumed_.insert(path);
        engine::Log::Error("[Messaging] Message file " + name + " is " + reason +
                           " and cannot be moved aside; ignoring it");
        return;
    }
    engine::Log::Error("[Messaging] Message file " + name + " is " + reason + "; moved it to rejected/");
}

bool InboxMessaging::ScanOnce() {
    bool again = false;
    const fs::path folder(InboxFolder());
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const std::string name = p.filename().string();
        if (name.empty() || name[0] == '.' || p.extension() != ".json") continue;
        const auto status = fs::symlink_status(p, ec);
        if (ec || fs::is_directory(status)) continue;
        files.push_back(p);
    }
    std::sort(files.begin(), files.end());
    for (const fs::path& p : files) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
            if (consumed_.count(p.string()) || inFlight_.count(p.string())) continue;
        }
        // The file read is the one checked: no link followed, nothing past the limit.
        engine::FileReadError why;
        std::optional<std::string> text =
            engine::File::ReadRegularFile(p.string(), options_.maxMessageBytes, &why, false);
        CloudMessage message;
        std::string error;
        if (!text) {
            if (why.kind == engine::FileReadError::Kind::Missing) continue;  // gone meanwhile
            if (why.kind != engine::FileReadError::Kind::Unreadable) {
                Reject(p.string(), why.reason);
                continue;
            }
            error = why.reason;
        } else if (ParseMessage(*text, message, error)) {
            {
                std::lock_guard lock(mutex_);
                inFlight_.insert(p.string());
            }
            // Deleted only as it is handed to a listener, so no message is lost at exit.
            std::weak_ptr<bool> alive = alive_;
            mainThread_.Post([this, alive, message = std::move(message), path = p.string()]() mutable {
                if (!alive.expired()) Deliver(std::move(message), path);
            });
            continue;
        }
        const auto written = fs::last_write_time(p, ec);
        if (!ec && fs::file_time_type::clock::now() - written < std::chrono::seconds(1)) {
            again = true;
            continue;
        }
        Reject(p.string(), error);
    }
    return again;
}

Messaging& Messaging::Default() {
    // The settings are read when the factory runs, so later changes to them do not reach an
    // instance already made.
    return DefaultService<Messaging>::Get(
        [] { return std::make_shared<InboxMessaging>(InboxOptions::FromSettings()); });
}

void Messaging::SetDefault(std::shared_ptr<Messaging> messaging) {
    DefaultService<Messaging>::Set(std::move(messaging));
}

}  // namespace platform
