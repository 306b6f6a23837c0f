/*
 * Computes a mesh's bounding box from its vertices and registers the mesh types for reflection.
 */
#include "platform/render/mesh.h"

#include "platform/engine/reflect.h"

namespace platform {

Bounds Mesh::bounds() const {
    Bounds b;
    if (vertices.empty()) return b;
    // Seeded from the first vertex, not from zero, which would pull the origin into the box: x
    // values 2 and 5 span 2 to 5, not 0 to 5.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    b.SetMinMax(lo, hi);
    return b;
}

REFLECT(Mesh) {
    reflect<Mesh>("Mesh", "platform.Mesh")
        .base<Object>()
        .field("vertices", &Mesh::vertices)
        .field("triangles", &Mesh::triangles)
        .field("subMeshCount", &Mesh::subMeshCount);
}

REFLECT(MeshFilter) {
    reflect<MeshFilter>("MeshFilter", "platform.MeshFilter")
        .base<Component>()
        .field("sharedMesh", &MeshFilter::sharedMesh);
}

}  // namespace platform
