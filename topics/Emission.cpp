/*
 * Toggles a shader keyword and leaves the material's other values alone, so relighting needs no
 * stored colour.
 */
#include "topics/Emission.h"

using namespace platform;

void SetEmission(Renderer* renderer, bool on) {
    Material* material = renderer ? renderer->material() : nullptr;
    if (!material) return;
    if (on)
        material->EnableKeyword("_EMISSION");
    else
        material->DisableKeyword("_EMISSION");
}
