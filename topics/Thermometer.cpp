/*
 * Moves a column's y scale towards a level chosen by the zone it touches. Update grows time while
 * temp is set, OnTriggerStay starts a one-step approach that uses time as its fraction, and
 * OnTriggerExit starts a longer return that gives up once temp is set again. The approach and the
 * return both write through the shared offset.
 */
#include "topics/Thermometer.h"

#include "platform/engine/reflect.h"
#include "platform/physics/physics.h"

using namespace platform;

namespace {
constexpr float kColdLevel = 0.4f;
constexpr float kHotLevel = 0.98f;
constexpr float kAmbientLevel = 0.7f;
constexpr float kRate = 0.1f;          // progress per second of frame time
constexpr float kOutsideTime = 0.01f;  // the approach fraction at entry
}  // namespace

void Thermometer::Start() { offset = {1, 0, 1}; }

void Thermometer::Update() {
    if (temp)
        time = time + Time::deltaTime() * kRate;
    else
        time = kOutsideTime;
}

void Thermometer::OnTriggerStay(Collider* other) {
    if (other->CompareTag("cold")) {
        temp = true;
        if (mercry) StartCoroutine(Cold(mercry->transform()->localScale().y));
    } else if (other->CompareTag("hot")) {
        if (mercry) StartCoroutine(Hot(mercry->transform()->localScale().y));
        temp = true;
    }
}

void Thermometer::OnTriggerExit(Collider*) {
    temp = false;
    if (mercry) StartCoroutine(ambient(mercry->transform()->localScale().y));
}

void Thermometer::writeColumn() {
    if (mercry) mercry->transform()->setLocalScale(offset);
}

Routine Thermometer::ambient(float yt) {
    // The return keeps its own t from 0, so it begins at the current height: from 0.98 it is at
    // 0.84 after 5 s.
    float t = 0;
    while (t <= 1 && !temp) {
        offset.y = yt + mathf::Clamp01(t) * (kAmbientLevel - yt);
        writeColumn();
        t = t + Time::deltaTime() * kRate;
        co_await WaitForEndOfFrame{};
    }
    co_await WaitForNextFrame{};
}

Routine Thermometer::Cold(float yt) { return approach(yt, kColdLevel); }

Routine Thermometer::Hot(float yt) { return approach(yt, kHotLevel); }

Routine Thermometer::approach(float yt, float target) {
    // Each step starts from the height just read, so the steps compound: from 0.7 towards 0.98
    // with time at 0.01 the column moves to 0.7028. Once time reaches 1, a single step lands on
    // the target.
    offset.y = yt + (target - yt) * mathf::Clamp01(time);
    writeColumn();
    co_await WaitForNextFrame{};
}

REFLECT(Thermometer) {
    reflect<Thermometer>("Thermometer")
        .base<Behaviour>()
        .field("mercry", &Thermometer::mercry)
        .field("offset", &Thermometer::offset, Access::Private)
        .field("time", &Thermometer::time, Access::Private)
        .field("temp", &Thermometer::temp, Access::Private);
}
