#pragma once
// Component types with every kind of member the presets must tell apart.
#include <stdexcept>
#include <string>

#include "platform/engine/engine.h"

/// A data asset for references to point at.
class SampleAsset : public platform::NamedObject {};

class PresetSample : public platform::Behaviour {
public:
    float speed = 1;
    std::string label = "start";
    platform::Ref<platform::GameObject> target;
    int counter = 0;  // run-time state

    float volume() const { return volume_; }
    void setVolume(float v) { volume_ = v; }
    int answer() const { return 42; }
    float legacy() const { return legacy_; }
    void setLegacy(float v) { legacy_ = v; }
    float hidden() const { return hidden_; }
    void setHidden(float v) { hidden_ = v; }
    float fragile() const { return fragile_; }
    void setFragile(float) { throw std::runtime_error("fragile cannot be written"); }
    platform::Ref<platform::Object> sharedMaterial() const { return sharedMaterial_; }
    void setSharedMaterial(platform::Ref<platform::Object> m) {
        sharedMaterial_ = m;
        ++sharedMaterialWrites;
    }
    platform::Ref<platform::Object> material() const { return material_; }
    void setMaterial(platform::Ref<platform::Object> m) {
        material_ = m;
        ++materialWrites;
    }
    int sharedMaterialWrites = 0;
    int materialWrites = 0;

private:
    float volume_ = 0.5f;
    float legacy_ = 0;
    float hidden_ = 0;
    float fragile_ = 0;
    platform::Ref<platform::Object> sharedMaterial_;
    platform::Ref<platform::Object> material_;
};

class DerivedSample : public PresetSample {
public:
    int extra = 0;
    float boost() const { return boost_; }
    void setBoost(float v) { boost_ = v; }
    /// Registered again without a marker: the base's obsolete marker still counts.
    float legacyOverride() const { return legacy(); }

private:
    float boost_ = 0;
};

/// Has "mesh" but no "sharedMesh" to copy it through.
class MeshHolder : public platform::Behaviour {
public:
    int vertices = 3;
    int mesh() const { return mesh_; }
    void setMesh(int m) { mesh_ = m; }

private:
    int mesh_ = 0;
};
