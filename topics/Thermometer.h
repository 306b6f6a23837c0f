#pragma once
// A thermometer whose mercury column rises inside trigger zones tagged "hot", falls inside zones tagged "cold",
// and returns linearly to a middle level over 10 s after it leaves a zone.
#include "platform/engine/core.h"

class Thermometer : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> mercry;  // the column; its local scale is driven

private:
    platform::Vector3 offset;  // the scale written to the column: (1, y, 1) from start
    float time = 0;            // sets the approach rate; grows 0.1 per second inside a zone, 0.01 outside
    bool temp = false;         // inside a "hot" or "cold" zone

public:
    void Start() override;
    /// Inside a zone `time` grows by 0.1 per second of frame time; outside it is 0.01 every frame.
    void Update() override;
    /// Each physics step in a "cold" or "hot" zone moves the column the fraction clamp(time, 0, 1) of the way
    /// to the zone's level.
    void OnTriggerStay(platform::Collider* other) override;
    /// Leaving any zone clears the in-zone flag and starts a return to the middle level.
    void OnTriggerExit(platform::Collider* other) override;

    REFLECT_PRIVATE(Thermometer);

private:
    /// One step per frame from `yt` to the middle level over 10 s, until done or a zone is entered again.
    platform::Routine ambient(float yt);
    /// One approach step from `yt` towards the cold level.
    platform::Routine Cold(float yt);
    /// One approach step from `yt` towards the hot level.
    platform::Routine Hot(float yt);
    platform::Routine approach(float yt, float target);
    void writeColumn();
};
