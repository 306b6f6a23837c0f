#pragma once
// The lungs turn half transparent while a press lasts and back to opaque after it, one fade step per frame.
#include "platform/render/render.h"

class ShowLungsDetails : public platform::Behaviour {
public:
    platform::Ref<platform::GameObject> lungs;

private:
    platform::Ref<platform::MeshRenderer> meshRenderer;  // the one on `lungs`, found when created
    float Interpolation_time = 0;                        // fade progress, + (frame delta + 0.01) per frame
    float alpha = 1;                                     // 1 at rest, 0.5 held; 0 restarts a fade

public:
    bool isDown = false;  // a press is held

    void Awake() override;
    /// One fade step towards 0.5 while pressed, towards 1 otherwise; nothing once there.
    void Update() override;

    REFLECT_PRIVATE(ShowLungsDetails);

private:
    /// The start of a press, called by name from content.
    void HandleVirtualButtonPressed();
    /// The end of a press, called by name from content.
    void HandleVirtualButtonReleased();
};
