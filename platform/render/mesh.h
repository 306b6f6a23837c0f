#pragma once
// Meshes: geometry that renderers and instanced draws refer to. Nothing is rasterised; the data is kept for
// reading back.
#include <vector>

#include "platform/engine/engine.h"

namespace platform {

/// A mesh asset: vertices, and triangles as index triples into them, split into sub-meshes.
class Mesh : public Object {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three indices per triangle
    int subMeshCount = 1;
};

}  // namespace platform
