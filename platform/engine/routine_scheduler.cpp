/*
 * Owns coroutine frames and delayed calls and runs both from the engine's frame. start takes a
 * frame over and runs it to its first wait, beginWait records in the promise what it waits for,
 * and resume steps the entries that due accepts. Stopping only marks an entry dead; sweep destroys
 * it once depth_ is back at zero, so a routine can stop itself or start others while it runs.
 * Delayed calls follow the same mark-then-erase pattern, guarded by invokeDepth_.
 */
#include "platform/engine/routine_scheduler.h"

#include <utility>

#include "platform/engine/callback_guard.h"
#include "platform/engine/engine.h"

namespace platform {

// Destroys the frame held so far, then empties the source so that one Routine at a time owns a
// frame and no destructor destroys it twice.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace detail {
void beginWait(Routine::Handle h, WaitKind kind, double seconds) {
    Engine& engine = Engine::current();
    TimeState& t = engine.time();
    // An end-of-frame wait begun before the end of this frame resumes at it; one begun there, at the next.
    std::int64_t frame = engine.currentFrame();
    // If currentFrame() gives 10, 9 is stored, so the strict frameCount > wait.frame in due
    // already holds at the end of frame 10.
    if (kind == WaitKind::EndOfFrame && engine.inFrame() && !engine.inEndOfFrame()) --frame;
    h.promise().wait = WaitState{kind, t.time + seconds, frame};
}
}  // namespace detail

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
    for (auto& e : entries_)
        if (e->frame && !e->running) {
            e->frame.destroy();
            e->frame = {};
        }
    entries_.clear();
    delayed_.clear();
}

RoutineId RoutineScheduler::start(Behaviour& owner, Routine routine) {
    if (!routine) return {};
    auto entry = std::make_unique<Entry>();
    entry->frame = routine.release();
    entry->owner = owner.handle();
    entry->object = owner.gameObject()->handle();
    entry->id = RoutineId{nextId_++};
    // The entry lives on the heap, so this pointer survives a nested start that makes entries_
    // grow.
    Entry* raw = entry.get();
    entries_.push_back(std::move(entry));
    // Copied before the step, because a routine that ends in its first part is swept before the
    // return; the caller still gets its id.
    RoutineId id = raw->id;
    ++depth_;
    step(*raw);
    --depth_;
    if (depth_ == 0) sweep();
    return id;
}

void RoutineScheduler::step(Entry& e) {
    e.running = true;
    // Cleared first so that the wait just finished can't count again at the next suspension.
    e.frame.promise().wait = {};
    e.frame.resume();
    e.running = false;
    // A routine that threw has ended; its behaviour goes on.
    if (std::exception_ptr failure = std::exchange(e.frame.promise().failure, nullptr))
        guarded(objectTable().get(e.owner), "a routine", [&] { std::rethrow_exception(failure); });
    // Marked only; the callers still use the entry, so its frame waits for sweep.
    if (e.frame.done()) e.dead = true;
}

// Called from inside a routine, this takes effect when the outermost step or pass ends; otherwise
// the frame is destroyed at once. An unknown id changes nothing.
void RoutineScheduler::stop(RoutineId id) {
    for (auto& e : entries_)
        if (e->id == id) e->dead = true;
    if (depth_ == 0) sweep();
}

void RoutineScheduler::stopAll(const Behaviour& owner) {
    for (auto& e : entries_)
        if (e->owner == owner.handle()) e->dead = true;
    if (depth_ == 0) sweep();
}

void RoutineScheduler::stopObject(const GameObject& object) {
    for (auto& e : entries_)
        if (e->object == object.handle()) e->dead = true;
    if (depth_ == 0) sweep();
}

// The frame test is strict, so even a wait of 0 seconds begun in frame 5 resumes in frame 6 at the
// earliest. kTimeSlack lets the clock fall short of the due time by that much.
bool RoutineScheduler::due(const WaitState& wait, WaitKind kind) const {
    const TimeState& t = Engine::current().time();
    switch (wait.kind) {
        case WaitKind::NextFrame:
            return kind == WaitKind::NextFrame && t.frameCount > wait.frame;
        case WaitKind::Seconds:
            return kind == WaitKind::NextFrame && t.frameCount > wait.frame && t.time + kTimeSlack >= wait.until;
        case WaitKind::EndOfFrame:
            return kind == WaitKind::EndOfFrame && t.frameCount > wait.frame;
        case WaitKind::None:
            return false;
    }
    return false;
}

void RoutineScheduler::resume(WaitKind kind) {
    ++depth_;
    // Fixed before the loop: routines started during the pass have already run their first part in
    // start. Indexing survives growth of the list, and depth_ keeps sweep from moving entries.
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead || e.running || !due(e.frame.promise().wait, kind)) continue;
        step(e);
    }
    --depth_;
    if (depth_ == 0) sweep();
}

void RoutineScheduler::sweep() {
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
        if (!e->dead || e->running) return false;
        e->frame.destroy();
        return true;
    });
}

// Counts routines that haven't ended or been stopped, including those that are waiting.
std::size_t RoutineScheduler::running() const {
    std::size_t n = 0;
    for (const auto& e : entries_) n += e->dead ? 0 : 1;
    return n;
}

void RoutineScheduler::invoke(Behaviour& owner, std::string operation, float delay) {
    const TimeState& t = Engine::current().time();
    // The frame is kept with the due time so that a zero or negative delay still waits for a later
    // frame.
    delayed_.push_back(Delayed{owner.handle(), std::move(operation), t.time + delay, Engine::current().currentFrame()});
}

void RoutineScheduler::cancelInvoke(const Behaviour& owner, std::string_view operation) {
    // Marks instead of erasing, since runInvokes may be walking the list. An empty operation
    // matches all calls of the owner.
    for (Delayed& d : delayed_)
        if (d.owner == owner.handle() && (operation.empty() || d.operation == operation)) d.dead = true;
}

bool RoutineScheduler::isInvoking(const Behaviour& owner, std::string_view operation) const {
    for (const Delayed& d : delayed_)
        if (!d.dead && d.owner == owner.handle() && (operation.empty() || d.operation == operation)) return true;
    return false;
}

void RoutineScheduler::runInvokes() {
    const TimeState& t = Engine::current().time();
    ++invokeDepth_;
    // The size is read anew each round because a call may append; what it appends carries the
    // current frame and is passed over.
    for (std::size_t i = 0; i < delayed_.size(); ++i) {
        if (delayed_[i].dead || t.frameCount <= delayed_[i].frame || t.time + kTimeSlack < delayed_[i].due) continue;
        // Marked before the call, so a nested runInvokes can't run it again and isInvoking no
        // longer reports it.
        delayed_[i].dead = true;
        Object* owner = objectTable().get(delayed_[i].owner);
        std::string operation = delayed_[i].operation;  // the list may grow while the call runs
        if (owner && !callByName(owner, operation))
            Debug::LogError(cat("Invoke: ", owner->type().shortName, " has no operation ", operation), owner);
    }
    // Only the outermost run erases, as indices of outer loops must stay valid. Calls whose owner
    // is gone are dropped too, even if not yet due.
    if (--invokeDepth_ == 0)
        std::erase_if(delayed_, [](const Delayed& d) { return d.dead || !objectTable().get(d.owner); });
}

}  // namespace platform
