#pragma once
// The per-frame input snapshot. The driver (tests, the player) sets it before each frame through inputOf;
// components read it through Input. Edges (down, up) are set by the driver for the frame they happen in and
// cleared at the end of that frame by the input service; held states stay until the driver changes them.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/service.h"
#include "platform/math/math.h"

namespace platform {

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };
enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };
enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4
};

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;  // movement since the last frame, in pixels
    int tapCount = 1;
};

struct LocationData {
    double latitude = 0, longitude = 0, altitude = 0;
    double horizontalAccuracy = 0;
    double timestamp = 0;
};
enum class LocationStatus { Stopped = 0, Initializing = 1, Running = 2, Failed = 3 };

struct InputState {
    bool mousePresent = true;
    Vector2 mousePosition;
    bool mouseHeld[3] = {false, false, false};
    bool mouseDown[3] = {false, false, false};
    bool mouseUp[3] = {false, false, false};
    Vector2 mouseDelta;  // the axes "Mouse X" and "Mouse Y" this frame
    Vector2 mouseScrollDelta;
    std::set<std::string, std::less<>> keysHeld;  // key names as in Key: "w", "space", "escape", "left shift"
    std::set<std::string, std::less<>> keysDown;
    std::set<std::string, std::less<>> keysUp;
    std::vector<Touch> touches;
    Vector3 acceleration;
    bool locationEnabledByUser = false;
    LocationStatus locationStatus = LocationStatus::Stopped;
    LocationData location;
    bool locationServiceStarted = false;  // switched on by LocationService::Start, off by Stop
    float locationDesiredAccuracy = 10;   // metres, as the last Start asked
    float locationUpdateDistance = 10;    // metres, as the last Start asked
    DeviceType deviceType = DeviceType::Desktop;
    int screenWidth = 1920;
    int screenHeight = 1080;
    ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;

    // Driver helpers: a press holds and goes down this frame; a release lets go and goes up this frame.
    void pressMouse(int button);
    void releaseMouse(int button);
    void pressKey(std::string_view key);
    void releaseKey(std::string_view key);
    /// Clears the per-frame edges and deltas (called by the input service at the end of each frame).
    void endFrame();
};

/// Owns an engine's input snapshot and ends its edges at the end of each frame.
class InputService : public Service {
public:
    InputState state;
    void step(Phase phase) override;
};

class Engine;
/// The input snapshot of `engine`, for the driver to set before a frame.
InputState& inputOf(Engine& engine);

/// Reads the current engine's input snapshot.
struct Input {
    static bool mousePresent();
    static Vector3 mousePosition();
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    /// "Mouse X", "Mouse Y" (movement this frame), "Mouse ScrollWheel"; 0 for other names.
    static float GetAxis(std::string_view name);
    static bool GetKey(std::string_view key);
    static bool GetKeyDown(std::string_view key);
    static bool GetKeyUp(std::string_view key);
    static bool anyKey();
    static bool anyKeyDown();
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static Vector3 acceleration();
    static const InputState& state();
};

/// The device's location service. The driver sets whether the user allows it, its status and its last fix.
struct LocationService {
    static bool isEnabledByUser();
    static LocationStatus status();
    static LocationData lastData();
    /// Switches the service on: a stopped service starts initializing (the driver then sets it running or
    /// failed). Accuracy and update distance in metres.
    static void Start(float desiredAccuracyInMeters = 10, float updateDistanceInMeters = 10);
    /// Switches the service off: stopped.
    static void Stop();
};

/// Device and screen as the driver set them.
struct SystemInfo {
    static DeviceType deviceType();
};
struct Screen {
    static int width();
    static int height();
    static ScreenOrientation orientation();
};

}  // namespace platform
