/*
 * Turns the earth's angle into a shader vector each frame, with the renderer looked up once in
 * Start.
 */
#include "topics/MoonSystem.h"

#include "platform/engine/reflect.h"

using namespace platform;

namespace {
constexpr double kSwapAbove = 0.99;  // compared in double: the float nearest 0.99 lies above it
}  // namespace

void MoonSystem::Start() { rend = GetComponent<Renderer>(); }

void MoonSystem::Update() {
    if (!earth) return;
    const float a = (earth->localEulerAngles().z * 0.5f) / 180.0f;
    Debug::Log(str(a));
    // An angle of 270 gives 0.75 and (-1, 0, 0.75, 0); 358 gives about 0.994 and takes the swapped
    // form, which begins above 356.4 degrees.
    const Vector4 v = (a < 1.0f && static_cast<double>(a) > kSwapAbove) ? Vector4(a, 0, -1, 0) : Vector4(-1, 0, a, 0);
    Material* material = rend ? rend->material() : nullptr;
    if (material) material->SetVector("Vector3_BB28AB1D", v);
}

REFLECT(MoonSystem) {
    reflect<MoonSystem>("MoonSystem")
        .base<Behaviour>()
        .field("rend", &MoonSystem::rend, Access::Private)
        .field("earth", &MoonSystem::earth);
}
