/*
 * Derives world placement from local values on demand and keeps each result under a bit in
 * cached_. Composing a value asks the parent for its own, so the chain up to the root is filled,
 * and a local change clears the bits down the subtree until it meets transforms that keep nothing.
 * Child lists use holes and slot hints to make removal cheap. SetParent ties it together: it moves
 * the transform between child or root lists, drops the kept values and may restore the world
 * placement.
 */
#include "platform/engine/transform.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/engine.h"
#include "platform/engine/holed_list.h"
#include "platform/engine/reflect.h"

namespace platform {

namespace {
// Divides per axis, with 0 for a zero divisor: (6, 4, 2) by (2, 0, 1) gives (3, 0, 2), never
// infinity.
Vector3 divide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

Transform::~Transform() = default;

void Transform::invalidateTree() const {
    cached_ = static_cast<unsigned char>(cached_ & ~kOwn);  // the parent's matrices are still what they were
    // Walks the raw list, so holes show up as null. A child with any bit set must be told, even if
    // it only holds the parent's bits, or it would go on reading a stale matrix.
    for (const Transform* c : children_)
        if (c && c->cached_) c->parentChanged();
}

void Transform::addChild(Transform* child) {
    child->childSlot_ = static_cast<std::uint32_t>(children_.size());
    children_.push_back(child);
}

void Transform::removeChild(Transform* child) {
    if (!detail::leaveHole(children_, child, child->childSlot_)) return;
    // With 4 slots, two holes may stay (4 > 4 fails) and the third closes them.
    if (++childHoles_ * 2 > children_.size()) closeChildHoles();
}

// Does its work even without holes, because SetSiblingIndex also uses it to renew the slots.
void Transform::closeChildHoles() const {
    detail::closeHoles(children_,
                       [](Transform& child, std::size_t slot) { child.childSlot_ = static_cast<std::uint32_t>(slot); });
    childHoles_ = 0;
}

// Needs a parent. The bit is set only after world() has filled the parent's matrix, as parentWorld
// then reads that matrix unchecked; it also makes the parent's next change reach this transform.
const Matrix4x4& Transform::readParentWorld() const {
    const Matrix4x4& m = parent_->world();
    cached_ |= kParentMatrix;
    return m;
}

const Matrix4x4& Transform::readParentFromWorld() const {
    const Matrix4x4& m = parent_->fromWorld();
    cached_ |= kParentFromWorld;
    return m;
}

const Matrix4x4& Transform::composeWorld() const {
    // prefetchForChild fetches fromWorld_ at 64 bytes past localToWorld_, so the two must stay
    // adjacent.
    assert(reinterpret_cast<const char*>(&fromWorld_) == reinterpret_cast<const char*>(&localToWorld_) + 64);
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    localToWorld_ = parent_ ? parentWorld() * local : local;
    cached_ |= kMatrix;
    return localToWorld_;
}

Quaternion Transform::worldRotation() const {
    if (!(cached_ & kRotation)) {
        rotation_ = parent_ ? parent_->worldRotation() * localRotation_ : localRotation_;
        cached_ |= kRotation;
    }
    return rotation_;
}

// Multiplies axis by axis: parent (2, 2, 2) and local (1, 3, 0.5) give (2, 6, 1).
Vector3 Transform::worldScale() const {
    if (!(cached_ & kScale)) {
        lossyScale_ = parent_ ? Vector3::Scale(parent_->worldScale(), localScale_) : localScale_;
        cached_ |= kScale;
    }
    return lossyScale_;
}

// World space into this transform's space: each level's placement undone by its own exact inverse (the
// rotation's transpose; a zero scale maps its axis to 0, so an interface item flattened to z scale 0 keeps
// finite x and y), composed from the root down like the kept matrix.
const Matrix4x4& Transform::composeFromWorld() const {
    // Applied right to left: take off the position, turn back, divide by the scale. For a root
    // without rotation at x 3 with scale 2, world x 7 becomes (7 - 3) / 2 = 2.
    const Matrix4x4 undo = Matrix4x4::Scale(divide(Vector3::one(), localScale_)) *
                           Matrix4x4::Rotate(localRotation_).transpose() * Matrix4x4::Translate(-localPosition_);
    // The parent's map acts first, bringing the point into the space where this level's placement
    // is defined.
    fromWorld_ = parent_ ? undo * parentFromWorld() : undo;
    cached_ |= kFromWorld;
    return fromWorld_;
}

// A root's world rotation is its local one, so nothing needs composing or keeping.
Quaternion Transform::rotation() const { return parent_ ? worldRotation() : localRotation_; }

// Taking the parent's rotation off the left leaves the local part. Normalizing keeps rounding from
// building up over repeated turns.
void Transform::setRotation(Quaternion world) {
    setRotationLocal((parent_ ? Quaternion::Inverse(parent_->worldRotation()) * world : world).normalized());
}

Vector3 Transform::lossyScale() const { return parent_ ? worldScale() : localScale_; }

// World 6 under a parent scale of 2 gives local 3; on an axis where the parent's scale is 0, local
// becomes 0.
void Transform::setLossyScale(Vector3 world) { setLocalScale(parent_ ? divide(world, parent_->worldScale()) : world); }

// Both setters convert through the parent alone, so neither disturbs the other's result.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    setPosition(p);
    setRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const { return world(); }

Matrix4x4 Transform::worldToLocalMatrix() const {
    if (!(cached_ & kInverse)) {
        // A general inverse of the whole matrix, kept apart from fromWorld_, which is built level
        // by level and treats zero scales its own way.
        worldToLocal_ = world().inverse();
        cached_ |= kInverse;
    }
    return worldToLocal_;
}

// Multiplying on the right turns about the object's own axes; on the left of the world rotation,
// about the world's.
void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    if (relativeTo == Space::Self)
        setRotationLocal((localRotation_ * q).normalized());
    else
        setRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        setRotationLocal((localRotation_ * Quaternion::AngleAxis(degrees, axis)).normalized());
    else
        setRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(Vector3 pivot, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Turns the offset from the pivot: pivot (1, 0, 0), position (3, 0, 0) and 180 degrees about y
    // give (-1, 0, 0).
    setPosition(pivot + q * (position() - pivot));
    setRotation(q * rotation());
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
    // A Self delta is rotated but not scaled, so its length stays in world units.
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::LookAt(Vector3 target, Vector3 worldUp) {
    setRotation(Quaternion::LookRotation(target - position(), worldUp));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? children()[static_cast<std::size_t>(index)] : nullptr;
}

// Starts at the transform itself, which therefore counts as its own child; SetParent relies on
// this to refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// Takes the first child of each name and doesn't go back: if the first "arm" has no "hand",
// "arm/hand" gives null even when a second "arm" has one. An empty path gives this transform, and
// "arm/" gives the same as "arm".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children())
            if (c->name() == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot make an object a child of itself or of its own descendants.", this);
        return;
    }
    GameObject* go = gameObject();
    // Read before the links change; afterwards they would be composed from the new parent.
    Vector3 worldPosition = position();
    Quaternion worldRotation = rotation();
    Vector3 worldScale = lossyScale();
    Scene* scene = go->scene();
    // The old parent_ tells which list holds this transform, so it must leave that list before
    // parent_ is replaced.
    if (parent_)
        parent_->removeChild(this);
    else if (scene)
        scene->removeRoot(go);
    parent_ = parent;
    // Without this, the kept parent bits would make parentWorld read a matrix the new parent may
    // never have composed.
    parentChanged();
    Scene* newScene = parent ? parent->gameObject()->scene() : scene;
    if (parent)
        parent->addChild(this);
    else if (newScene)
        newScene->addRoot(go);
    if (worldPositionStays) {
        // These convert through the new parent, so they must follow the relinking.
        setPosition(worldPosition);
        setRotation(worldRotation);
        setLossyScale(worldScale);
    }
    if (newScene != scene) go->setScene(newScene);
    // Last, because whether the object is active depends on its new parent and scene.
    go->refreshActive();
}

int Transform::GetSiblingIndex() const {
    if (parent_) return static_cast<int>(detail::placeOf(parent_->children(), this, childSlot_));
    if (Scene* s = gameObject()->scene())
        return static_cast<int>(detail::placeOf(s->GetRootGameObjects(), gameObject(), gameObject()->rootSlot_));
    return 0;
}

namespace {
template <class V, class T>
void moveTo(V& list, T item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts the others only: moving A to 5 in A, B, C
    // leaves B, C, clamps to 2 and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        // Holes are closed first so that the index counts real children.
        parent_->closeChildHoles();
        moveTo(parent_->children_, this, index);
        parent_->closeChildHoles();  // the hints of the siblings that moved
    } else if (Scene* s = gameObject()->scene())
        moveTo(s->rootList(), gameObject(), index);
}

// Larger than a list is expected to be; moveTo clamps it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Exposes the local values through their setters, so a write by reflection also drops the kept
// world values.
REFLECT(Transform) {
    reflect<Transform>("Transform", "platform.Transform")
        .base<Component>()
        .field("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .field("localRotation", &Transform::localRotation, &Transform::setLocalRotation)
        .field("localScale", &Transform::localScale, &Transform::setLocalScale);
}

}  // namespace platform
