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
