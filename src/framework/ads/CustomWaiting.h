#pragma once
// The ad controller's waits in milliseconds: a nested routine to co_await that completes after
// the time has passed on the unscaled clock. Game time stands still while an ad covers the
// screen, and the ad controller's waits must go on all the same.

#include "engine/core/Routine.h"

class CustomWaiting {
public:
    static engine::Routine _Waiter(int milliseconds);
};
