/*
 * Keeps one query and two events in a single function-local static, built on first use, so code
 * that sets, asks, subscribes or fires shares the same objects.
 */
#include "framework/ui/AdsSignals.h"

namespace Tallowcraft {

namespace {
struct State {
    std::function<bool()> query;
    engine::UIEvent<> initialized;
    engine::UIEvent<> removed;
};
State& Signals() {
    static State s;
    return s;
}
}  // namespace

bool AdsSignals::AdsInitialized() { return Signals().query ? Signals().query() : false; }
void AdsSignals::SetAdsInitializedQuery(std::function<bool()> query) { Signals().query = std::move(query); }
engine::UIEvent<>& AdsSignals::AdsInitializedEvent() { return Signals().initialized; }
engine::UIEvent<>& AdsSignals::AdsRemovedEvent() { return Signals().removed; }

// The events are emptied in place, so references handed out earlier stay valid.
void AdsSignals::Reset() {
    Signals().query = nullptr;
    Signals().initialized.RemoveAllListeners();
    Signals().removed.RemoveAllListeners();
}

}  // namespace Tallowcraft
