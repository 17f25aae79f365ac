#pragma once
// Push messaging: a registration token and received messages, both delivered to subscribers on
// the main thread, and the notification-permission request (a task).

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/common/Task.h"

namespace platform {

struct CloudMessage {
    std::string From;  // the sender id
    std::string MessageId;
    std::map<std::string, std::string> Data;
    std::string NotificationTitle;
    std::string NotificationBody;

    // The message's text form: the notification body when there is one, else the data map as a
    // compact JSON object. Never the token.
    std::string ToString() const;
};

class Messaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const CloudMessage& message)>;

    virtual ~Messaging() = default;

    // A new token subscriber is handed the current token on the main thread soon after.
    virtual int SubscribeTokenReceived(TokenHandler handler) = 0;
    virtual void UnsubscribeTokenReceived(int id) = 0;
    // Messages that arrive while nobody listens wait for the next subscriber, and every
    // subscriber gets every message: one that comes later is handed, soon after, those that
    // were delivered before it.
    virtual int SubscribeMessageReceived(MessageHandler handler) = 0;
    virtual void UnsubscribeMessageReceived(int id) = 0;
    virtual Task<> RequestPermissionAsync() = 0;

    static Messaging& Default();
    static void SetDefault(std::shared_ptr<Messaging> messaging);
};

}  // namespace platform
