#include "engine/threads/LaterWork.h"

#include "engine/threads/Threads.h"

namespace engine {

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
    for (size_t i = m_next.fetch_add(1);
         i < m_works.size() && !m_stop.load(std::memory_order_relaxed); i = m_next.fetch_add(1))
        m_works[i]->Finish();
}

void BackgroundWork::FinishAll() {
    for (const std::shared_ptr<LaterWork>& work : m_works)
        work->Finish();
}

}  // namespace engine
