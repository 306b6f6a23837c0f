#pragma once
// Renderers: what an object is drawn with.
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace platform {

/// Draws its object with a material. The shared material is content and may be shared by many renderers;
/// `material()` gives this renderer a copy of its own on first access (named "<shared> (Instance)") and from
/// then on draws with that copy.
class Renderer : public Behaviour {
public:
    Ref<Material> sharedMaterial;  // stored field "sharedMaterial"

    /// This renderer's own material, made from the shared one on first access; null without any material.
    Material* material();
    /// Draws with `material` from now on, as this renderer's own (no copy is made).
    void setMaterial(Material* material);
    /// The material the renderer draws with now: its own when it has one, else the shared one.
    Material* drawnMaterial() const;
    /// True once the renderer draws with its own material (made by material() or given to setMaterial).
    bool hasOwnMaterial() const { return instance_ && instance_ == sharedMaterial; }
    /// The world-space axis-aligned box around what it draws: the mesh of its object's MeshFilter, placed by the
    /// object's transform; an empty box at the object's position without a mesh.
    Bounds bounds() const;

private:
    Ref<Material> instance_;
};

/// A renderer of a mesh.
class MeshRenderer : public Renderer {};

}  // namespace platform
