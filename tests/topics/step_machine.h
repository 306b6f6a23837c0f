#pragma once
// A topic's state machine as content builds it: an idle state and one step per bool "Start", whose clip sends
// Alert("Started") at its start and Alert("Ended") at its end; the trigger "Reset" goes back to idle.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/animation/animator.h"
#include "platform/engine/engine.h"

namespace testing_support {

inline platform::AnimationEvent alertAt(float time, std::string text, std::string operation = "Alert") {
    platform::AnimationEvent e;
    e.time = time;
    e.operation = std::move(operation);
    e.argument = platform::EventArg::String;
    e.stringValue = std::move(text);
    return e;
}

/// Idle -> Step while "Start" is true; any state -> Idle (again) on "Reset"; Step -> Idle at the end of the
/// step once "Start" is false.
inline platform::AnimatorController* stepController(platform::Engine& engine, float stepLength = 1) {
    using namespace platform;
    auto* idle = engine.createAsset<AnimationClip>("Idle");
    idle->loop = true;
    auto* step = engine.createAsset<AnimationClip>("Step");
    step->length = stepLength;
    step->events = {alertAt(0, "Started"), alertAt(stepLength, "Ended")};
    auto* c = engine.createAsset<AnimatorController>();
    c->addBool("Start").addBool("Reverse").addBool("return").addTrigger("Reset");
    c->addState("Idle", idle).addState("Step", step);
    AnimatorTransition go;
    go.from = "Idle";
    go.to = "Step";
    go.conditions = {{"Start", ConditionMode::If, 0}};
    AnimatorTransition reset;
    reset.to = "Idle";
    reset.conditions = {{"Reset", ConditionMode::If, 0}};
    reset.canTransitionToSelf = true;
    AnimatorTransition done;
    done.from = "Step";
    done.to = "Idle";
    done.conditions = {{"Start", ConditionMode::IfNot, 0}};
    done.hasExitTime = true;
    c->addTransition(go).addTransition(reset).addTransition(done);
    return c;
}

/// A field of a component as its reflection reads it (private run-time fields included).
inline platform::Json fieldOf(const platform::Object* o, std::string_view name) {
    const platform::FieldInfo* f = o->type().findField(name);
    if (f) return f->get(o);
    ADD_FAILURE() << "no field " << name << " on " << o->type().shortName;
    return {};
}

}  // namespace testing_support
