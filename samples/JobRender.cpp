#include "samples/JobRender.h"

#include <algorithm>
#include <cmath>

using namespace platform;

void JobRender::RenderJob::Execute(int i) const {
    const float a = static_cast<float>(i) / 100.0f;
    const Vector3 p(scale * std::sin(a + time), scale * std::cos(a + time), a * scale);
    const Quaternion r = Quaternion::AngleAxis(time * 10 + static_cast<float>(i), p);
    output[i] = Matrix4x4::TRS(p, r, Vector3::one());
}

void JobRender::OnEnable() {
    if (computeSize > kMaxComputeSize) {
        // Content sets the size: refuse it rather than ask for more memory than the helix could use.
        Debug::LogError(cat("JobRender on \"", gameObject()->name(), "\": computeSize ", computeSize, " is more than ",
                            kMaxComputeSize, " matrices; nothing is computed"),
                        this);
        output = {};
        matrices.clear();
        return;
    }
    const int size = std::max(0, computeSize);
    output = NativeArray<Matrix4x4>(size, Allocator::Persistent, NativeArrayOptions::ClearMemory);
    matrices = std::vector<Matrix4x4>(static_cast<std::size_t>(size));
}

void JobRender::Update() {
    if (!output.IsCreated()) return;
    // A computeSize changed since enabling computes no more than the buffer holds; a batch is at least 1 index.
    const int length = std::clamp(computeSize, 0, output.Length());
    handleCalculate = ScheduleParallelFor(RenderJob{Time::time(), output, scale}, length, std::max(1, batchSize));
}

void JobRender::LateUpdate() {
    if (!output.IsCreated()) return;
    handleCalculate.Complete();
    output.CopyTo(matrices);
    const int count = std::min<int>(Graphics::kMaxInstances, static_cast<int>(matrices.size()));
    Graphics::DrawMeshInstanced(mesh.get(), 0, mat.get(), matrices, count, ShadowCastingMode::On, true, 0,
                                LightProbeUsage::BlendProbes);
}

void JobRender::OnDisable() {
    handleCalculate.Complete();
    if (output.IsCreated()) output.Dispose();
}

void JobRender::OnDestroy() {
    handleCalculate.Complete();
    if (output.IsCreated()) output.Dispose();
}

REFLECT(JobRender) {
    reflect<JobRender>("JobRender")
        .base<Behaviour>()
        .field("mesh", &JobRender::mesh)
        .field("computeSize", &JobRender::computeSize)
        .field("batchSize", &JobRender::batchSize)
        .field("scale", &JobRender::scale)
        .field("mat", &JobRender::mat);
}
