/*
 * Queues instanced draws and debug lines as they are requested and publishes them once per frame.
 * The static request calls append to the pending lists of the engine's GraphicsService; its render
 * step then replaces the recorded draws, while lines stay until their duration runs out.
 */
#include "platform/render/graphics.h"

#include <algorithm>

namespace platform {

void Graphics::DrawMeshInstanced(Mesh* mesh, int submeshIndex, Material* material, std::span<const Matrix4x4> matrices,
                                 int count, ShadowCastingMode castShadows, bool receiveShadows, int layer,
                                 LightProbeUsage lightProbeUsage) {
    // Capped at 1024 so that the cast to int cannot overflow, yet still one over the limit: 2000
    // matrices with count -1 give 1024 and are refused below instead of being cut to 1023.
    const int given = static_cast<int>(std::min<std::size_t>(matrices.size(), kMaxInstances + 1));
    if (count == -1) count = given;
    if (!mesh || !material) {
        Debug::LogError("DrawMeshInstanced: the mesh and the material must be set");
        return;
    }
    if (submeshIndex < 0 || submeshIndex >= mesh->subMeshCount) {
        Debug::LogError(cat("DrawMeshInstanced: the mesh has no sub-mesh ", submeshIndex), mesh);
        return;
    }
    if (count < 0 || count > kMaxInstances || count > given) {
        Debug::LogError(cat("DrawMeshInstanced: the count must be in the range of 0 to ", kMaxInstances,
                            " and no more than the matrices given, not ", count));
        return;
    }
    InstancedDraw draw{mesh,        submeshIndex,   material, {matrices.begin(), matrices.begin() + count},
                       castShadows, receiveShadows, layer,    lightProbeUsage};
    Engine::current().service<GraphicsService>().pendingDraws_.push_back(std::move(draw));
}

void DebugDraw::Line(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    auto& service = Engine::current().service<GraphicsService>();
    if (!service.developmentBuild) return;
    service.pendingLines_.push_back(DebugLine{start, end, color, duration, depthTest, Time::timeAsDouble()});
}

void GraphicsService::step(Phase phase) {
    if (phase != Phase::Render) return;
    draws_.clear();
    draws_.swap(pendingDraws_);
    const double now = Time::timeAsDouble();
    // Old lines expire before new ones are appended, so a line of duration 0 still shows for one
    // frame: requested at 2.0, it is added in that frame's step and dropped in the next.
    std::erase_if(lines_, [&](const DebugLine& l) { return now >= l.requested + l.duration; });
    lines_.insert(lines_.end(), pendingLines_.begin(), pendingLines_.end());
    pendingLines_.clear();
}

}  // namespace platform
