/*
 * Registers the two speeds with reflection under the names that content uses for them.
 */
#include "cameras/CommonCamera.h"

#include "platform/engine/reflect.h"

using namespace platform;

REFLECT(CommonCamera) {
    reflect<CommonCamera>("CommonCamera")
        .field("MoveSpeed", &CommonCamera::MoveSpeed)
        .field("LookSpeed", &CommonCamera::LookSpeed);
}
