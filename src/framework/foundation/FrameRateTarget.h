#pragma once
// The frame rate the game asks the frame loop for. The app's loop reads it when it paces frames.

namespace Tallowcraft {

class FrameRateTarget {
public:
    static void Request(int framesPerSecond) { requested = framesPerSecond; }
    // 0 when nothing was requested.
    static int Requested() { return requested; }

private:
    static inline int requested = 0;
};

}  // namespace Tallowcraft
