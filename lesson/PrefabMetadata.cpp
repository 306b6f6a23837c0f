/*
 * Checks a template's references when its object is created and registers the descriptor's fields
 * with their inspector labels. The check only reports and repairs nothing, so code reading the
 * descriptor still has to test each reference.
 */
#include "lesson/PrefabMetadata.h"

#include "platform/engine/reflect.h"

using namespace platform;

void PrefabMetadata::Awake() {
    if (!animator) Debug::LogWarning(cat("[PrefabMetadata] Missing animator on ", name()), this);
    // Logged as plain information because a template without legends is valid. The two checks are
    // independent, so an object lacking both references gets two messages.
    if (!legendsParent)
        Debug::Log(cat("[PrefabMetadata] No legends parent on ", name(), " (this may be intentional)"), this);
}

// Authoring metadata: "header" is drawn above the field that opens a group, "group" names the group of every
// shown field, and the stored placement is hidden from the inspector.
REFLECT(PrefabMetadata) {
    // Each fieldAttribute belongs to the field registered just before it, so a field must move
    // together with its attributes. voice_over has a group but no header because sfx already opens
    // Audio.
    reflect<PrefabMetadata>("PrefabMetadata")
        .base<Behaviour>()
        .field("animator", &PrefabMetadata::animator)
        .fieldAttribute("header", "Core Components")
        .fieldAttribute("group", "Core Components")
        .fieldAttribute("tooltip", "Main animator for this prefab (auto-detected)")
        .field("sfx", &PrefabMetadata::sfx)
        .fieldAttribute("header", "Audio")
        .fieldAttribute("group", "Audio")
        .fieldAttribute("tooltip", "Primary SFX source (can be null)")
        .field("voice_over", &PrefabMetadata::voice_over)
        .fieldAttribute("group", "Audio")
        .field("legendsParent", &PrefabMetadata::legendsParent)
        .fieldAttribute("header", "Special References")
        .fieldAttribute("group", "Special References")
        .fieldAttribute("tooltip", "Legend parent object (auto-detected if contains 'legend' in name)")
        .field("transformData", &PrefabMetadata::transformData)
        .fieldAttribute("hidden", "true")
        .field("playEvents", &PrefabMetadata::playEvents)
        .fieldAttribute("header", "Custom Events play")
        .fieldAttribute("group", "Custom Events play");
}
