/*
 * Fills a 128 x 128 texture pixel by pixel when the object starts and shows it as the main texture
 * of the renderer's material.
 */
#include "samples/Texturedraw.h"

#include "platform/engine/reflect.h"
#include "platform/render/render.h"

using namespace platform;

void Texturedraw::Start() {
    Texture2D* texture = Texture2D::Create(128, 128);
    auto* renderer = GetComponent<Renderer>();
    Material* material = renderer ? renderer->material() : nullptr;
    if (!material) {
        Debug::LogError("Texturedraw needs a renderer with a material on its object", this);
        return;
    }
    material->setMainTexture(texture);
    // Pixel (1, 2) has 1 & 2 = 0 and turns green; (3, 1) has 3 & 1 = 1 and turns red.
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) texture->SetPixel(x, y, (x & y) != 0 ? Color(1, 0, 0, 1) : Color(0, 1, 0, 1));
    texture->Apply();
    renderer->material()->setMainTexture(texture);
}

REFLECT(Texturedraw) { reflect<Texturedraw>("Texturedraw").base<Behaviour>(); }
