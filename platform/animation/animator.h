#pragma once
// Animation state machines: clips with events and key-framed curves, controller assets with parameters,
// states and transitions, and the Animator component that runs one controller on its object.
//
// An Animator is advanced by the AnimationService in the animation phase of each frame (after delayed calls,
// before LateUpdate) by the frame delta, while it is enabled and its object is active. Per advance:
//   1. the first transition whose conditions hold is taken (any-state transitions first, then those of the
//      current state, each in list order); its trigger parameters are consumed and the new state starts at 0;
//   2. the state's time advances by delta × speed × state speed; a looping clip wraps, a non-looping one holds
//      at its length;
//   3. the pose of the clip's curves at the new time is applied;
//   4. the events whose time was passed are sent, in time order, to every behaviour of the Animator's object
//      that registered the operation. An event at the start of a state fires on its first advance; every
//      event fires again on each loop.
// A disabled Animator freezes where it is and continues from there when enabled again; speed 0 holds it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

/// Argument an animation event passes with its operation.
enum class EventArg { None, String, Int, Float };

/// A call of an operation by name at a time of a clip.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start
    std::string operation;
    EventArg argument = EventArg::None;
    std::string stringValue;
    int intValue = 0;
    float floatValue = 0;

    Arg arg() const;
};

/// What a curve drives on its target.
enum class CurveProperty { LocalPosition, LocalEulerAngles, LocalScale, Active };

/// Content gives a curve's property by name ("LocalPosition", "LocalEulerAngles", "LocalScale", "Active") or by
/// its number (0 to 3); dumps write the number.
template <>
struct FieldTraits<CurveProperty> {
    static Json write(CurveProperty v);
    static void read(CurveProperty& v, const Json& j, ReadContext& ctx);
    static void copy(CurveProperty& d, const CurveProperty& s, const CopyContext&) { d = s; }
};

/// One key of a curve; Active keys read value.x (non-zero is active) and hold until the next key.
struct Keyframe {
    float time = 0;
    Vector3 value;
};

/// A key-framed property of the object at `path` below the Animator's object ("" is the object itself).
/// Values between keys are linear; before the first and after the last key they hold.
struct AnimationCurve {
    std::string path;
    CurveProperty property = CurveProperty::LocalPosition;
    std::vector<Keyframe> keys;  // by ascending time

    Vector3 evaluate(float time) const;
};

/// A clip: a length, a loop flag, events and curves. Clips are shared, read-only content.
class AnimationClip : public NamedObject {
public:
    float length = 1;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;  // any order; sent in time order
    std::vector<AnimationCurve> curves;
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

/// A parameter of a controller with its default value.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultBool = false;  // also the default of a trigger
    int defaultInt = 0;
    float defaultFloat = 0;
};

/// How a condition tests its parameter.
enum class ConditionMode {
    If,         // bool true, or trigger set
    IfNot,      // bool false
    Greater,    // float or int above threshold
    Less,       // float or int below threshold
    Equals,     // int equal to threshold
    NotEquals,  // int not equal to threshold
};

struct AnimatorCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

/// A state: a clip played at a speed. With `timeParameter` set, the float parameter of that name gives the
/// normalized time (0 to 1) instead of the clock.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1;
    std::string timeParameter;
};

/// A transition from the state named `from` ("" for any state) to the state `to`. It is taken when every
/// condition holds and, with `hasExitTime`, once the state's normalized time (counting loops, 1 at the end of
/// the first play) has reached `exitTime`. A transition with neither is taken at once. An any-state transition
/// leads into the current state again only with `canTransitionToSelf` (it restarts the state).
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    bool canTransitionToSelf = false;
};

/// A state machine asset: parameters, states, transitions and the entry state ("" for the first state).
class AnimatorController : public NamedObject {
public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string entryState;

    // Building in code (tests, samples); content fills the fields directly.
    AnimatorController& addBool(std::string name, bool value = false);
    AnimatorController& addInt(std::string name, int value = 0);
    AnimatorController& addFloat(std::string name, float value = 0);
    AnimatorController& addTrigger(std::string name);
    AnimatorController& addState(std::string name, AnimationClip* clip, float speed = 1);
    AnimatorController& addTransition(AnimatorTransition transition);

    /// Index of the state or parameter; -1 when there is none.
    int findState(std::string_view name) const;
    int findParameter(std::string_view name) const;
    /// The entry state's index; -1 without states.
    int entryIndex() const;
};

/// Runs a controller on its object. Registered as "Animator".
class Animator : public Behaviour {
public:
    Ref<AnimatorController> controller;  // stored field "controller"

    // Parameters by name; an unknown name or a parameter of another type logs a warning and is ignored
    // (getters answer false, 0). A trigger stays set until a transition consumes it or ResetTrigger.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// True when the controller has a parameter of this name.
    bool HasParameter(std::string_view name) const;

    /// Multiplies the clock of every state; 0 holds the state machine, negative values count as 0.
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }

    /// Back to the entry state at time 0 and the default parameter values; properties driven by curves get
    /// back the values they had when the Animator first bound them. The pose is applied by the next Update.
    void Rebind();
    /// Jumps to a state at a normalized time; its events from there fire on the next advance.
    void Play(std::string_view state, float normalizedTime = 0);

    using Behaviour::Update;
    /// Evaluates now with a time step of `deltaTime` seconds (scaled by speed); Update(0) applies the current
    /// pose and fires nothing. Works whether or not the Animator is enabled.
    void Update(float deltaTime);

    /// The current state's name; empty without a controller or states.
    std::string currentStateName() const;
    /// Time in the current state over its clip's length, counting loops.
    float normalizedTime() const;
    /// Seconds into the current clip (within the current loop).
    float stateTime() const { return static_cast<float>(time_); }

    /// The current value of a parameter: bools and triggers in b, ints in i, floats in f.
    struct Value {
        bool b = false;
        int i = 0;
        float f = 0;
    };
    /// The values of the controller's parameters, in its order; empty without a controller.
    const std::vector<Value>& parameterValues() const;

    void OnEnable() override;
    void OnDestroy() override;

private:
    struct Binding {
        Ref<GameObject> target;
        CurveProperty property;
        Vector3 value;
    };
    bool ensureBound() const;
    void bind();
    Value* param(std::string_view name, AnimatorParameterType type, bool warn);
    const Value* param(std::string_view name, AnimatorParameterType type) const;
    const AnimatorState* state() const;
    bool conditionsHold(const AnimatorTransition& t) const;
    void takeTransitions();
    void enter(int state, double time);
    void applyPose();

    float speed_ = 1;
    Handle boundController_;
    std::vector<Value> values_;
    std::vector<Binding> defaults_;
    int state_ = -1;
    double time_ = 0;     // seconds within the current loop
    int loops_ = 0;       // completed loops of the current state
    bool fresh_ = true;   // the state's start has not been passed yet: events at its start time fire
    unsigned epoch_ = 0;  // bumped when the state is changed from outside an advance
    bool registered_ = false;
};

/// Advances every enabled Animator of active objects in the animation phase, in the order they were first
/// enabled.
class AnimationService : public Service {
public:
    void add(Animator* animator);
    void step(Phase phase) override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace platform
