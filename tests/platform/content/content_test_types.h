#pragma once
// Types that the content tests load: a behaviour with a field of every kind, a data asset and a record.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

struct ContentProbeRecord {
    std::string label;
    int count = 0;
    platform::Ref<platform::Object> link;
};

class ContentProbeAsset : public platform::NamedObject {
public:
    std::string title;
    std::vector<ContentProbeRecord> entries;
    platform::Ref<ContentProbeAsset> other;
};

class ContentProbe : public platform::Behaviour {
public:
    int number = 7;
    float speed = 1.5f;
    bool flag = false;
    std::string label = "none";
    platform::Vector3 offset;
    platform::Color tint = platform::Color::white();
    platform::Ref<platform::GameObject> target;
    platform::Ref<platform::Transform> anchor;
    platform::Ref<ContentProbe> peer;
    platform::Ref<ContentProbeAsset> data;
    platform::Ref<platform::GameObject> model;
    std::vector<platform::Ref<platform::GameObject>> items;
    platform::EventList<> onFire;
    int runtimeCounter = 0;  // run-time state, never content
    int awakes = 0;

    void Awake() override { ++awakes; }
    void Fire() { ++number; }
    void SetLabel(std::string text) { label = std::move(text); }
};
