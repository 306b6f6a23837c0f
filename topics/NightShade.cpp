/*
 * Logs first, so the shade is reported even without a renderer or material.
 */
#include "topics/NightShade.h"

using namespace platform;

void WriteNightShade(Renderer* renderer, float shade) {
    Debug::Log(str(shade));
    Material* material = renderer ? renderer->material() : nullptr;
    if (material) material->SetFloat("Vector1_4385052A", shade);
}
