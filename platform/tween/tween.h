#pragma once
// Tweens: an object's world or local position (whole or one axis), its local scale, the alpha of a graphic or
// a canvas group, or a plain value, eased from its value at the start to a target over a time of scaled
// seconds. Started by the Tween functions, which answer a handle for the settings:
//
//     Tween::Scale(go, {1.2f, 1.2f, 1}, 0.5f).setEase(Ease::InOutCubic).setLoopPingPong();
//
// Keys. Every tween is keyed by one object: the game object it moves or scales, the game object of the graphic
// or canvas group it fades, or the owner given to a value tween (a component stands for its game object).
// Cancel, Pause and Resume act on every tween of one key; CancelAll on every tween.
//
// The pass (Phase::Tweens, after Update): every running tween advances by the frame delta, in the order they
// were started; a tween that reaches its end (within the engine's kTimeSlack, on elapsed time kept in double)
// is set to its target and leaves the library, in the frame its time is reached. Then the completions
// of the tweens that ended in this pass run, in start order. So every tween has advanced in this frame before
// any completion runs, and tweens due in the same frame all reach their targets.
// Inside a completion anything may be called, with these effects:
//   - tweens started now first advance in the next frame;
//   - cancelled tweens stop where they stand (they have advanced once in this pass); the completions of tweens
//     that already ended in this pass still run, since those tweens have ended;
//   - a value tween's update runs inside the pass: what it cancels or pauses there does not advance after it.
// A tween whose target (or owner) has been removed finishes quietly: it leaves without its completion.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

class Graphic;
class CanvasGroup;

/// Penner's ease curves.
enum class Ease : std::uint8_t { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, OutElastic };

/// The curve `ease` at x in [0, 1]: 0 at 0 and 1 at 1 for every curve (the elastic one overshoots between).
float EaseValue(Ease ease, float x);

/// One tween; reads as stale once it has ended or been cancelled.
struct TweenId {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
    friend bool operator==(TweenId, TweenId) = default;
};

class Tweener;

/// Settings of a started tween. Settings of a tween that has ended or was never started are ignored.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweener* owner, TweenId id) : owner_(owner), id_(id) {}

    /// The curve; Linear when not set.
    TweenHandle& setEase(Ease ease);
    /// Goes to the target and back again, `cycles` round trips (one leg each way), or without end when
    /// cycles <= 0. The way back runs the curve backwards in time.
    TweenHandle& setLoopPingPong(int cycles = 0);
    /// Runs from the start value to the target `count` times, or without end when count <= 0.
    TweenHandle& setRepeat(int count);
    /// Runs once after the last leg; never for a cancelled tween or one whose target vanished. With an owner,
    /// it is skipped once the owner has been removed.
    TweenHandle& setOnComplete(std::function<void()> onComplete, const Object* owner = nullptr);
    TweenId id() const { return id_; }

private:
    Tweener* owner_ = nullptr;
    TweenId id_;
};

/// Starting and stopping tweens on the current engine's tween library.
struct Tween {
    /// World position.
    static TweenHandle Move(GameObject* object, Vector3 to, float seconds);
    /// One axis of the world position; the other two are kept as they are in each frame.
    static TweenHandle MoveX(GameObject* object, float to, float seconds);
    static TweenHandle MoveY(GameObject* object, float to, float seconds);
    static TweenHandle MoveZ(GameObject* object, float to, float seconds);
    /// Local position, whole or one axis.
    static TweenHandle MoveLocal(GameObject* object, Vector3 to, float seconds);
    static TweenHandle MoveLocalX(GameObject* object, float to, float seconds);
    static TweenHandle MoveLocalY(GameObject* object, float to, float seconds);
    static TweenHandle MoveLocalZ(GameObject* object, float to, float seconds);
    /// Local scale.
    static TweenHandle Scale(GameObject* object, Vector3 to, float seconds);
    /// The alpha of a graphic's colour (image, raw image, text) or of a canvas group; keyed by its game object.
    static TweenHandle Alpha(Graphic* graphic, float to, float seconds);
    static TweenHandle Alpha(CanvasGroup* group, float to, float seconds);
    /// A plain value handed to `onUpdate` in every frame it advances; keyed by `owner` (may be null: then only
    /// CancelAll and Cancel(id) reach it). The owner's removal ends it quietly.
    static TweenHandle Value(const Object* owner, float from, float to, float seconds,
                             std::function<void(float)> onUpdate);

    /// Cancels every tween keyed by `object` (a component stands for its game object).
    static void Cancel(const Object* object);
    static void Cancel(TweenId id);
    /// Cancels every tween of the application.
    static void CancelAll();
    /// Holds every tween keyed by `object` where it stands, until Resume.
    static void Pause(const Object* object);
    static void Resume(const Object* object);
    /// Whether a tween keyed by `object` is running (paused ones count).
    static bool IsTweening(const Object* object);
    /// The number of running tweens (paused ones count).
    static int Count();
};

/// The tween library of one engine (a service; reach it through Tween or Engine::service<Tweener>()).
class Tweener final : public Service {
public:
    Tweener();
    ~Tweener() override;
    void step(Phase phase) override;
    void shutdown() override;

    /// One pass over the running tweens with a frame delta of `dt` seconds (the Tweens phase calls it).
    void advance(float dt);

    enum class Kind : std::uint8_t { Move, MoveAxis, MoveLocal, MoveLocalAxis, Scale, GraphicAlpha, GroupAlpha, Value };
    /// Starts a tween of `target` keyed by `key`; `axis` (0 to 2) for the one-axis kinds.
    TweenId start(Kind kind, const Object* target, const Object* key, Vector3 from, Vector3 to, float seconds,
                  int axis = 0);

    void setEase(TweenId id, Ease ease);
    void setLoop(TweenId id, bool pingPong, int count);
    void setOnComplete(TweenId id, std::function<void()> onComplete, const Object* owner);
    void setOnUpdate(TweenId id, std::function<void(float)> onUpdate);

    void cancel(const Object* key);
    void cancel(TweenId id);
    void cancelAll();
    void setPaused(const Object* key, bool paused);
    bool isTweening(const Object* key) const;
    bool isRunning(TweenId id) const;
    int count() const { return live_; }

private:
    struct Record;
    struct Slot;
    struct Extra;
    struct Head {
        std::uint32_t generation = 0;
        std::int32_t first = -1;  // slot of the first tween of this key, or -1
    };

    Record* find(TweenId id);
    const Record* find(TweenId id) const;
    Head* head(Handle key);
    const Head* head(Handle key) const;
    void link(std::uint32_t slot, Handle key);
    void unlink(std::uint32_t slot);
    void kill(Record& r);
    void sweep();
    void finish(std::size_t index);
    void prefetch(const ObjectTable& table, std::size_t i, std::size_t n) const;
    static Handle keyOf(const Object* object);

    std::vector<Record> records_;  // running tweens in start order (dead ones until the next sweep)
    std::vector<Slot> slots_;      // by TweenId::slot; slot 0 is the null id
    std::vector<std::uint32_t> free_;
    std::vector<Head> heads_;  // by the key's handle index
    int live_ = 0;
    std::size_t dead_ = 0;
    bool passing_ = false;
    struct Due {
        std::function<void()> onComplete;
        bool hasOwner;
        Handle owner;
        Handle key;  // the log's context should the completion throw
    };
    std::vector<Due> due_;
};

}  // namespace platform
