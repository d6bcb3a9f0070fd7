#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for.
enum class WaitKind : uint8_t {
    None,
    NextFrame,
    Seconds,
    SecondsRealtime,
    EndOfFrame,
    FixedUpdate,
    Until,
};

struct WaitState {
    WaitKind kind = WaitKind::None;
    uint64_t frame = 0;  // frame (or physics step) from which the wait may end
    double until = 0.0;  // game or real time at which a timed wait ends
    bool (*predicate)(const void*) = nullptr;
    const void* predicateData = nullptr;
};

// A timed routine: a coroutine that a behaviour starts with StartCoroutine. Its first step runs
// inside StartCoroutine; each co_await of a wait below suspends it until the engine's frame loop
// reaches the matching point.
class Routine {
  public:
    struct promise_type {
        WaitState wait;
        uint32_t slot = 0;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        // Frames come from a recycling pool, so restarting routines in play allocates nothing.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    Handle Release() { return std::exchange(m_handle, {}); }

  private:
    Handle m_handle;
};

// Identifies a running routine of one scheduler (its world's). Tests false once the routine has
// finished or was stopped, so "start unless the handle is set" means "start unless it runs". It
// is tested while its world lives, as the behaviours that hold handles live in that world.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    RoutineHandle(const RoutineScheduler* scheduler, uint32_t slot, uint32_t generation)
        : m_scheduler(scheduler), m_slot(slot), m_generation(generation) {}
    explicit operator bool() const;
    void Reset() { *this = RoutineHandle{}; }
    uint32_t Slot() const { return m_slot; }
    uint32_t Generation() const { return m_generation; }

  private:
    const RoutineScheduler* m_scheduler = nullptr;
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;
};

// The awaiters below record what the suspending routine waits for, relative to now; once it has
// suspended, its scheduler (the one resuming it) makes the wait absolute on its own clock.
namespace detail {
inline void Wait(Routine::Handle h, WaitState wait) {
    h.promise().wait = wait;
}
}  // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Wait(h, {WaitKind::NextFrame}); }
    void await_resume() const noexcept {}
};

// Seconds of game time: stretches with the time scale and never ends while it is 0.
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        WaitState w{WaitKind::Seconds};
        w.until = seconds;
        detail::Wait(h, w);
    }
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        WaitState w{WaitKind::SecondsRealtime};
        w.until = seconds;
        detail::Wait(h, w);
    }
    void await_resume() const noexcept {}
};

// Resumes after rendering, in the same frame.
struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Wait(h, {WaitKind::EndOfFrame}); }
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct WaitForFixedUpdate {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::Wait(h, {WaitKind::FixedUpdate}); }
    void await_resume() const noexcept {}
};

// Tested once per frame, from the next frame on. The predicate lives in the awaiter, which
// lives in the routine's frame while it waits, so waiting allocates nothing.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        WaitState w{WaitKind::Until};
        w.predicate = [](const void* data) {
            return static_cast<bool>((*static_cast<const Predicate*>(data))());
        };
        w.predicateData = &predicate;
        detail::Wait(h, w);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
