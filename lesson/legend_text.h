#pragma once
// Legend toggles: a content-bound control shows or hides legend objects. Each object is flipped by its own
// active switch; ancestors are not considered, and the toggles keep no state of their own.
#include <vector>

#include "platform/engine/core.h"

/// Shows or hides one legend object.
class legend_text : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> Legend;

    /// Inverts Legend's own active switch; nothing when unset.
    void ShowLegend();
};

/// Shows or hides several legend objects, each by itself.
class legend_text_multiple : public platform::Behaviour {
public:
    std::vector<platform::Ref<platform::GameObject>> Legend;

    /// Inverts each entry's own active switch in list order, skipping unset entries; entries are not brought
    /// to a common state, and an object listed twice is flipped twice.
    void ShowLegend();
};
