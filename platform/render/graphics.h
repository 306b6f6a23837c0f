#pragma once
// Immediate drawing: instanced mesh draws and debug lines, recorded per frame for tests and the player.
//
// Draws and lines requested during a frame belong to the frame in whose render phase they are recorded (those
// requested after it, by end-of-frame routines, to the next). After a frame, GraphicsService::draws() holds that
// frame's instanced draws and debugLines() the lines shown in it.
#include <span>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

enum class ShadowCastingMode { Off, On, TwoSided, ShadowsOnly };
enum class LightProbeUsage { Off, BlendProbes, UseProxyVolume, CustomProvided };

/// One instanced draw call as recorded: the mesh drawn at each matrix, drawn for every camera.
struct InstancedDraw {
    Ref<Mesh> mesh;
    int submeshIndex = 0;
    Ref<Material> material;
    std::vector<Matrix4x4> matrices;  // one copy per matrix, in the order given
    ShadowCastingMode castShadows = ShadowCastingMode::On;
    bool receiveShadows = true;
    int layer = 0;
    LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes;
};

/// A line between two world points, shown from the frame it was requested until `duration` seconds of scaled
/// time have passed (at least in that one frame).
struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    float duration = 0;
    bool depthTest = true;
    double requested = 0;  // time since start of the frame it was requested in
};

struct Graphics {
    /// The most copies one instanced draw call takes.
    static constexpr int kMaxInstances = 1023;
    /// Draws `mesh` with `material` at the first `count` matrices (all of them when count is -1). A missing mesh
    /// or material, a sub-mesh the mesh lacks, or a count outside [0, min(1023, matrices)] is an error: logged,
    /// nothing drawn.
    static void DrawMeshInstanced(Mesh* mesh, int submeshIndex, Material* material, std::span<const Matrix4x4> matrices,
                                  int count = -1, ShadowCastingMode castShadows = ShadowCastingMode::On,
                                  bool receiveShadows = true, int layer = 0,
                                  LightProbeUsage lightProbeUsage = LightProbeUsage::BlendProbes);
};

/// Debug drawing, a development aid shown only when GraphicsService::developmentBuild is on.
struct DebugDraw {
    static void Line(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0,
                     bool depthTest = true);
};

/// Records the instanced draws and debug lines of each frame in Phase::Render.
class GraphicsService : public Service {
public:
    /// Development build: debug lines are kept and shown. Off, requests for lines are dropped.
    bool developmentBuild = true;

    /// The instanced draws of the last rendered frame.
    const std::vector<InstancedDraw>& draws() const { return draws_; }
    /// The debug lines shown in the last rendered frame, oldest first.
    const std::vector<DebugLine>& debugLines() const { return lines_; }

    void step(Phase phase) override;

private:
    friend struct Graphics;
    friend struct DebugDraw;
    std::vector<InstancedDraw> pendingDraws_;
    std::vector<InstancedDraw> draws_;
    std::vector<DebugLine> pendingLines_;
    std::vector<DebugLine> lines_;
};

}  // namespace platform
