/*
 * A shared helper inverts one object's active flag, and both components route ShowLegend through
 * it: one passes its single reference, the other walks its list. The registrations publish field
 * and operation by name, which is how content reaches them.
 */
#include "lesson/legend_text.h"

#include "platform/engine/reflect.h"

using namespace platform;

namespace {
void flip(GameObject* legend) {
    if (legend) legend->SetActive(!legend->activeSelf());
}
}  // namespace

void legend_text::ShowLegend() { flip(Legend); }

void legend_text_multiple::ShowLegend() {
    for (const Ref<GameObject>& entry : Legend) flip(entry);
}

REFLECT(legend_text) {
    reflect<legend_text>("legend_text")
        .base<Behaviour>()
        .field("Legend", &legend_text::Legend)
        .op("ShowLegend", &legend_text::ShowLegend);
}

REFLECT(legend_text_multiple) {
    reflect<legend_text_multiple>("legend_text_multiple")
        .base<Behaviour>()
        .field("Legend", &legend_text_multiple::Legend)
        .op("ShowLegend", &legend_text_multiple::ShowLegend);
}
