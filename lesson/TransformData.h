#pragma once
// The stored placement of a model template, an authored data asset shared by every copy of the template.
#include "platform/engine/core.h"

/// Local position, Euler angles (degrees) and scale that Spawn applies to a template's copy. The running
/// system only reads it; CaptureFromTransform serves authoring.
class TransformData : public platform::NamedObject {
public:
    platform::Vector3 position{0, 0, 0};
    platform::Vector3 rotationEuler{0, 0, 0};  // degrees
    platform::Vector3 scale{1, 1, 1};

    /// Sets the target's local position, then its local Euler angles, then its local scale. Null is ignored.
    void ApplyToTransform(platform::Transform* target);
    /// Reads the target's local position, local Euler angles and local scale into this asset. Null is ignored.
    void CaptureFromTransform(platform::Transform* target);
};
