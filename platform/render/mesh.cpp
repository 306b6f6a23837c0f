#include "platform/render/mesh.h"

namespace platform {

REFLECT(Mesh) {
    reflect<Mesh>("Mesh", "platform.Mesh")
        .base<Object>()
        .field("vertices", &Mesh::vertices)
        .field("triangles", &Mesh::triangles)
        .field("subMeshCount", &Mesh::subMeshCount);
}

}  // namespace platform
