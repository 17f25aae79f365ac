/*
 * Keeps a list of named calls and runs those whose time has come. Scheduling appends, cancelling
 * only marks, and a sweep later erases marked calls and those whose owner has died. The sweep
 * waits until no run is in progress, because a running call may schedule or cancel others while
 * the list is being walked by index.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"

namespace engine {

void Scheduler::Schedule(Component* owner, std::string name, std::function<void()> fn, double due, double period) {
    auto c = std::make_unique<Call>();
    c->owner = owner;
    // The token tells later whether the owner still lives, without touching the owner pointer.
    // Calls without an owner have no token and do not expire this way.
    c->ownerToken = owner ? owner->Token() : nullptr;
    c->name = std::move(name);
    c->fn = std::move(fn);
    c->due = due;
    c->period = period;
    calls_.push_back(std::move(c));
}

void Scheduler::Cancel(const Component* owner, const std::string& name) {
    for (auto& c : calls_) {
        if (c->owner == owner && (name.empty() || c->name == name)) c->cancelled = true;
    }
    if (depth_ == 0) Sweep();
}

bool Scheduler::IsScheduled(const Component* owner, const std::string& name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const std::unique_ptr<Call>& c) {
        return !c->cancelled && c->owner == owner && (name.empty() || c->name == name) &&
               !(c->ownerToken && !c->ownerToken->alive);
    });
}

void Scheduler::Run(double now) {
    ++depth_;
    // The count is fixed up front, so calls added during this run wait for the next one. Each Call
    // sits behind its own pointer, so the reference below survives growth of the list.
    const std::size_t n = calls_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Call& c = *calls_[i];
        if (c.cancelled) continue;
        if (c.ownerToken && !c.ownerToken->alive) {
            c.cancelled = true;
            continue;
        }
        if (now + 1e-5 < c.due) continue;  // delays arrive as floats
        if (c.period > 0) {
            c.due += c.period;
            // With due 2.0 and period 0.5, a run at 2.1 sets 2.5 and keeps the rhythm; a run at
            // 5.0 finds 2.5 already past and sets 5.5.
            if (c.due < now) c.due = now + c.period;  // a long stall does not replay missed calls
        } else {
            c.cancelled = true;
        }
        // Copy: the call may cancel or reschedule itself.
        auto fn = c.fn;
        // The owner's name is read only while its token is alive.
        std::string who = c.owner ? (c.ownerToken && c.ownerToken->alive ? c.owner->Name() : "(destroyed)") : "engine";
        Engine::Guarded("scheduled call", who + "." + c.name, fn);
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

void Scheduler::Sweep() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                                [](const std::unique_ptr<Call>& c) {
                                    return c->cancelled || (c->ownerToken && !c->ownerToken->alive);
                                }),
                 calls_.end());
}

std::size_t Scheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const std::unique_ptr<Call>& c) {
        return !c->cancelled && !(c->ownerToken && !c->ownerToken->alive);
    }));
}

// Dead and cancelled calls may still be listed until the next sweep, so they are skipped here as
// in Count.
double Scheduler::NextDue() const {
    double best = -1;
    for (auto& c : calls_) {
        if (c->cancelled || (c->ownerToken && !c->ownerToken->alive)) continue;
        if (best < 0 || c->due < best) best = c->due;
    }
    return best;
}

}  // namespace engine
