// SPDX-License-Identifier: MIT
#pragma once
// Timed routines as C++20 coroutines. A routine belongs to the component that started it and
// waits with co_await:
//   co_await WaitForSeconds(1.2f);          scaled time: stands still while the time scale is 0
//   co_await WaitForSecondsRealtime(0.5f);  real time
//   co_await NextFrame{};                   the next frame
//   co_await EndOfFrame{};                  after this frame is drawn
//   co_await WaitUntil([&]{ return ...; }); checked every frame
//   co_await someAsyncLoad;                 a std::shared_ptr<AsyncOperation>
//   co_await OtherRoutine();                runs another routine to its end

#include "engine/core/Coroutine.h"
#include <exception>
#include <functional>
#include <memory>

namespace md {

struct RoutineState;
class AsyncOperation;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    bool valid() const { return static_cast<bool>(h_); }
    Handle Release() {
        Handle h = h_;
        h_ = {};
        return h;
    }

    // co_await of a routine inside a routine: the inner one runs to its end first.
    bool await_ready() const noexcept { return !h_; }
    void await_suspend(Handle outer);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

// Identifies a started routine, for stopping it. Stays valid (and harmless) after the routine ended.
struct RoutineHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

struct WaitForSeconds {
    explicit WaitForSeconds(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct AwaitAsync {
    std::shared_ptr<AsyncOperation> op;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
inline AwaitAsync operator co_await(std::shared_ptr<AsyncOperation> op) { return AwaitAsync{std::move(op)}; }

}  // namespace md
