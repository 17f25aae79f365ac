/*
 * Scales milliseconds to the seconds the engine's realtime wait takes, so 1500 waits 1.5.
 */
#include "framework/ads/CustomWaiting.h"

engine::Routine CustomWaiting::_Waiter(int milliseconds) {
    co_await engine::WaitRealtime(static_cast<float>(milliseconds) / 1000.0f);
}
