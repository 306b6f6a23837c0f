#pragma once
// Placement of a game object: local position, rotation and scale relative to its parent, and the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/math/math.h"

namespace platform {

enum class Space { World, Self };

/// Every game object has exactly one transform, made with it.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vector3 p) {
        localPosition_ = p;
        invalidate();
    }
    Quaternion localRotation() const { return localRotation_; }
    void setLocalRotation(Quaternion q) { setRotationLocal(q.normalized()); }
    /// Degrees, each in [0, 360).
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vector3 degrees) { setRotationLocal(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void setLocalScale(Vector3 s) {
        localScale_ = s;
        invalidate();
    }

    /// World placement, composed through the parents. Each world value is kept until the transform or one of its
    /// parents changes, so asking again costs no recomposition; it is always the value a fresh composition gives.
    Vector3 position() const { return parent_ ? parentWorld().MultiplyPoint3x4(localPosition_) : localPosition_; }
    void setPosition(Vector3 world) { setLocalPosition(parent_ ? parentFromWorld().MultiplyPoint3x4(world) : world); }
    Quaternion rotation() const;
    void setRotation(Quaternion world);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vector3 degrees) { setRotation(Quaternion::Euler(degrees)); }
    /// World scale as the product of the local scales (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);
    /// Sets the local scale so that the world scale becomes `world` (exact without rotated parents).
    void setLossyScale(Vector3 world);

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    /// Turns by Euler angles (degrees) about the object's own axes (Self) or the world axes.
    void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space relativeTo = Space::Self);
    /// Turns about a world-space pivot: the position moves around it and the orientation turns alike.
    void RotateAround(Vector3 pivot, Vector3 axis, float degrees);
    void Translate(Vector3 delta, Space relativeTo = Space::Self);
    /// Points forward at `target` with up as close as possible to `worldUp`.
    void LookAt(Vector3 target, Vector3 worldUp = Vector3::up());

    Transform* parent() const { return parent_; }
    /// Starts fetching what a move or scale of this transform touches (for passes over many objects).
    void prefetchPlacement() const { __builtin_prefetch(&parent_, 1); }
    /// Where what placing a child of this transform reads of it starts, for a pass that fetches it ahead with
    /// prefetchForChild, perhaps after this transform has gone (fetching an address never faults).
    std::uintptr_t childReadsAt() const { return reinterpret_cast<std::uintptr_t>(&localToWorld_); }
    static void prefetchForChild(std::uintptr_t at) {
        __builtin_prefetch(reinterpret_cast<const void*>(at));       // localToWorld_
        __builtin_prefetch(reinterpret_cast<const void*>(at + 64));  // fromWorld_
    }
    /// Re-parents; with worldPositionStays the world placement is kept, otherwise the local one.
    /// A null parent makes the object a root of its scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(children().size()); }
    /// The child at `index`, or null outside [0, childCount).
    Transform* GetChild(int index) const;
    /// A child that leaves while the list is being walked leaves a null in its place until the next call (or,
    /// once holes are half the list, the rest move up, as an erase would).
    const std::vector<Transform*>& children() const {
        if (childHoles_) closeChildHoles();
        return children_;
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// A descendant by a path of child names separated by '/', or null.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

private:
    friend class GameObject;
    friend class Engine;
    friend GameObject* instantiate(const GameObject&, Transform*, bool, const Vector3*, const Quaternion*);
    // World values kept between changes, one bit each. A transform keeps values only while its parent keeps some
    // (they are made from the parent's), so a change clears its subtree and stops at transforms that keep nothing.
    // The last two bits say that the parent's kept matrices were there when this transform last read them: they
    // stay while the parent keeps them, so reading them again needs no look at the parent's own bits, and a
    // change of this transform's own values keeps them. Whoever sets parent_ directly calls parentChanged().
    enum Cached : unsigned char {
        kMatrix = 1,
        kInverse = 2,
        kRotation = 4,
        kScale = 8,
        kFromWorld = 16,
        kOwn = 31,
        kParentMatrix = 32,
        kParentFromWorld = 64,
    };
    void setRotationLocal(Quaternion q) {
        localRotation_ = q;
        invalidate();
    }
    /// Drops the world values of this transform and of everything below it.
    void invalidate() const {
        if (cached_ & kOwn) invalidateTree();
    }
    void invalidateTree() const;
    /// Drops everything kept, the parent's bits too: the parent changed, or dropped its values.
    void parentChanged() const {
        cached_ &= kOwn;
        invalidate();
    }
    const Matrix4x4& parentWorld() const {
        return (cached_ & kParentMatrix) ? parent_->localToWorld_ : readParentWorld();
    }
    const Matrix4x4& parentFromWorld() const {
        return (cached_ & kParentFromWorld) ? parent_->fromWorld_ : readParentFromWorld();
    }
    const Matrix4x4& readParentWorld() const;
    const Matrix4x4& readParentFromWorld() const;
    // A leaving child leaves a hole, closed on the next read of the list or once holes are half of it, so that
    // removing many children one by one costs each a constant share.
    void addChild(Transform* child);
    void removeChild(Transform* child);
    void closeChildHoles() const;
    // The kept world values, computed when missing; unlike the public accessors they keep a root's values too, so
    // that a change of the root reaches the children that used them.
    const Matrix4x4& world() const { return (cached_ & kMatrix) ? localToWorld_ : composeWorld(); }
    const Matrix4x4& composeWorld() const;
    Quaternion worldRotation() const;
    Vector3 worldScale() const;
    /// The map from world space into this transform's space (what setPosition of a child applies).
    const Matrix4x4& fromWorld() const { return (cached_ & kFromWorld) ? fromWorld_ : composeFromWorld(); }
    const Matrix4x4& composeFromWorld() const;

    // Laid out for the hot paths: what a move or scale of the object reads and writes shares one cache line; the
    // kept matrices that its children read follow in the next two.
    Quaternion localRotation_;
    mutable std::vector<Transform*> children_;
    std::uint32_t childSlot_ = 0;  // where it was last seen among its parent's children, a hint for removal
    mutable std::uint32_t childHoles_ = 0;
    alignas(64) Transform* parent_ = nullptr;
    Vector3 localPosition_;
    Vector3 localScale_ = Vector3::one();
    mutable unsigned char cached_ = 0;
    alignas(64) mutable Matrix4x4 localToWorld_;
    mutable Matrix4x4 fromWorld_;
    mutable Quaternion rotation_;
    mutable Vector3 lossyScale_;
    mutable Matrix4x4 worldToLocal_;
};

}  // namespace platform
