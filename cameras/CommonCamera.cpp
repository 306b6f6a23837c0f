#include "cameras/CommonCamera.h"

using namespace platform;

REFLECT(CommonCamera) {
    reflect<CommonCamera>("CommonCamera")
        .field("MoveSpeed", &CommonCamera::MoveSpeed)
        .field("LookSpeed", &CommonCamera::LookSpeed);
}
