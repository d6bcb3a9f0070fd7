#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

// Work that fills in something already handed out: the pixels of a picture, the samples of a
// sound. A background worker does it in its turn; a thread that needs the result sooner calls
// Finish, which does the work on the spot when nobody has begun it, and waits for the thread
// doing it otherwise. The work runs exactly once, and everything it wrote is visible to a thread
// that has seen Done() or returned from Finish().
class LaterWork {
  public:
    explicit LaterWork(std::function<void()> work) : m_work(std::move(work)) {}
    LaterWork(const LaterWork&) = delete;
    LaterWork& operator=(const LaterWork&) = delete;

    void Finish();
    // Never waits.
    bool Done() const { return m_done.load(std::memory_order_acquire); }

    // What a stop point throws; the work it leaves is not done, and runs again for whoever
    // finishes it later.
    struct Stopped {};
    // Called now and then by a long work (a song, a picture's rows): on a background worker that
    // is being stopped (the game is quitting) it throws Stopped, so that quitting does not wait
    // for the whole work; anywhere else it does nothing.
    static void StopPoint();

  private:
    std::once_flag m_once;
    std::function<void()> m_work;
    std::atomic<bool> m_done{false};
};

// The work still to be done on a value handed out before it is made (an Image, an AudioClip).
// Declared as the value's first member, it lets the value's copies and moves be the defaults:
// copying or moving first finishes the source's work, so what is copied is whole, and the new
// value never carries the work along (it writes into the value it was made for). Assigning
// finishes both sides and leaves the target with no work.
class PendingWork {
  public:
    PendingWork() = default;
    PendingWork(const PendingWork& other) { other.Finish(); }
    PendingWork(PendingWork&& other) noexcept { other.Finish(); }
    PendingWork& operator=(const PendingWork& other) { return Settle(other); }
    PendingWork& operator=(PendingWork&& other) noexcept { return Settle(other); }
    ~PendingWork() = default;

    // The work that makes the value; only a value being made sets it.
    void Set(std::shared_ptr<LaterWork> work) { m_work = std::move(work); }
    // Null for a value made at once.
    const std::shared_ptr<LaterWork>& Work() const { return m_work; }
    // Never waits; any thread.
    bool Ready() const { return !m_work || m_work->Done(); }
    // Does the work here if nobody has begun it, or waits for the thread doing it.
    void Finish() const {
        if (m_work) m_work->Finish();
    }

  private:
    PendingWork& Settle(const PendingWork& other) {
        if (this == &other) return *this;
        other.Finish();
        Finish();
        m_work.reset();
        return *this;
    }

    std::shared_ptr<LaterWork> m_work;
};

// Runs works in the order given on threads of its own, while the caller goes on: the start-up
// makes the game's pictures and music this way, so the first frame waits for none of them. Each
// work goes through Finish, so one that a caller needs sooner is taken out of turn and not done
// twice. Without threads (the browser) every work is done on the calling thread before the
// constructor returns. The destructor lets the works already begun end and leaves the others to
// whoever needs them.
class BackgroundWork {
  public:
    BackgroundWork(std::vector<std::shared_ptr<LaterWork>> works, unsigned threads);
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // Returns once every work is done, doing on this thread those nobody has begun.
    void FinishAll();

  private:
    void Run();

    std::vector<std::shared_ptr<LaterWork>> m_works;
    std::atomic<size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

}  // namespace engine
