#pragma once
// The instanced helix: every frame a parallel job computes the matrices of many copies of a mesh on a turning
// helix around the world origin, and after all per-frame work the first 1023 of them are drawn in one
// instanced draw call.
#include <vector>

#include "platform/engine/core.h"
#include "platform/jobs/jobs.h"
#include "platform/render/graphics.h"

class JobRender : public platform::Behaviour {
public:
    /// The matrix of one copy of the helix, run by the scheduler for every index.
    struct RenderJob {
        float time = 0;                                     // read-only: time since start when scheduled
        platform::NativeArray<platform::Matrix4x4> output;  // write-only: the component's buffer, shared
        float scale = 0;                                    // read-only
        /// Writes output[i] only: index i / 100 radians along a helix of radius `scale` rising `scale` per radian.
        void Execute(int i) const;
        /// Execute for every index of [begin, end), eight at a time: how the scheduler runs a batch.
        void ExecuteRange(int begin, int end) const;
    };

    platform::Ref<platform::Mesh> mesh;
    /// Matrices computed every frame; the buffers take the value of the moment of enabling. At least 1023; more
    /// than kMaxComputeSize is an error (logged when enabling; nothing is computed or drawn).
    int computeSize = 100000;
    static constexpr int kMaxComputeSize = 1 << 20;
    /// Consecutive indices a worker takes at a time; positive.
    int batchSize = 100;
    /// Radius of the helix and its advance along z per radian.
    float scale = 3;
    platform::Ref<platform::Material> mat;

    void OnEnable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The drawn copy of the matrices, as of the last frame.
    const std::vector<platform::Matrix4x4>& computedMatrices() const { return matrices; }

private:
    platform::NativeArray<platform::Matrix4x4> output;
    platform::JobHandle handleCalculate;
    std::vector<platform::Matrix4x4> matrices;
};
