/*
 * Each Update projects the anchors through cam and writes the results straight into the labels,
 * keeping no state between frames.
 */
#include "lesson/CalloutText.h"

#include <algorithm>

#include "platform/engine/reflect.h"

using namespace platform;

void CalloutText::Update() {
    Camera* view = cam.get();
    if (!view) return;
    // The shorter list sets the count: 3 anchors and 2 labels give pairs 0 and 1, so neither index
    // overruns.
    std::size_t pairs = std::min(feature.size(), cible.size());
    for (std::size_t i = 0; i < pairs; ++i) {
        Transform* anchor = feature[i].get();
        RectTransform* label = cible[i].get();
        if (anchor && label) label->setPosition(view->WorldToScreenPoint(anchor->position()));
    }
}

REFLECT(CalloutText) {
    reflect<CalloutText>("CalloutText")
        .base<Behaviour>()
        .field("cam", &CalloutText::cam)
        .field("cible", &CalloutText::cible)
        .field("feature", &CalloutText::feature);
}
