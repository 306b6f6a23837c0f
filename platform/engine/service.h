#pragma once
// Per-frame services of the engine (tweens, animation, audio, input, ...), made on first use with
// Engine::service<T>().

namespace platform {

/// Points in the frame where services run.
/// Removal: at the end of a frame in which objects were destroyed, before they are removed (they still answer).
/// FrameEnd: last in every frame, after removals and a quit; per-frame edges end here.
enum class Phase { Physics, Tweens, Animation, Media, Render, Removal, FrameEnd };

/// A per-frame service of the engine.
class Service {
public:
    virtual ~Service() = default;
    /// Called at each phase of each frame, in the order the services were made.
    virtual void step(Phase phase) { (void)phase; }
    /// Called before the objects are removed when the engine shuts down.
    virtual void shutdown() {}
};

}  // namespace platform
