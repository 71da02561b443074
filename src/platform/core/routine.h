#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

namespace Platform {

struct RoutineState;

/// Identifies a started routine; stays valid (and reads as not running) after it ends.
struct RoutineId {
    uint64_t value = 0;
    constexpr bool IsNull() const { return value == 0; }
    constexpr bool operator==(const RoutineId&) const = default;
};

/// The return type of a routine: a C++20 coroutine that a behaviour starts with
/// StartCoroutine. It runs at once up to its first co_await and then resumes once per frame at
/// most, at the point its wait names. It ends when its owner's object is switched off or
/// destroyed; a disabled behaviour keeps its routines.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// Hands the coroutine to the scheduler.
    Handle Release();

private:
    explicit Routine(Handle coroutine) : handle(coroutine) {}
    Handle handle;
};

enum class WaitKind {
    NextFrame,     // resumes in the routine pass of the next frame
    GameSeconds,   // game time from the end of this frame; stands still at time scale 0
    RealSeconds,   // unscaled time from the end of this frame
    Until,         // condition tested once per frame, from the next frame on
    EndOfFrame,    // after rendering, at the end of the frame
    FixedUpdate,   // after the next physics step and its contact dispatch
    OtherRoutine,  // until another routine has ended
};

/// Base of the awaitables below; records the wait on the suspended routine.
struct RoutineWait {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
    void Suspend(Routine::Handle coroutine, WaitKind kind, double seconds,
                 std::function<bool()> condition, RoutineId other) const;
};

/// co_await WaitForSeconds{t}: t seconds of game time (Time::GameTime, so t / timeScale real
/// seconds; it stands still at time scale 0). The count starts at the end of the current frame:
/// what is left of this frame and the time it takes do not count. The routine resumes in the
/// routine pass of the first frame by which t has passed, so never in this frame, even for t 0.
struct WaitForSeconds : RoutineWait {
    float seconds;
    explicit WaitForSeconds(float waitSeconds) : seconds(waitSeconds) {}
    void await_suspend(Routine::Handle coroutine) const {
        Suspend(coroutine, WaitKind::GameSeconds, seconds, {}, {});
    }
};

/// co_await WaitForSecondsRealtime{t}: t seconds of real time (Time::UnscaledTime, the frame
/// loop's clock, never the wall clock), whatever the time scale. Counted from the end of the
/// current frame and resumed like WaitForSeconds.
struct WaitForSecondsRealtime : RoutineWait {
    float seconds;
    explicit WaitForSecondsRealtime(float waitSeconds) : seconds(waitSeconds) {}
    void await_suspend(Routine::Handle coroutine) const {
        Suspend(coroutine, WaitKind::RealSeconds, seconds, {}, {});
    }
};

/// co_await WaitUntil{predicate}: tested once per frame, between Update and LateUpdate.
struct WaitUntil : RoutineWait {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    void await_suspend(Routine::Handle coroutine) const {
        Suspend(coroutine, WaitKind::Until, 0.0, predicate, {});
    }
};

/// co_await WaitWhile{predicate}: the opposite of WaitUntil.
struct WaitWhile : RoutineWait {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> condition) : predicate(std::move(condition)) {}
    void await_suspend(Routine::Handle coroutine) const {
        auto inverted = [condition = predicate] { return !condition(); };
        Suspend(coroutine, WaitKind::Until, 0.0, inverted, {});
    }
};

/// co_await NextFrame{}: one frame (the engine's "yield null").
struct NextFrame : RoutineWait {
    void await_suspend(Routine::Handle coroutine) const {
        Suspend(coroutine, WaitKind::NextFrame, 0.0, {}, {});
    }
};

/// co_await WaitForEndOfFrame{}: after rendering, at the end of this frame.
struct WaitForEndOfFrame : RoutineWait {
    void await_suspend(Routine::Handle coroutine) const {
        Suspend(coroutine, WaitKind::EndOfFrame, 0.0, {}, {});
    }
};

/// co_await WaitForFixedUpdate{}: after the next physics step; never ends while time is paused.
struct WaitForFixedUpdate : RoutineWait {
    void await_suspend(Routine::Handle coroutine) const {
        Suspend(coroutine, WaitKind::FixedUpdate, 0.0, {}, {});
    }
};

/// co_await WaitForRoutine{id}: until the routine `id` has ended (at once if it has).
struct WaitForRoutine : RoutineWait {
    RoutineId other;
    explicit WaitForRoutine(RoutineId routine) : other(routine) {}
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle coroutine) const {
        Suspend(coroutine, WaitKind::OtherRoutine, 0.0, {}, other);
    }
};

}  // namespace Platform
