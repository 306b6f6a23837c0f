#pragma once
// The lesson player: copies a topic's model template into the scene, places it by its stored placement and
// binds the six lesson controls to it; the handlers drive the copy's state machine, narration, sound effects
// and legends. It keeps no playing or paused flag: that state lives in the state machine's enabled switch and
// in the two audio sources of the copy's descriptor.
#include "lesson/PrefabMetadata.h"
#include "platform/engine/core.h"
#include "platform/ui/button.h"

class VRSpawner : public platform::Behaviour {
public:
    platform::Ref<platform::Button> play;
    platform::Ref<platform::Button> legends;
    platform::Ref<platform::Button> pause;
    platform::Ref<platform::Button> voice;
    platform::Ref<platform::Button> restart;
    platform::Ref<platform::Button> sfx;

    /// Copies `prefab` at this object's world pose as a root of the scene, applies the copy's stored placement
    /// and adds one click listener to each set control (a warning for each unset one). A copy that is already
    /// live stays where it is, out of reach. A copy without a descriptor is left at this object's pose.
    void Spawn(platform::GameObject* prefab);
    /// Invokes the descriptor's playEvents when content stored listeners in it, else switches the state
    /// machine on; then plays the narration when it has a clip. The effects are left alone.
    void OnClickPlay();
    /// Back to the first pose, held (the state machine rebinds, applies its pose and is switched off); the
    /// narration and the effects stop.
    void OnClickRestart();
    /// Pauses playing effects and plays the narration, when the narration has a clip.
    void OnClickVoice();
    /// Pauses playing narration and plays the effects.
    void OnClickSFX();
    /// Inverts the state machine's enabled switch and pauses whatever audio plays; it never resumes audio.
    void OnClickPause();
    /// Shows the legend labels when they are hidden in the hierarchy, hides them otherwise.
    void OnClickLegends();
    /// Destroys the live copy (at the end of the frame) and removes this spawner's listeners from the controls.
    void OnPrefabDespawn();

private:
    REFLECT_PRIVATE(VRSpawner);
    template <auto Handler>
    void bind(platform::Button* control, const char* warning);
    template <auto Handler>
    void unbind(platform::Button* control);

    platform::Ref<PrefabMetadata> meta;            // descriptor of the live copy, from Spawn
    platform::Ref<platform::GameObject> instance;  // the live copy, from Spawn
};
