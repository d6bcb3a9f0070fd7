#include "engine/threads/LaterWork.h"

#include "engine/threads/Threads.h"

namespace engine {

namespace {
// The stop flag of the background worker running on this thread; null on every other thread.
thread_local const std::atomic<bool>* t_stopping = nullptr;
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

BackgroundWork::BackgroundWork(std::vector<std::shared_ptr<LaterWork>> works, unsigned threads)
    : m_works(std::move(works)) {
    if (!kHasThreads || threads == 0) {
        FinishAll();
        return;
    }
    for (unsigned t = 0; t < threads && t < m_works.size(); ++t)
        m_threads.emplace_back([this] { Run(); });
}

BackgroundWork::~BackgroundWork() {
    m_stop.store(true, std::memory_order_relaxed);
    for (std::thread& thread : m_threads)
        thread.join();
}

void BackgroundWork::Run() {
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
