#pragma once
// The engine: the object table, scenes, the frame loop, time, the log, routines, delayed calls and the
// services (tweens, animation, audio, input, ...). One engine is current at a time; everything runs on the
// thread that steps it.
//
// One frame of frame time dt (Engine::step):
//   1. scenes whose asynchronous load has finished join (their objects awake and enable), then the
//      scene-loaded event is raised;
//   2. Start of every behaviour that has not started and is active and enabled (also of those made now), so
//      that a behaviour's Start comes before its first fixed step;
//   3. fixed steps: while the accumulator holds at least fixedDeltaTime (0.02 s), FixedUpdate of every active
//      enabled started behaviour, then the physics step (trigger enter, stay, exit); then Start of the
//      behaviours made during them;
//   4. Update;
//   5. tweens advance (their completions run here);
//   6. routines waiting for the next frame or for seconds resume; delayed calls that are due run;
//   7. animation state machines advance (clip events are delivered here); audio and video advance;
//   8. LateUpdate;
//   9. rendering records this frame's cameras, draws and debug lines;
//  10. routines waiting for the end of the frame resume;
//  11. destroyed objects are removed (services see Phase::Removal first; then OnDisable, OnDestroy, then every
//      reference to them reads unset); a quit
//      that was asked for runs OnApplicationQuit of every behaviour, then ends the run;
//  12. services see Phase::FrameEnd (the input's per-frame edges end).
// A destroyed game object gets OnDisable through its whole subtree first, then OnDestroy through it; each pass
// goes parents before their children, and on one object its behaviours in the order they were added.
// Per-frame moments visit only started, active and enabled behaviours, grouped by type in the order the
// types were first seen, and in each group in the order the behaviours became active and enabled. Every
// phase survives additions and removals made by the callbacks it runs.
//
// Time: deltaTime is dt x timeScale; time is the scaled time since start at the beginning of the frame, summed
// in double. Waits, delayed calls, tweens and video ends count a duration as reached within kTimeSlack (1e-6 s)
// of time kept without drift (never a long sum of 32-bit floats), so that 120 frames of 1/60 s reach 2 s and
// 50 frames of 0.02 s reach 1 s.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/callback_guard.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/service.h"
#include "platform/engine/time.h"
#include "platform/engine/type_of.h"

namespace platform {

/// Behaviours grouped by type, one table per per-frame moment.
class BehaviourLists {
public:
    /// The per-frame moments by table index, as a logged exception names them.
    static constexpr const char* kMomentNames[3] = {"FixedUpdate", "Update", "LateUpdate"};
    void add(Behaviour* b);
    void remove(Behaviour* b);
    /// Calls `call` on every listed behaviour of `moment`; behaviours removed meanwhile are skipped.
    template <class F>
    void run(int moment, F&& call);
    std::size_t count(int moment) const;

private:
    struct Group {
        const TypeInfo* type;
        std::vector<Behaviour*> items;
        std::size_t holes = 0;
    };
    Group& groupOf(int moment, const TypeInfo& type);
    static void compact(Group& g, int moment);
    void compact(int moment);
    static constexpr std::size_t kPrefetchAhead = 64;
    std::vector<Group> groups_[3];
    int running_[3] = {0, 0, 0};
};

/// A duration counts as reached within this much time (see the header comment).
inline constexpr double kTimeSlack = 1e-6;

/// A copy of time for the current frame.
struct TimeState {
    float deltaTime = 0;  // scaled duration of this frame
    float unscaledDeltaTime = 0;
    double time = 0;  // scaled time since start at the beginning of this frame
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    std::int64_t frameCount = 0;
    bool inFixedStep = false;
};

/// The application and device as the components see them.
struct ApplicationState {
    int targetFrameRate = -1;
    bool quitRequested = false;
    bool quitting = false;
    std::function<void(const std::string&)> openUrl;  // replaceable; the player prints the address
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine made last and not yet destroyed.
    static Engine& current();
    static bool exists();

    /// Runs one frame of `dt` seconds of unscaled time (see the header comment for the phases).
    void step(float dt);
    /// True once a quit has run OnApplicationQuit; further steps do nothing.
    bool ended() const { return ended_; }
    /// True while the end-of-frame routines resume (phase 10).
    bool inEndOfFrame() const { return inEndOfFrame_; }
    /// True while step() runs; between frames the driver acts before the next frame.
    bool inFrame() const { return inFrame_; }
    /// The frame a wait or delayed call begun now belongs to: the running one, or between frames the last one,
    /// so that the next frame already counts as a later one.
    std::int64_t currentFrame() const { return inFrame_ ? time_.frameCount : time_.frameCount - 1; }

    ObjectTable& objects() { return objects_; }
    SceneManager& scenes() { return scenes_; }
    TimeState& time() { return time_; }
    LogBook& log() { return log_; }
    ApplicationState& application() { return application_; }

    /// The service of type S, made on first use.
    template <class S>
    S& service();
    template <class S>
    S* findService() const;

    /// A data asset owned by the engine for the rest of the run.
    template <class T>
    T* createAsset(std::string name = {});
    Object* adoptAsset(std::unique_ptr<Object> asset);

private:
    friend class GameObject;
    friend class Behaviour;
    friend class SceneManager;
    friend struct EngineInternals;  // engine_internal.h
    friend void Destroy(Object*);
    BehaviourLists& behaviours() { return behaviours_; }
    class RoutineScheduler& routines() {
        return *routines_;
    }
    /// Templates (objects of no scene) live until the engine ends.
    void adoptTemplate(GameObject* root);
    /// Takes ownership of a new game object.
    void adopt(GameObject* go);
    /// Deletes an object and everything under it now, without moments (objects that never joined a scene).
    void discard(GameObject* go);
    void discardTree(GameObject* go);
    void destroyNow(GameObject* go);
    void destroyComponentNow(Component* c);
    void sweepDestroyed();
    void runQuit();
    void queueStart(Behaviour* b) { pendingStart_.push_back(b->handle()); }
    void runStarts();
    void runFixedSteps();

    ObjectTable objects_;  // first: destroyed last
    TimeState time_;
    LogBook log_;
    ApplicationState application_;
    BehaviourLists behaviours_;
    std::unique_ptr<class RoutineScheduler> routines_;
    std::vector<std::unique_ptr<Service>> services_;
    std::unordered_map<std::type_index, Service*> serviceByType_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<GameObject>> owned_;  // every game object, by handle index
    std::vector<GameObject*> templates_;
    std::vector<std::unique_ptr<Object>> assets_;
    std::vector<Handle> pendingStart_;
    std::vector<Handle> destroyQueue_;
    double fixedAccumulator_ = 0;
    bool ended_ = false;
    bool inEndOfFrame_ = false;
    bool inFrame_ = false;
    struct DelayedDestroy {
        Handle target;
        double due;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    friend void Destroy(Object*, float);
    Engine* previous_ = nullptr;
};

// ---- templates ----

template <class F>
void BehaviourLists::run(int moment, F&& call) {
    ++running_[moment];
    auto& groups = groups_[moment];
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t i = 0; i < groups[g].items.size(); ++i) {
            // A group's order is the order of enabling, not of memory: fetch far enough ahead that the
            // virtual call rarely waits. A small behaviour is one cache line (its vtable pointer and state), so
            // one line is enough. An entry removed during the pass is a hole: no address is formed.
            if (i + kPrefetchAhead < groups[g].items.size())
                if (const auto* ahead = groups[g].items[i + kPrefetchAhead]) __builtin_prefetch(ahead);
            Behaviour* b = groups[g].items[i];
            if (b) guarded(b, kMomentNames[moment], [&] { call(b); });
        }
    }
    if (--running_[moment] == 0) compact(moment);
}

template <class S>
S& Engine::service() {
    if (S* s = findService<S>()) return *s;
    auto owned = std::make_unique<S>();
    S* raw = owned.get();
    services_.push_back(std::move(owned));
    serviceByType_[std::type_index(typeid(S))] = raw;
    return *raw;
}

template <class S>
S* Engine::findService() const {
    auto it = serviceByType_.find(std::type_index(typeid(S)));
    return it == serviceByType_.end() ? nullptr : static_cast<S*>(it->second);
}

template <class T>
T* Engine::createAsset(std::string name) {
    std::unique_ptr<Object> made = typeOf<T>().create();
    if (!name.empty()) made->setName(std::move(name));
    return static_cast<T*>(adoptAsset(std::move(made)));
}

}  // namespace platform
