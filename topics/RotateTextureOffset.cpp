/*
 * Derives the offset from total time instead of adding to it, so uneven frames cause no drift. At
 * the default speed it is 2.5 after 25 s; changing scrollSpeed mid-run makes the texture jump.
 */
#include "topics/RotateTextureOffset.h"

#include "platform/engine/reflect.h"

using namespace platform;

void RotateTextureOffset::Start() { rend = GetComponent<Renderer>(); }

void RotateTextureOffset::Update() {
    Material* material = rend ? rend->material() : nullptr;
    if (material) material->SetTextureOffset("_BaseMap", {Time::time() * scrollSpeed, 0});
}

REFLECT(RotateTextureOffset) {
    reflect<RotateTextureOffset>("RotateTextureOffset")
        .base<Behaviour>()
        .field("rend", &RotateTextureOffset::rend, Access::Private)
        .field("scrollSpeed", &RotateTextureOffset::scrollSpeed);
}
