/*
 * Answers the static input, location and screen queries from the snapshot held by the current
 * engine's InputService. The driver fills that snapshot through inputOf and the press and release
 * helpers, and the FrameEnd step then wipes its edges and deltas. An edge recorded after
 * components have run is therefore gone before the next frame.
 */
#include "platform/input/input.h"

#include "platform/engine/engine.h"

namespace platform {

namespace {
// Looks up the current engine on each call, so a kept reference does not follow a switch of
// engine.
const InputState& in() { return inputOf(Engine::current()); }
// The bound matches the three-element button arrays; callers test it before indexing.
bool valid(int button) { return button >= 0 && button < 3; }
}  // namespace

InputState& inputOf(Engine& engine) { return engine.service<InputService>().state; }

void InputService::step(Phase phase) {
    if (phase == Phase::FrameEnd) state.endFrame();
}

void InputState::pressMouse(int button) {
    if (!valid(button)) return;
    // Held outlives endFrame, down does not. A press and release within one frame leaves down and
    // up both true and held false, so a quick click still shows.
    mouseHeld[button] = true;
    mouseDown[button] = true;
}

void InputState::releaseMouse(int button) {
    if (!valid(button)) return;
    mouseHeld[button] = false;
    mouseUp[button] = true;
}

void InputState::pressKey(std::string_view key) {
    keysHeld.emplace(key);
    // A repeated press of a held key counts as a new down edge.
    keysDown.emplace(key);
}

void InputState::releaseKey(std::string_view key) {
    // Erased by iterator because find accepts a string_view here, while erasing by such a key
    // needs C++23.
    if (auto it = keysHeld.find(key); it != keysHeld.end()) keysHeld.erase(it);
    keysUp.emplace(key);
}

void InputState::endFrame() {
    // Touches stay as they are: the driver replaces them itself.
    for (int b = 0; b < 3; ++b) mouseDown[b] = mouseUp[b] = false;
    mouseDelta = {};
    mouseScrollDelta = {};
    keysDown.clear();
    keysUp.clear();
}

bool Input::mousePresent() { return in().mousePresent; }
Vector3 Input::mousePosition() { return Vector3(in().mousePosition); }
bool Input::GetMouseButton(int b) { return valid(b) && in().mousePresent && in().mouseHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return valid(b) && in().mousePresent && in().mouseDown[b]; }
bool Input::GetMouseButtonUp(int b) { return valid(b) && in().mousePresent && in().mouseUp[b]; }

float Input::GetAxis(std::string_view name) {
    if (name == "Mouse X") return in().mouseDelta.x;
    if (name == "Mouse Y") return in().mouseDelta.y;
    if (name == "Mouse ScrollWheel") return in().mouseScrollDelta.y;
    return 0;
}

bool Input::GetKey(std::string_view key) { return in().keysHeld.contains(key); }
bool Input::GetKeyDown(std::string_view key) { return in().keysDown.contains(key); }
bool Input::GetKeyUp(std::string_view key) { return in().keysUp.contains(key); }
bool Input::anyKey() {
    const InputState& s = in();
    return !s.keysHeld.empty() || (s.mousePresent && (s.mouseHeld[0] || s.mouseHeld[1] || s.mouseHeld[2]));
}
bool Input::anyKeyDown() {
    const InputState& s = in();
    return !s.keysDown.empty() || (s.mousePresent && (s.mouseDown[0] || s.mouseDown[1] || s.mouseDown[2]));
}
int Input::touchCount() { return static_cast<int>(in().touches.size()); }
Touch Input::GetTouch(int index) {
    const auto& t = in().touches;
    // A bad index gives a default Touch, whose phase is Began, so check touchCount first.
    return index >= 0 && index < static_cast<int>(t.size()) ? t[static_cast<std::size_t>(index)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return in().touches; }
Vector3 Input::acceleration() { return in().acceleration; }
const InputState& Input::state() { return in(); }

bool LocationService::isEnabledByUser() { return in().locationEnabledByUser; }
LocationStatus LocationService::status() { return in().locationStatus; }
LocationData LocationService::lastData() { return in().location; }
void LocationService::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
    InputState& s = inputOf(Engine::current());
    s.locationServiceStarted = true;
    s.locationDesiredAccuracy = desiredAccuracyInMeters;
    s.locationUpdateDistance = updateDistanceInMeters;
    // A running service keeps its status and takes the new settings; a failed one stays failed
    // until Stop.
    if (s.locationStatus == LocationStatus::Stopped) s.locationStatus = LocationStatus::Initializing;
}
void LocationService::Stop() {
    InputState& s = inputOf(Engine::current());
    s.locationServiceStarted = false;
    s.locationStatus = LocationStatus::Stopped;
}

DeviceType SystemInfo::deviceType() { return in().deviceType; }
int Screen::width() { return in().screenWidth; }
int Screen::height() { return in().screenHeight; }
ScreenOrientation Screen::orientation() { return in().orientation; }

}  // namespace platform
