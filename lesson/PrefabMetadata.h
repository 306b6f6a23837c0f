#pragma once
// The descriptor on the root object of every model template: the lesson player reaches the template's state
// machine, audio sources, legend labels, stored placement and play listeners through it.
#include "lesson/TransformData.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio.h"
#include "platform/engine/core.h"

/// Set by the template's content; nothing at run time fills these fields. At most one per object.
class PrefabMetadata : public platform::Behaviour {
public:
    platform::Ref<platform::Animator> animator;        // the template's main state machine
    platform::Ref<platform::AudioSource> sfx;          // sound effects; may be unset
    platform::Ref<platform::AudioSource> voice_over;   // narration
    platform::Ref<platform::Transform> legendsParent;  // root of the legend labels; may be unset
    platform::Ref<TransformData> transformData;        // stored placement, shared by every copy; must be set
    platform::EventList<> playEvents;                  // stored listeners here take over the play control

    /// The creation-time check: warns of a missing state machine, notes a missing legends root.
    void Awake() override;
};
