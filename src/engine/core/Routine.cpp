/*
 * Runs coroutines in steps, resuming each one when the wait it recorded is over. Start stores a
 * routine and runs it to its first wait; after that, Step goes through the stored entries once per
 * phase and Advance resumes the innermost nested frame that is ready. Stopping only marks entries,
 * because the caller may itself be a routine that is running. Sweep destroys the marked ones once
 * depth_ is back to 0, meaning that no Start, Step or Sweep is still on the stack. There is no
 * locking, so calls must not overlap between threads.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// Turns a relative wait into a deadline on the clock it belongs to. The frame is recorded for all
// kinds, since Satisfied uses it to hold most waits back until a later frame.
void ArmWait(WaitState& state) {
    state.frame = Time::FrameCount();
    if (state.kind == WaitKind::GameTime) state.until = Time::Now() + state.seconds;
    if (state.kind == WaitKind::Realtime) state.until = Time::Realtime() + state.seconds;
}

namespace {
// Whether the innermost frame of a routine may run now. May throw (a WaitUntil predicate).
bool Satisfied(const WaitState& w, RoutineRunner::Phase phase) {
    const bool update = phase == RoutineRunner::Phase::Update;
    const bool laterFrame = Time::FrameCount() > w.frame;
    switch (w.kind) {
        case WaitKind::None: return true;
        // The small tolerance absorbs rounding in summed frame times: with a deadline of 2.0, a
        // clock at 1.999995 already counts as due instead of costing another frame.
        case WaitKind::GameTime: return update && laterFrame && Time::Now() + 1e-5 >= w.until;
        case WaitKind::Realtime: return update && laterFrame && Time::Realtime() + 1e-5 >= w.until;
        // The order matters: the predicate is called only in the update phase of a later frame. An
        // empty one never holds, so such a routine waits until it is stopped.
        case WaitKind::Until: return update && laterFrame && w.pred && w.pred();
        case WaitKind::NextFrame: return update && laterFrame;
        // Needs no later frame: a routine that begins this wait during the update can go on at the
        // end of the same frame.
        case WaitKind::EndOfFrame: return !update;
    }
    return false;
}
}  // namespace

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    // The empty handle has id 0, which no routine gets, as ids count up from 1.
    if (!routine.Valid()) return {};
    // On refusal the routine is destroyed with the parameter, without any of its body having run.
    if (owner && !owner->Object().ActiveInHierarchy()) {
        Log::Warning("Routine not started because '" + owner->Name() + "' is inactive");
        return {};
    }
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->ownerToken = owner ? owner->Token() : nullptr;
    e->routine = std::move(routine);
    // The entry lives on the heap, so this reference stays valid when the routine starts others
    // and the vector reallocates.
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    RoutineHandle handle{ref.id};
    // A routine runs up to its first wait at once, as the caller expects.
    ++depth_;
    bool alive = Advance(ref, Phase::Update);
    --depth_;
    if (!alive) {
        ref.stopped = true;
        // A routine that ended at once is still the last entry unless it started others: drop
        // it alone, so starting one never walks all the routines alive.
        if (depth_ == 0 && entries_.back().get() == &ref) {
            std::unique_ptr<Entry> done = std::move(entries_.back());
            entries_.pop_back();
            ++depth_;  // a destructor that stops routines must not sweep again
            done.reset();
            --depth_;
        } else if (depth_ == 0) {
            // The routine started others that now stand behind it, so it cannot simply be popped
            // off the end.
            Sweep();
        }
    }
    // The handle is valid even if the routine has already finished; IsRunning then returns false
    // for it.
    return handle;
}

std::string RoutineRunner::OwnerName(const Entry& e) const {
    if (!e.owner) return "engine";
    // The token has to be checked before the owner is touched, as the pointer dangles once the
    // component is destroyed.
    if (!e.ownerToken || !e.ownerToken->alive) return "(destroyed)";
    return e.owner->Name();
}

bool RoutineRunner::Advance(Entry& e, Phase phase) {
    e.running = true;
    Routine::Handle root = e.routine.GetHandle();
    bool alive = true;
    try {
        for (;;) {
            // Checked again on each pass, because the code just resumed may have stopped this
            // routine or destroyed its owner. The result is still true then; the mark or the dead
            // token is what lets Sweep remove the entry.
            if (e.stopped || (e.ownerToken && !e.ownerToken->alive)) break;
            // The search restarts at the root, since the last resume may have added a nested
            // routine or finished one.
            Routine::Handle leaf = root;
            while (leaf.promise().child) leaf = leaf.promise().child;
            if (!Satisfied(leaf.promise().wait, phase)) break;
            // Cleared before resuming, so a parent that goes on to await a nested routine has no
            // wait of its own left and can continue as soon as the child ends.
            leaf.promise().wait = WaitState{};
            leaf.resume();
            if (leaf.done()) {
                if (leaf == root) {
                    alive = false;
                    // Only an exception that left the outermost routine is logged here. One from a
                    // nested routine is thrown again inside its parent, which may catch it.
                    if (auto ex = root.promise().exception) LogException("routine", OwnerName(e), ex);
                    break;
                }
                // Back to the parent, which resumes in this same step and sees the child's result.
                leaf.promise().parent.promise().child = {};
                continue;
            }
            if (leaf.promise().child) continue;  // started a nested routine: run it at once
            break;
        }
    } catch (...) {
        // Only a WaitUntil predicate can throw here; it ends the routine.
        LogException("routine", OwnerName(e), std::current_exception());
        alive = false;
    }
    e.running = false;
    return alive;
}

void RoutineRunner::LogException(const char* what, const std::string& name, std::exception_ptr ex) {
    Engine::LogException(what, name, ex);
}

// A routine may stop itself: it is only marked, runs on to its next wait and is destroyed later.
// An unknown or empty handle matches nothing.
void RoutineRunner::Stop(RoutineHandle handle) {
    for (auto& e : entries_) {
        if (e->id == handle.id) e->stopped = true;
    }
    if (depth_ == 0) Sweep();
}

// A null owner selects the routines that were started without one.
void RoutineRunner::StopAll(const Component* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner) e->stopped = true;
    }
    if (depth_ == 0) Sweep();
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const std::unique_ptr<Entry>& e) {
        return e->id == handle.id && !e->stopped && !(e->ownerToken && !e->ownerToken->alive);
    });
}

void RoutineRunner::Step(Phase phase) {
    ++depth_;
    // The count is fixed up front, so routines started during this step, which have already run to
    // their first wait, are not advanced a second time. Indexing survives a reallocation, and
    // nothing is removed while depth_ is above 0.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.stopped) continue;
        if (e.ownerToken && !e.ownerToken->alive) {
            e.stopped = true;
            continue;
        }
        if (!Advance(e, phase)) e.stopped = true;
    }
    --depth_;
    if (depth_ == 0) Sweep();
}

void RoutineRunner::Sweep() {
    // Frames are destroyed only here, never while one of them is running.
    std::vector<std::unique_ptr<Entry>> dead;
    // A stable partition keeps the surviving routines in the order they were started, which is the
    // order Step runs them in.
    auto it = std::stable_partition(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) {
        return !(e->stopped || (e->ownerToken && !e->ownerToken->alive));
    });
    // Dead entries leave the list before their frames are destroyed, so destructors that start or
    // stop routines find entries_ in a consistent state.
    for (auto d = it; d != entries_.end(); ++d) dead.push_back(std::move(*d));
    entries_.erase(it, entries_.end());
    ++depth_;  // a destructor that stops routines must not sweep again
    dead.clear();
    --depth_;
}

std::size_t RoutineRunner::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const std::unique_ptr<Entry>& e) {
            // Leaves out entries that are finished in effect but still await a sweep.
            return !(e->stopped || (e->ownerToken && !e->ownerToken->alive));
        }));
}

double RoutineRunner::SecondsUntilWake(double gameTime, double realtime, double timeScale) const {
    double best = std::numeric_limits<double>::infinity();
    for (auto& e : entries_) {
        if (e->stopped || (e->ownerToken && !e->ownerToken->alive)) continue;
        Routine::Handle leaf = e->routine.GetHandle();
        while (leaf.promise().child) leaf = leaf.promise().child;
        const WaitState& w = leaf.promise().wait;
        // Stays 0 for the kinds that do not wait on a clock, which makes the caller look again at
        // once.
        double s = 0.0;
        if (w.kind == WaitKind::GameTime) {
            // Converts game time to real time: a deadline of 12 at game time 10 and scale 0.5 is 4
            // seconds away. While the game is paused at scale 0 it is never reached.
            s = timeScale > 0 ? (w.until - gameTime) / timeScale : std::numeric_limits<double>::infinity();
        } else if (w.kind == WaitKind::Realtime) {
            s = w.until - realtime;
        }
        // An overdue deadline gives a negative number, which counts as 0.
        best = std::min(best, std::max(0.0, s));
        if (best == 0.0) break;
    }
    return best;
}

// Called from inside a routine, this only marks the entries; the outermost call sweeps them when
// it ends.
void RoutineRunner::Clear() {
    for (auto& e : entries_) e->stopped = true;
    if (depth_ == 0) Sweep();
}

}  // namespace engine
