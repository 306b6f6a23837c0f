#include "topics/animatedTexture.h"

#include <cstdint>

#include "platform/engine/reflect.h"

using namespace platform;

void animatedTexture::Update() {
    const int count = static_cast<int>(frames.size());
    if (count == 0) return;
    const int seconds = static_cast<int>(Time::time());
    // Signed 32-bit arithmetic that wraps rather than overflowing; a negative index (a negative rate, or a
    // product past the range) shows nothing new.
    const auto product =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(framesPerSecond) * static_cast<std::uint32_t>(seconds));
    const int k = product % count;
    if (k < 0) return;
    auto* renderer = GetComponent<Renderer>();
    Material* material = renderer ? renderer->material() : nullptr;
    if (material) material->setMainTexture(frames[static_cast<std::size_t>(k)]);
}

REFLECT(animatedTexture) {
    reflect<animatedTexture>("animatedTexture")
        .base<Behaviour>()
        .field("frames", &animatedTexture::frames)
        .field("framesPerSecond", &animatedTexture::framesPerSecond);
}
