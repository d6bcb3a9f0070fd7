/*
 * Keeps suspended coroutines in a slot table and resumes each when its wait has come due, with
 * their frames cut from recycled memory. Start fills a slot and runs the first step through
 * Resume, which ends every step in one of two ways: Release frees the slot, or BeginWait fixes the
 * wait against the current clock. The three Run passes scan the table and resume what Ready
 * accepts, so SetClock has to be called before a pass for that pass to see new time. A step can
 * start or stop routines, so slots are looked up again by index after one has run.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/scene/Component.h"

namespace engine {

// ---- Coroutine frame pool -------------------------------------------------------------------

namespace {
constexpr std::size_t kGranule = 64;
constexpr std::size_t kClasses = 32;  // frames up to 2 KiB are recycled
// Frames are carved from blocks of this many, so a pool grows by one allocation per block, and
// the small classes (most routines) start with a block each: the first routines of a kind that
// start in play (a coin's fade, a block's entry) then allocate nothing.
constexpr std::size_t kFramesPerBlock = 64;
constexpr std::size_t kPreparedClasses = 8;  // up to 512 bytes

// Free frames form one linked list per size class, the link stored in the frame's own first word.
// Class n holds frames of n * 64 bytes; class 0 stays empty.
struct FramePool {
    std::array<void*, kClasses> heads{};
    std::array<std::size_t, kClasses> carved{};  // frames of each class, free or in use
    void* blocks = nullptr;                      // every block, linked through its first word

    FramePool() {
        for (std::size_t cls = 1; cls <= kPreparedClasses; ++cls)
            Grow(cls, kFramesPerBlock);
    }
    ~FramePool() {
        while (blocks) {
            void* next = *static_cast<void**>(blocks);
            ::operator delete(blocks);
            blocks = next;
        }
    }
    void Grow(std::size_t cls, std::size_t frames) {
        const std::size_t size = cls * kGranule;
        // The block's link takes the first granule.
        auto* block = static_cast<unsigned char*>(::operator new(kGranule + size * frames));
        *reinterpret_cast<void**>(block) = blocks;
        blocks = block;
        carved[cls] += frames;
        // Pushes from the last frame to the first, so the list hands them out in ascending address
        // order.
        for (std::size_t i = frames; i-- > 0;) {
            void* frame = block + kGranule + i * size;
            *static_cast<void**>(frame) = heads[cls];
            heads[cls] = frame;
        }
    }
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    // Rounds up to whole granules: 200 bytes gives (200 + 63) / 64 = 4, a 256-byte frame. Class 32
    // and above, meaning sizes over 1984 bytes, goes to the general heap.
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) return ::operator new(size);
    FramePool& pool = Pool();
    if (!pool.heads[cls]) pool.Grow(cls, kFramesPerBlock);
    void*& head = pool.heads[cls];
    void* p = head;
    head = *static_cast<void**>(p);
    return p;
}

void Routine::promise_type::operator delete(void* p, std::size_t size) noexcept {
    // Must compute the same class as operator new did for this size, or the frame would land on a
    // list of another size or in the wrong allocator.
    std::size_t cls = (size + kGranule - 1) / kGranule;
    if (cls >= kClasses) {
        ::operator delete(p);
        return;
    }
    void*& head = Pool().heads[cls];
    *static_cast<void**>(p) = head;
    head = p;
}

void ReserveRoutineFrames(std::size_t frames, std::size_t bytes) {
    FramePool& pool = Pool();
    const std::size_t last = std::min((bytes + kGranule - 1) / kGranule, kClasses - 1);
    // Only the shortfall is added: asking for 100 frames of a class that has already carved 64
    // grows it by 36.
    for (std::size_t cls = 1; cls <= last; ++cls)
        if (pool.carved[cls] < frames) pool.Grow(cls, frames - pool.carved[cls]);
}

// ---- Handles ------------------------------------------------------------------------------------

RoutineHandle::operator bool() const {
    return m_scheduler && m_scheduler->IsRunning(*this);
}

// ---- Scheduler ----------------------------------------------------------------------------------

namespace {
// Routines running at once before the slot list grows.
constexpr std::size_t kReservedSlots = 512;
}  // namespace

RoutineScheduler::RoutineScheduler() {
    m_slots.reserve(kReservedSlots);
    m_free.reserve(kReservedSlots);
}

RoutineScheduler::~RoutineScheduler() {
    for (Slot& slot : m_slots)
        if (slot.active && slot.handle) slot.handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<uint32_t>(m_slots.size());
        m_slots.push_back(Slot{});
        // The free list can then hold every slot index, so the push in Release does not allocate.
        if (m_free.capacity() < m_slots.capacity()) m_free.reserve(m_slots.capacity());
    }
    Slot& slot = m_slots[index];
    slot.handle = h;
    slot.owner = &owner;
    slot.active = true;
    slot.stopRequested = false;
    h.promise().slot = index;
    // Both counts go up before the first step, because a routine that ends in that step is
    // released inside Resume, which lowers them again.
    ++owner.m_routineCount;
    ++m_running;
    RoutineHandle handle{this, index, slot.generation};
    Resume(index);
    return IsRunning(handle) ? handle : RoutineHandle{};
}

bool RoutineScheduler::IsRunning(const RoutineHandle& handle) const {
    if (handle.Slot() == 0 || handle.Slot() >= m_slots.size()) return false;
    const Slot& slot = m_slots[handle.Slot()];
    // Release raises the generation, so a handle made at generation 1 tests false once the slot is
    // at 2, even with a new routine in it. A routine asked to stop counts as ended at once, though
    // its frame lives until it suspends.
    return slot.active && !slot.stopRequested && slot.generation == handle.Generation();
}

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    if (!IsRunning(handle)) return;
    Slot& slot = m_slots[handle.Slot()];
    // A routine that stops itself is destroyed once it has suspended, never from inside.
    if (slot.resuming)
        slot.stopRequested = true;
    else
        Release(handle.Slot());
}

void RoutineScheduler::StopAll(const Component& owner) {
    if (owner.m_routineCount == 0) return;
    for (uint32_t i = 1; i < m_slots.size(); ++i) {
        Slot& slot = m_slots[i];
        if (!slot.active || slot.owner != &owner || slot.stopRequested) continue;
        if (slot.resuming)
            slot.stopRequested = true;
        else
            Release(i);
    }
}

// Empties the slot and returns it to the free list before destroying the frame: destructors of the
// routine's locals may call back into the scheduler, and must find it consistent. The handle and
// owner are copied out first for the same reason.
void RoutineScheduler::Release(uint32_t index) {
    Slot& slot = m_slots[index];
    Routine::Handle h = slot.handle;
    Component* owner = slot.owner;
    slot.handle = {};
    slot.owner = nullptr;
    slot.active = false;
    slot.resuming = false;
    slot.stopRequested = false;
    ++slot.generation;
    m_free.push_back(index);
    --m_running;
    if (owner) --owner->m_routineCount;
    if (h) h.destroy();
}

void RoutineScheduler::Resume(uint32_t index) {
    Slot& slot = m_slots[index];
    slot.resuming = true;
    Routine::Handle h = slot.handle;
    // Clears the previous wait. A routine that suspends without recording a new one keeps kind
    // None, which Ready never accepts.
    h.promise().wait = WaitState{};
    h.resume();
    // The slot vector may have grown while the routine ran.
    Slot& after = m_slots[index];
    after.resuming = false;
    // A routine that stopped itself still runs on to its next suspension or its end before it is
    // released here.
    if (h.done() || after.stopRequested)
        Release(index);
    else
        BeginWait(h.promise().wait);
}

void RoutineScheduler::BeginWait(WaitState& wait) const {
    // The clock has not moved since the routine suspended: this is the moment it began to wait.
    switch (wait.kind) {
        case WaitKind::NextFrame:
        case WaitKind::Until:
            wait.frame = m_frame + 1;
            break;
        // A wait of 0.5 begun at game time 12.0 ends at 12.5. The frame bound makes even a wait of
        // zero last until the next frame.
        case WaitKind::Seconds:
            wait.frame = m_frame + 1;
            wait.until += m_gameTime;
            break;
        case WaitKind::SecondsRealtime:
            wait.frame = m_frame + 1;
            wait.until += m_realTime;
            break;
        case WaitKind::EndOfFrame:
            // Begun during frame 7's update, the wait ends in frame 7; begun inside the
            // end-of-frame pass it ends in frame 8, so a routine looping on this wait runs once
            // per frame.
            wait.frame = m_phase == Phase::EndOfFrame ? m_frame + 1 : m_frame;
            break;
        case WaitKind::FixedUpdate:
            // The step count is raised before RunFixed, so a wait begun while 4 steps are complete
            // ends after the fifth.
            wait.frame = m_fixedStep + 1;
            break;
        case WaitKind::None:
            break;
    }
}

void RoutineScheduler::SetClock(uint64_t frame, uint64_t fixedStep, double gameTime,
                                double realTime) {
    m_frame = frame;
    m_fixedStep = fixedStep;
    m_gameTime = gameTime;
    m_realTime = realTime;
}

bool RoutineScheduler::Ready(const WaitState& w, WaitKind phaseKind) const {
    switch (phaseKind) {
        case WaitKind::FixedUpdate:
            return w.kind == WaitKind::FixedUpdate && m_fixedStep >= w.frame;
        case WaitKind::EndOfFrame:
            return w.kind == WaitKind::EndOfFrame && m_frame >= w.frame;
        default:
            break;
    }
    // Tested before the predicate, so a condition is not evaluated in the frame its wait began.
    if (m_frame < w.frame) return false;
    switch (w.kind) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::Seconds:
            return m_gameTime >= w.until;
        case WaitKind::SecondsRealtime:
            return m_realTime >= w.until;
        case WaitKind::Until:
            return w.predicate(w.predicateData);
        default:
            return false;
    }
}

namespace {
// The count is taken before the pass, so slots appended during it are not visited. A freed slot
// reused further along is, and there the bound set by BeginWait holds the new routine back.
template <class F>
void ForEachActive(size_t count, F&& f) {
    for (uint32_t i = 1; i < count; ++i)
        f(i);
}
}  // namespace

void RoutineScheduler::RunFixed() {
    // Puts back the phase the caller had set, where the other two passes leave Other.
    Phase saved = m_phase;
    m_phase = Phase::Fixed;
    ForEachActive(m_slots.size(), [&](uint32_t i) {
        Slot& s = m_slots[i];
        if (s.active && !s.stopRequested && !s.resuming &&
            Ready(s.handle.promise().wait, WaitKind::FixedUpdate))
            Resume(i);
    });
    m_phase = saved;
}

void RoutineScheduler::RunFrame() {
    m_phase = Phase::Frame;
    ForEachActive(m_slots.size(), [&](uint32_t i) {
        Slot& s = m_slots[i];
        if (s.active && !s.stopRequested && !s.resuming &&
            Ready(s.handle.promise().wait, WaitKind::None))
            Resume(i);
    });
    m_phase = Phase::Other;
}

void RoutineScheduler::RunEndOfFrame() {
    m_phase = Phase::EndOfFrame;
    ForEachActive(m_slots.size(), [&](uint32_t i) {
        Slot& s = m_slots[i];
        if (s.active && !s.stopRequested && !s.resuming &&
            Ready(s.handle.promise().wait, WaitKind::EndOfFrame))
            Resume(i);
    });
    m_phase = Phase::Other;
}

}  // namespace engine
