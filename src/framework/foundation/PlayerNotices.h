#pragma once
// Short messages for the player about things the game cannot fix alone (a save that could not be
// read, a folder where nothing can be saved). Any layer may post one; the scene's notice view
// shows them. Messages posted before a view exists wait for it, and a message already waiting is
// not queued twice.

#include <functional>
#include <string>
#include <vector>

namespace Tallowcraft {

class PlayerNotices {
public:
    using Listener = std::function<void(const std::string&)>;

    static void Post(const std::string& text);
    // The view that shows the messages; the waiting ones are handed to it at once. An empty
    // listener detaches the view (later messages wait again).
    static void SetListener(Listener listener);
    // The messages posted and not yet handed to a view.
    static std::vector<std::string> Waiting();
    // Forgets the waiting messages and the view (a new run in tests).
    static void Reset();
};

}  // namespace Tallowcraft

namespace Lexiweave {
using Tallowcraft::PlayerNotices;
}
