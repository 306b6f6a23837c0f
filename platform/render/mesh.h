#pragma once
// Meshes: geometry that renderers and instanced draws refer to. Nothing is rasterised; the data is kept for
// reading back.
#include <vector>

#include "platform/engine/engine.h"
#include "platform/math/geometry.h"

namespace platform {

/// A mesh asset: vertices, and triangles as index triples into them, split into sub-meshes.
class Mesh : public NamedObject {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three indices per triangle
    int subMeshCount = 1;

    /// The box around the vertices in the mesh's own space; empty at the origin without vertices.
    Bounds bounds() const;
};

/// Holds the mesh that its object's mesh renderer draws.
class MeshFilter : public Component {
public:
    Ref<Mesh> sharedMesh;  // stored field "sharedMesh"
};

}  // namespace platform
