#include "engine/threads/LaterWork.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "engine/threads/Threads.h"

namespace engine {

namespace {
// The stop flag of the background worker running on this thread; null on every other thread.
thread_local const std::atomic<bool>* t_stopping = nullptr;

// Ten steps of nice: a tenth of a normal thread's share of a busy processor.
constexpr int kLowNice = 10;

void LowerThisThread() {
#if defined(__linux__)
    // Linux keeps a nice value per thread; the process and its other threads keep theirs. A
    // refusal leaves the thread as it was, which costs only time.
    const id_t thread = static_cast<id_t>(::gettid());
    const int now = ::getpriority(PRIO_PROCESS, thread);
    if (now < kLowNice) (void)::setpriority(PRIO_PROCESS, thread, kLowNice);
#endif
}
}  // namespace

void LaterWork::StopPoint() {
    if (t_stopping && t_stopping->load(std::memory_order_relaxed)) throw Stopped{};
}

void LaterWork::Finish() {
    if (Done()) return;
    std::call_once(m_once, [this] {
        m_work();
        m_work = nullptr;  // what the work held (a painter's plan, a song) goes with it
        m_done.store(true, std::memory_order_release);
    });
}

BackgroundWork::BackgroundWork(std::vector<std::shared_ptr<LaterWork>> works, unsigned threads,
                               Priority priority)
    : m_works(std::move(works)) {
    if (!kHasThreads || threads == 0) {
        FinishAll();
        return;
    }
    for (unsigned t = 0; t < threads && t < m_works.size(); ++t)
        m_threads.emplace_back([this, priority] { Run(priority); });
}

BackgroundWork::~BackgroundWork() {
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : m_threads)
        thread.join();
}

void BackgroundWork::Run(Priority priority) {
    if (priority == Priority::Low) LowerThisThread();
    t_stopping = &m_stop;
    try {
        for (size_t i = m_next.fetch_add(1);
             i < m_works.size() && !m_stop.load(std::memory_order_relaxed); i = m_next.fetch_add(1))
            m_works[i]->Finish();
    } catch (const LaterWork::Stopped&) {
        // Left undone: call_once has not marked it, so whoever needs it later makes it whole.
    }
    t_stopping = nullptr;
}

void BackgroundWork::FinishAll() {
    for (const std::shared_ptr<LaterWork>& work : m_works)
        work->Finish();
}

}  // namespace engine
