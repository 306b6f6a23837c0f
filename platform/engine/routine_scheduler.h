#pragma once
// Owns the frames of running routines and the pending delayed calls, keyed by their behaviour.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace platform {

class Behaviour;
class GameObject;

class RoutineScheduler {
public:
    ~RoutineScheduler();
    /// Takes the routine over and runs its first part now.
    RoutineId start(Behaviour& owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Behaviour& owner);
    /// Stops every routine of the object's behaviours (deactivation, destruction).
    void stopObject(const GameObject& object);
    /// Resumes the routines waiting for `kind` that are due (NextFrame covers Seconds too).
    void resume(WaitKind kind);
    std::size_t running() const;

    void invoke(Behaviour& owner, std::string operation, float delay);
    void cancelInvoke(const Behaviour& owner, std::string_view operation);
    bool isInvoking(const Behaviour& owner, std::string_view operation) const;
    /// Runs the delayed calls that are due.
    void runInvokes();
    void clear();

private:
    struct Entry {
        Routine::Handle frame;
        Handle owner;
        Handle object;
        RoutineId id;
        bool running = false;
        bool dead = false;
    };
    struct Delayed {
        Handle owner;
        std::string operation;
        double due;
        std::int64_t frame;
        bool dead = false;
    };
    bool due(const WaitState& wait, WaitKind kind) const;
    void step(Entry& entry);
    void sweep();
    std::vector<std::unique_ptr<Entry>> entries_;
    std::vector<Delayed> delayed_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;
    int invokeDepth_ = 0;
};

}  // namespace platform
