/*
 * Turns a button release into a ray and a hit into a placed copy, leaving at the first step that
 * yields nothing.
 */
#include "samples/Shoot.h"

#include "platform/engine/reflect.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

using namespace platform;

void Shoot::Update() {
    if (!Input::GetMouseButtonUp(0)) return;
    Camera* camera = Camera::main();
    // The camera is looked up on each release, so a change of main camera is followed, and the
    // error is logged per release, not per frame.
    if (!camera) {
        Debug::LogError("Shoot needs a main camera", this);
        return;
    }
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    RaycastHit hit;
    // `hit` is read only after a true result. The rotation takes the up axis onto the surface
    // normal, so a level floor leaves the copy unrotated.
    if (!Physics::Raycast(ray, hit, shootDistance)) return;
    // A fixed world offset, not one along the normal.
    Instantiate(bulletHole.get(), hit.point + Vector3(-0.02f, 0.02f, -0.03f),
                Quaternion::FromToRotation(Vector3::up(), hit.normal));
}

REFLECT(Shoot) {
    reflect<Shoot>("Shoot")
        .base<Behaviour>()
        .field("bulletHole", &Shoot::bulletHole)
        .field("shootDistance", &Shoot::shootDistance);
}
