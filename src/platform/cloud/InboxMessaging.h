#pragma once
// Push messages from an inbox folder ("inbox" in the data folder unless given): one JSON file per
// message, e.g. inbox/0001.json =
//   {"from": "sender-id", "id": "m-1", "data": {"action": "update"},
//    "notification": {"title": "...", "body": "..."}}
// Only "*.json" files are read; write a message under another name and rename it into place.
// A long wait of the workers watches the folder while anyone listens (asleep until a file lands); each
// file is consumed once and its message handed to the main thread, where the file is deleted (or
// remembered when it cannot be) as a listener gets it. While no one listens, files stay in the
// inbox for the next listener or the next run. A listener that subscribes later in the run is
// handed the messages delivered before it came (the last kKeptMessages of them), so every
// listener gets every message. A file that is not a message (not JSON, the wrong
// shape, too large, not a regular file, a symbolic link)
// is moved to inbox/rejected/ with an error in the log, unless it is younger than a second and
// may still be being written, in which case it is looked at again on a later pass.
// The token is made once and kept in the data folder, readable by its owner only; it is never
// written to the log.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/core/WorkerPool.h"
#include "platform/cloud/Messaging.h"
#include "platform/common/BackgroundQueue.h"

namespace platform {

enum class PermissionOutcome { Granted, Cancelled, Failed };

struct InboxOptions {
    std::string inboxFolder;  // empty: "inbox" in the data folder
    std::string tokenPath;    // empty: "messaging_token" in the data folder
    long pollMs = 200;
    std::size_t maxMessageBytes = 64 * 1024;
    PermissionOutcome permission = PermissionOutcome::Granted;
    std::string permissionErrorCode = "PermissionDenied";  // for Failed
    long permissionDelayMs = 10;

    // From the "messaging" settings: {"poll_ms": ..., "permission": "granted|cancelled|failed",
    // "permission_error_code": ...}.
    static InboxOptions FromSettings();
};

class InboxMessaging : public Messaging {
public:
    static constexpr std::size_t kKeptMessages = 64;

    explicit InboxMessaging(InboxOptions options = {});
    ~InboxMessaging() override;

    int SubscribeTokenReceived(TokenHandler handler) override;
    void UnsubscribeTokenReceived(int id) override;
    int SubscribeMessageReceived(MessageHandler handler) override;
    void UnsubscribeMessageReceived(int id) override;
    Task<> RequestPermissionAsync() override;

    std::string InboxFolder() const;
    // The token, made on first use (for the game's own sending side; never logged).
    std::string Token();

    // Reads one message file; false with the reason. Public for tests.
    static bool ParseMessage(const std::string& text, CloudMessage& out, std::string& error);

private:
    void EnsurePolling();
    void PollLoop();
    void WakePoller();
    // True when a file may still be being written and must be looked at again.
    bool ScanOnce();
    void Reject(const std::string& path, const std::string& reason);
    void Deliver(CloudMessage message, const std::string& path);  // main thread

    InboxOptions options_;
    MainThread mainThread_;

    // Main-thread state.
    int nextId_ = 1;
    std::map<int, TokenHandler> tokenHandlers_;
    std::map<int, MessageHandler> messageHandlers_;
    // The run's delivered messages, oldest first, for listeners that come later.
    std::deque<std::pair<std::uint64_t, CloudMessage>> delivered_;
    std::uint64_t nextSerial_ = 0;
    std::atomic<bool> listening_{false};  // set on the main thread, read by the poller

    // Poller state.
    std::mutex mutex_;
    std::condition_variable cv_;
    bool stopping_ = false;
    std::set<std::string> consumed_;  // files that could not be deleted or moved
    std::set<std::string> inFlight_;  // read, on their way to the main thread
    engine::WorkerPool::LongWait poller_;
    int wake_ = -1;  // an eventfd that wakes the poller for a new listener or the stop
    std::string token_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // main thread only
    BackgroundQueue permissions_{"Messaging"};
};

}  // namespace platform
