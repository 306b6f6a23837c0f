#include "samples/JobRender.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "platform/engine/reflect.h"

using namespace platform;

namespace {

// The helix in 32-bit floats, eight indices at a time in vector registers (GCC vector extensions; with AVX2 when
// the processor has it). The results stay within a few float roundings of the double-precision AngleAxis and TRS:
// every input that the float formulas share with them (a, a + time, the angle in degrees) is computed by the same
// float operations, and the angle is reduced in whole turns of degrees, exactly, before it becomes radians.
// The helpers take and give vectors by reference: a 32-byte vector passed by value has another ABI with and
// without AVX, which clang refuses and GCC warns about in the default clone.
using F8 = float __attribute__((vector_size(32)));
using I8 = std::int32_t __attribute__((vector_size(32)));
constexpr int kLanes = 8;

// Beyond these the fast reductions lose accuracy: such lanes take the library's sin and cos instead.
constexpr float kMaxRadians = 8192.0f;
constexpr float kMaxDegrees = 1 << 22;

/// Round to nearest even, for |x| < 2^22.
[[gnu::always_inline]] inline void roundNearest(const F8& x, F8& rounded) {
    constexpr float kMagic = 12582912.0f;  // 1.5 * 2^23
    rounded = (x + kMagic) - kMagic;
}

/// sin and cos of x, |x| <= kMaxRadians: reduced by multiples of pi/2 in three parts (the first two products
/// are exact), then minimax polynomials on [-pi/4, pi/4].
[[gnu::always_inline]] inline void sinCos(const F8& x, F8& sine, F8& cosine) {
    F8 j;
    roundNearest(x * 0.63661977236758134f, j);
    const F8 y = ((x - j * 1.5703125f) - j * 4.837512969970703125e-4f) - j * 7.54978995489188216e-8f;
    const F8 z = y * y;
    const F8 s = ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f) * z * y + y;
    const F8 c =
        ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z - 0.5f * z + 1.0f;
    const I8 quadrant = __builtin_convertvector(j, I8) & 3;
    const I8 swap = (quadrant & 1) != 0;
    sine = swap ? c : s;
    cosine = swap ? s : c;
    sine = reinterpret_cast<F8>(reinterpret_cast<I8>(sine) ^ ((quadrant & 2) << 30));
    cosine = reinterpret_cast<F8>(reinterpret_cast<I8>(cosine) ^ (((quadrant + 1) & 2) << 30));
}

/// 1 / sqrt(x) for x > 0: the classic first guess and three Newton steps (about 1e-7 relative).
[[gnu::always_inline]] inline void inverseSqrt(const F8& x, F8& y) {
    y = reinterpret_cast<F8>(0x5f375a86 - (reinterpret_cast<I8>(x) >> 1));
    for (int step = 0; step < 3; ++step) y = y * (1.5f - 0.5f * x * y * y);  // 3e-2, 2e-3, 5e-6, then float
}

/// The matrices of indices first .. first + 7 into out[0, count).
__attribute__((target_clones("avx2", "default"))) void helixLanes(int first, int count, float time, float scale,
                                                                  Matrix4x4* out) {
    I8 index;
    for (int l = 0; l < kLanes; ++l) index[l] = first + l;
    const F8 i = __builtin_convertvector(index, F8);
    const F8 a = i / 100.0f;
    const F8 turn = a + time;
    const F8 degrees = time * 10 + i;
    F8 s, c;
    sinCos(turn, s, c);
    const F8 px = scale * s, py = scale * c, pz = a * scale;
    // The rotation: half the angle about the unit axis along p; a zero axis gives no rotation.
    F8 wholeTurns;
    roundNearest(degrees * (1.0f / 720.0f), wholeTurns);
    wholeTurns *= 720.0f;
    F8 sh, ch;
    sinCos((degrees - wholeTurns) * 0.0087266462599716478f, sh, ch);
    const F8 length2 = px * px + py * py + pz * pz;
    F8 inverseLength;
    inverseSqrt(length2, inverseLength);
    const F8 k = length2 > 0 ? inverseLength * sh : F8{};
    const F8 qx = px * k, qy = py * k, qz = pz * k, qw = ch;
    const F8 xx = qx * qx, yy = qy * qy, zz = qz * qz, xy = qx * qy, xz = qx * qz, yz = qy * qz;
    const F8 wx = qw * qx, wy = qw * qy, wz = qw * qz;
    const F8 m00 = 1 - 2 * (yy + zz), m01 = 2 * (xy + wz), m02 = 2 * (xz - wy);
    const F8 m10 = 2 * (xy - wz), m11 = 1 - 2 * (xx + zz), m12 = 2 * (yz + wx);
    const F8 m20 = 2 * (xz + wy), m21 = 2 * (yz - wx), m22 = 1 - 2 * (xx + yy);
    bool slow = false;
    for (int l = 0; l < kLanes; ++l)
        slow |= !(std::fabs(turn[l]) <= kMaxRadians) || !(std::fabs(degrees[l]) <= kMaxDegrees);
    for (int l = 0; l < count; ++l) {
        glm::mat4& m = out[l].m;
        m[0] = {m00[l], m01[l], m02[l], 0};
        m[1] = {m10[l], m11[l], m12[l], 0};
        m[2] = {m20[l], m21[l], m22[l], 0};
        m[3] = {px[l], py[l], pz[l], 1};
    }
    if (!slow) return;
    for (int l = 0; l < count; ++l) {
        const float al = a[l];
        const Vector3 p(scale * std::sin(al + time), scale * std::cos(al + time), al * scale);
        out[l] = Matrix4x4::TRS(p, Quaternion::AngleAxis(degrees[l], p), Vector3::one());
    }
}

}  // namespace

void JobRender::RenderJob::Execute(int i) const { ExecuteRange(i, i + 1); }

void JobRender::RenderJob::ExecuteRange(int begin, int end) const {
    if (begin >= end) return;
    std::span<Matrix4x4> out = output.Slice(begin, end - begin);
    for (int first = begin; first < end; first += kLanes)
        helixLanes(first, std::min(kLanes, end - first), time, scale, out.data() + (first - begin));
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
