// SPDX-License-Identifier: MIT
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace md {

// Advances coroutines and delayed named calls as frames pass. Start runs a routine at once up to
// its first wait; the awaiter writes what it waits for into the RoutineState behind the promise,
// and ResumeDue or ResumeEndOfFrame later steps it on. Routines awaiting one another share one
// state as a stack, of which the innermost is resumed. Stopping only sets a mark, and the
// coroutine frames are freed by Prune after a resume pass, or by Reset.
enum class WaitKind { None, NextFrame, Scaled, Real, EndOfFrame, Until, Async };

// Owns the coroutine frames on its stack. Their promises point back here, so a state must keep its
// address while it lives.
struct RoutineState {
    int id = 0;
    std::weak_ptr<Component> owner;
    std::vector<Routine::Handle> stack;  // innermost routine last
    WaitKind wait = WaitKind::None;
    double until = 0;
    // The frame in which the wait began; Due compares against it so that even a wait of zero
    // seconds lasts until a later frame.
    int64_t frame = 0;
    std::function<bool()> predicate;
    std::shared_ptr<AsyncOperation> op;
    bool running = false;
    bool cancelled = false;
    bool finished = false;

    ~RoutineState() {
        // Innermost first, because an inner routine may hold references to locals of the one that
        // awaits it.
        for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
    }
    void SetWait(WaitKind k) {
        wait = k;
        frame = Time::frameCount();
    }
};

namespace {

struct Invocation {
    std::weak_ptr<Component> owner;
    std::string operation;
    double due = 0;
};

struct State {
    std::list<std::unique_ptr<RoutineState>> routines;
    std::vector<Invocation> invokes;
    // Starts at 1, since an id of 0 means no routine.
    int nextId = 1;
};
State& S() {
    static State s;
    return s;
}

// Resumes the innermost routine until the whole stack waits or ends.
void Step(RoutineState& r) {
    // While set, ResumeWhere does not pick this routine again and Prune does not free it under its
    // own running body.
    r.running = true;
    r.wait = WaitKind::None;
    while (!r.stack.empty() && !r.cancelled) {
        Routine::Handle top = r.stack.back();
        // The depth before resuming tells an inner start from a plain wait: 1 growing to 2 means a
        // routine was pushed, 1 staying 1 means it waits.
        size_t depth = r.stack.size();
        top.resume();
        if (top.done()) {
            // Copied out first, because the promise is destroyed together with the frame.
            std::exception_ptr error = top.promise().error;
            top.destroy();
            r.stack.pop_back();
            if (error) {
                auto owner = r.owner.lock();
                Engine::SafeCall(owner.get(), "routine", [&] { std::rethrow_exception(error); });
                // An exception ends the whole stack: the outer routines are not resumed, and their
                // frames go with the state.
                r.cancelled = true;
            }
            continue;  // resume the routine that waited on this one
        }
        if (r.stack.size() > depth) continue;  // it started an inner routine: run that now
        break;                                 // it waits
    }
    r.running = false;
    if (r.stack.empty()) r.finished = true;
}

// EndOfFrame falls to the default, which leaves it to ResumeEndOfFrame. The 1e-6 absorbs rounding:
// a wait until 1.2 is over at 1.1999995. A finished load needs no later frame.
bool Due(const RoutineState& r) {
    switch (r.wait) {
        case WaitKind::NextFrame: return Time::frameCount() > r.frame;
        case WaitKind::Scaled: return Time::frameCount() > r.frame && Time::time() + 1e-6 >= r.until;
        case WaitKind::Real: return Time::frameCount() > r.frame && Time::unscaledTime() + 1e-6 >= r.until;
        case WaitKind::Until: return Time::frameCount() > r.frame && r.predicate();
        case WaitKind::Async: return r.op && r.op->isDone();
        default: return false;
    }
}

void Prune() {
    auto& list = S().routines;
    for (auto it = list.begin(); it != list.end();) {
        auto& r = **it;
        if (!r.running && (r.finished || r.cancelled)) it = list.erase(it);
        else ++it;
    }
}

template <class Pick>
void ResumeWhere(Pick pick) {
    // Routines started while we walk join the list's end and wait for their own moment.
    auto& list = S().routines;
    // Collected first, then stepped, so a routine that starts others does not alter the walk.
    // Erasing waits for Prune after the loop, which keeps these pointers usable.
    std::vector<RoutineState*> due;
    for (auto& r : list)
        if (!r->running && !r->cancelled && !r->finished && pick(*r)) due.push_back(r.get());
    for (RoutineState* r : due) {
        // A routine stepped earlier in this pass may have stopped this one.
        if (r->cancelled || r->finished) continue;
        auto owner = r->owner.lock();
        if (!owner || owner->destroyed()) {
            r->cancelled = true;
            continue;
        }
        Step(*r);
    }
    Prune();
}

RoutineState& StateOf(Routine::Handle h) { return *h.promise().state; }

}  // namespace

// Does not resume the inner routine itself: it only pushes it, and Step sees the deeper stack and
// runs it. Release hands the frame to the state, so the awaited Routine object no longer destroys
// it.
void Routine::await_suspend(Handle outer) {
    RoutineState& r = StateOf(outer);
    Handle inner = Release();
    inner.promise().state = &r;
    r.stack.push_back(inner);
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    auto& r = StateOf(h);
    r.SetWait(WaitKind::Scaled);
    r.until = Time::time() + seconds;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    auto& r = StateOf(h);
    r.SetWait(WaitKind::Real);
    r.until = Time::unscaledTime() + seconds;
}
void NextFrame::await_suspend(Routine::Handle h) const { StateOf(h).SetWait(WaitKind::NextFrame); }
void EndOfFrame::await_suspend(Routine::Handle h) const { StateOf(h).SetWait(WaitKind::EndOfFrame); }
void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& r = StateOf(h);
    r.SetWait(WaitKind::Until);
    r.predicate = predicate;
}
bool AwaitAsync::await_ready() const noexcept { return !op || op->isDone(); }
void AwaitAsync::await_suspend(Routine::Handle h) const {
    auto& r = StateOf(h);
    r.SetWait(WaitKind::Async);
    r.op = op;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    // On refusal the body has not run at all, as routines start suspended, and the parameter's
    // destructor frees the frame.
    if (owner.destroyed() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the object \"" + owner.gameObject().name() +
                     "\" is inactive");
        return {};
    }
    auto state = std::make_unique<RoutineState>();
    state->id = S().nextId++;
    state->owner = owner.weak_from_this();
    Routine::Handle h = routine.Release();
    // Must be set before the first step, since the awaiters find their state through the promise.
    h.promise().state = state.get();
    state->stack.push_back(h);
    RoutineState& r = *state;
    // Listed before it is stepped, so that StopAll called from the routine's own body finds it.
    S().routines.push_back(std::move(state));
    int id = r.id;
    Step(r);
    return RoutineHandle{id};
}

// Only marks, so a routine can stop itself: its body goes on to its next suspension, where Step
// leaves it.
void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& r : S().routines)
        if (r->id == handle.id) r->cancelled = true;
}

void RoutineScheduler::StopAll(Component& owner) {
    for (auto& r : S().routines) {
        auto o = r->owner.lock();
        if (!o || o.get() == &owner) r->cancelled = true;
    }
}

void RoutineScheduler::ResumeDue() { ResumeWhere(Due); }

void RoutineScheduler::ResumeEndOfFrame() {
    ResumeWhere([](const RoutineState& r) { return r.wait == WaitKind::EndOfFrame; });
}

void RoutineScheduler::Invoke(Component& owner, std::string_view operation, double delay) {
    S().invokes.push_back(Invocation{owner.weak_from_this(), std::string(operation), Time::time() + delay});
}

void RoutineScheduler::CancelInvokes(Component& owner) {
    auto& v = S().invokes;
    // An entry whose owner has expired locks to null and does not match; RunDueInvokes drops it
    // when it falls due.
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& i) { return i.owner.lock().get() == &owner; }), v.end());
}

bool RoutineScheduler::IsInvoking(const Component& owner, std::string_view operation) {
    for (auto& i : S().invokes)
        if (i.owner.lock().get() == &owner && i.operation == operation) return true;
    return false;
}

void RoutineScheduler::RunDueInvokes() {
    auto& v = S().invokes;
    std::vector<Invocation> due;
    for (auto it = v.begin(); it != v.end();) {
        if (Time::time() + 1e-6 >= it->due) {
            // Due calls leave the list before any runs, so an operation may call Invoke or
            // CancelInvokes. A repeat invoked with zero delay waits for the next RunDueInvokes,
            // and cancelling does not reach calls already taken out.
            due.push_back(std::move(*it));
            it = v.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& i : due) {
        auto owner = i.owner.lock();
        if (!owner || owner->destroyed()) continue;
        Engine::SafeCall(owner.get(), i.operation, [&] {
            if (!owner->Call(i.operation))
                Log::Warning("Trying to Invoke method: " + owner->typeName() + "." + i.operation + " couldn't be called.");
        });
    }
}

// The id counter is kept, so a handle from before the reset does not match a routine started after
// it.
void RoutineScheduler::Reset() {
    S().routines.clear();
    S().invokes.clear();
}

size_t RoutineScheduler::runningCount() { return S().routines.size(); }

}  // namespace md
