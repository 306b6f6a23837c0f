/*
 * Copies a placement between this asset and a Transform in either direction. All values are local,
 * so they are relative to the target's parent, or to the world when it has none.
 */
#include "lesson/TransformData.h"

#include "platform/engine/reflect.h"

using namespace platform;

void TransformData::ApplyToTransform(Transform* target) {
    if (!target) return;
    target->setLocalPosition(position);
    target->setLocalEulerAngles(rotationEuler);
    target->setLocalScale(scale);
}

// Overwrites all three fields together. As the asset is shared, a capture from one object changes
// what later uses of ApplyToTransform set.
void TransformData::CaptureFromTransform(Transform* target) {
    if (!target) return;
    position = target->localPosition();
    rotationEuler = target->localEulerAngles();
    scale = target->localScale();
}

REFLECT(TransformData) {
    reflect<TransformData>("TransformData")
        .base<Object>()
        .attribute("menuName", "ScriptableObjects/TransformData")
        .attribute("fileName", "TransformData")
        .attribute("order", "1")
        .field("position", &TransformData::position)
        .field("rotationEuler", &TransformData::rotationEuler)
        .field("scale", &TransformData::scale)
        .op("ApplyToTransform", &TransformData::ApplyToTransform)
        .op("CaptureFromTransform", &TransformData::CaptureFromTransform);
}
