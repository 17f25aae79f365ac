#include "engine/ui/Attention.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/ui/InputRouter.h"

namespace engine {

namespace {

double gLinger = Attention::kDefaultLingerSeconds;
// The last input, in the unscaled time of the engine that was running then. Another engine (a
// new run, a test) counts from its own start.
const Engine* gEngine = nullptr;
double gLastInput = 0.0;

double LastInput() { return Engine::HasCurrent() && &Engine::Current() == gEngine ? gLastInput : 0.0; }

}  // namespace

void Attention::Noticed() {
    if (!Engine::HasCurrent()) return;
    gEngine = &Engine::Current();
    gLastInput = Time::Realtime();
}

void Attention::Forget() {
    gEngine = Engine::HasCurrent() ? &Engine::Current() : nullptr;
    gLastInput = gEngine ? Time::Realtime() : 0.0;
}

double Attention::SecondsUntilRest() {
    if (InputRouter::Instance().AnyPointerPressed()) return gLinger;
    return std::max(0.0, LastInput() + gLinger - Time::Realtime());
}

double Attention::SecondsSinceNoticed() {
    if (InputRouter::Instance().AnyPointerPressed()) return 0.0;
    return std::max(0.0, Time::Realtime() - LastInput());
}

// A microsecond of slack: times summed from frame steps need not add up exactly.
bool Attention::Decorating() { return SecondsUntilRest() > 1e-6; }

void Attention::SetLinger(double seconds) { gLinger = std::max(0.0, seconds); }

double Attention::Linger() { return gLinger; }

}  // namespace engine
