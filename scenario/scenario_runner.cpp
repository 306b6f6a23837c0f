/*
 * Plays a parsed scenario on an engine and returns an exit status. run executes the commands in
 * order and loads the start scene just before the first one that is not setup. execute turns a
 * command into changed input state, event system calls or stepped frames. Engine steps go through
 * frame, which hands over the touches, ages them afterwards and checks the reasons to stop. The
 * run ends by throwing Stop, which run catches: status 0 for a normal end or the frame limit, 2
 * for a fault, with its text in error_.
 */
#include "scenario/scenario_runner.h"

#include <cmath>
#include <cstdio>

#include "platform/content/inspect.h"
#include "platform/settings/settings.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace scenario {

using namespace platform;
using Op = ScenarioCommand::Op;

namespace {

/// Where the pointer addresses an object: the centre of its rectangle, or its position (on a screen-overlay
/// canvas, world x and y are screen pixels).
Vector2 screenPoint(const GameObject& go) {
    if (auto* rect = dynamic_cast<const RectTransform*>(go.transform())) {
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie opposite each other, so their mean is the centre: (10, 20) and (110,
        // 60) give (60, 40).
        return Vector2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
    }
    Vector3 p = go.transform()->position();
    return Vector2(p.x, p.y);
}

/// An active, enabled click handler on the object or above it.
bool takesClicks(const GameObject& go) {
    // Walks from the object up to its root, so a click on a child counts when a parent handles it.
    for (const Transform* t = go.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject()->components())
            if (auto* b = dynamic_cast<const Behaviour*>(c.get());
                b && b->isActiveAndEnabled() && dynamic_cast<const IPointerClickHandler*>(b))
                return true;
    return false;
}

// Frame 12 at 0.2 s gives "[frame 12, 0.200 s]". The cast makes the argument fit %lld whatever
// type int64_t is.
std::string stampOf(std::int64_t frame, double time) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "[frame %lld, %.3f s]", static_cast<long long>(frame), time);
    return buffer;
}

}  // namespace

ScenarioRunner::ScenarioRunner(Engine& engine, Scenario scenario)
    : engine_(engine), content_(engine.service<ContentLibrary>()), scenario_(std::move(scenario)) {}

std::string ScenarioRunner::stamp() const { return stampOf(engine_.time().frameCount, engine_.time().time); }

int ScenarioRunner::run(const std::string& startScene) {
    startScene_ = startScene;
    // The library and the log outlive this runner: their hooks check that it is still there.
    std::weak_ptr<bool> alive = alive_;
    // Only the first error is kept. It does not stop the run here, inside the library's call, but
    // in frame once the step is over.
    content_.onError = [this, alive](const ContentError& e) {
        if (alive.expired()) return Debug::LogError(e.what());
        if (contentError_.empty()) contentError_ = e.what();
    };
    engine_.log().addSink([this, alive](const LogEntry& e) {
        if (alive.expired()) return;
        // Stamped with the entry's own frame and time, not with the engine's current ones.
        std::string line = stampOf(e.frame, e.time) + " ";
        if (e.level == LogLevel::Warning) line += "warning: ";
        if (e.level == LogLevel::Error) line += "error: ";
        line += e.text;
        if (e.level != LogLevel::Info && !e.contextName.empty()) line += cat(" (on ", e.contextName, ")");
        print(line);
    });
    try {
        for (const ScenarioCommand& c : scenario_.commands) {
            // Setup commands run while no scene is loaded; the first other command loads it before
            // acting.
            if (!started_ && !c.isSetup()) start();
            execute(c);
        }
        // A script that is empty or holds only setup commands still loads the start scene before
        // it quits.
        if (!started_) start();
        // Quitting takes effect through further frames: the loop has no exit of its own and is
        // left when frame throws Stop.
        Application::Quit();
        while (true) frame();
    } catch (const Stop& stop) {
        return stop.status;
    }
}

void ScenarioRunner::start() {
    started_ = true;
    std::string error;
    if (!engine_.scenes().LoadSceneNow(startScene_, error)) {
        error_ = error;
        throw Stop{2};
    }
    // Content errors noted up to this point are forgotten, so that the first frame does not stop
    // the run for them; a scene that fails to load has already thrown above.
    contentError_.clear();
}

// Does not return. Callers use pointers and iterators right after a failed check has called it.
void ScenarioRunner::fault(const ScenarioCommand& c, const std::string& problem) {
    error_ = cat(scenario_.file, ":", c.line, ": ", problem);
    throw Stop{2};
}

// Loading the start scene does not count as a frame, so held input may follow it as long as
// nothing has been stepped.
void ScenarioRunner::beforeFirstFrame(const ScenarioCommand& c) {
    if (engine_.time().frameCount > 0)
        fault(c, "held input is held since before the first frame: put it before the first wait");
}

// The result is not null: a path without an object ends the run.
GameObject* ScenarioRunner::object(const ScenarioCommand& c) {
    GameObject* go = FindObjectByPath(c.name);
    if (!go) fault(c, cat("no object at \"", c.name, "\" in the loaded scenes"));
    return go;
}

void ScenarioRunner::frame() {
    // Tested before the step: with a limit of 10, the call that finds frameCount at 10 stops
    // instead of stepping. A negative limit means none, and reaching the limit is a normal end.
    if (frameLimit >= 0 && engine_.time().frameCount >= frameLimit) {
        print(cat(stamp(), " stopped at the frame limit (", frameLimit, " frames)"));
        throw Stop{0};
    }
    InputState& input = inputOf(engine_);
    // The engine's list is rebuilt from touches_ for each step; touches_ is the lasting record
    // that commands change.
    input.touches.clear();
    for (const auto& [finger, touch] : touches_) input.touches.push_back(touch);
    engine_.step(frameTime);
    // Touches last from frame to frame: a begun or moved one rests, an ended one goes.
    for (auto it = touches_.begin(); it != touches_.end();) {
        // An ended touch is erased only now, after a step in which the engine could see its end.
        if (it->second.phase == TouchPhase::Ended || it->second.phase == TouchPhase::Canceled) {
            it = touches_.erase(it);
            continue;
        }
        it->second.phase = TouchPhase::Stationary;
        // Commands add to the delta, so without this reset the next frame would see the old
        // movement again.
        it->second.deltaPosition = {};
        ++it;
    }
    // Must follow the loop above. A tap is seen as Began in one frame, is marked Ended here, is
    // seen so in the next frame and is then erased. Marked before the loop, it would vanish
    // without its end being seen.
    for (int finger : tapsEnding_)
        if (auto it = touches_.find(finger); it != touches_.end()) it->second.phase = TouchPhase::Ended;
    tapsEnding_.clear();
    // Looked at before ended(), so an error in the last frame gives status 2 and not 0.
    if (!contentError_.empty()) {
        error_ = contentError_;
        throw Stop{2};
    }
    if (engine_.ended()) throw Stop{0};
}

// before(i) runs ahead of frame i, so what it sets is seen in that very frame. A count of 0 runs
// nothing.
void ScenarioRunner::frames(std::int64_t count, const std::function<void(std::int64_t)>& before) {
    for (std::int64_t i = 0; i < count; ++i) {
        if (before) before(i);
        frame();
    }
}

void ScenarioRunner::execute(const ScenarioCommand& c) {
    InputState& input = inputOf(engine_);
    // Waits are not echoed, and dumps and say print a line of their own.
    bool echo = c.op != Op::WaitSeconds && c.op != Op::WaitFrames && c.op != Op::Dump && c.op != Op::DumpApplication &&
                c.op != Op::Say;
    if (echo) print(cat(stamp(), " > ", c.text));
    switch (c.op) {
        case Op::WaitSeconds: {
            // Ending within kTimeSlack of the target keeps rounding in the summed frame times from
            // costing one frame more.
            double target = engine_.time().unscaledTime + c.numbers[0] - platform::kTimeSlack;
            while (engine_.time().unscaledTime < target) frame();
            break;
        }
        case Op::WaitFrames:
            frames(c.count);
            break;
        case Op::Click: {
            GameObject* go = object(c);
            // A Button on the object itself comes first. If it refuses the click the run only
            // notes that and goes on, whereas an object that nothing makes clickable is a fault.
            if (auto* button = go->GetComponent<Button>()) {
                if (!button->Click())
                    print(cat(stamp(), " (the click did not reach \"", c.name, "\": not interactable)"));
            } else if (takesClicks(*go)) {
                EventSystem::current().Click(go, screenPoint(*go));
            } else {
                fault(c, cat("nothing on \"", c.name, "\" takes a click (no Button or click handler)"));
            }
            break;
        }
        case Op::Press:
            EventSystem::current().Press(object(c), screenPoint(*object(c)));
            break;
        case Op::Release: {
            GameObject* go = object(c);
            // The pointer goes to the object first, so that the release happens there, wherever
            // the press was.
            EventSystem::current().MoveTo(screenPoint(*go));
            EventSystem::current().Release();
            break;
        }
        case Op::Drag: {
            GameObject* go = object(c);
            // Taken once, before any frame: the path stays a straight line from here even if the
            // drag moves the object.
            Vector2 from = screenPoint(*go);
            Vector2 by(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
            EventSystem& pointer = EventSystem::current();
            pointer.Press(go, from);
            frames(c.count, [&](std::int64_t i) {
                // i + 1 makes the first frame move already and the last one arrive: DX 100 over 4
                // frames gives 25, 50, 75, 100.
                float t = static_cast<float>(i + 1) / static_cast<float>(c.count);
                pointer.MoveTo(Vector2(from.x + by.x * t, from.y + by.y * t));
            });
            pointer.Release();  // seen by the next frame
            break;
        }
        case Op::Slider: {
            auto* slider = object(c)->GetComponent<Slider>();
            if (!slider) fault(c, cat("\"", c.name, "\" has no Slider"));
            slider->setValue(static_cast<float>(c.numbers[0]));
            break;
        }
        case Op::Setting:
            // The parser lets only three kinds through, so the last branch is "string".
            if (c.kind == "int")
                Settings::SetInt(c.name, c.count);
            else if (c.kind == "float")
                Settings::SetFloat(c.name, static_cast<float>(c.numbers[0]));
            else
                Settings::SetString(c.name, c.argument);
            break;
        case Op::KeyDown:
            input.pressKey(c.name);
            break;
        case Op::KeyUp:
            input.releaseKey(c.name);
            break;
        case Op::KeyHeld:
            beforeFirstFrame(c);
            // Put straight into the held set rather than through pressKey, so that the key is held
            // without having gone down.
            input.keysHeld.insert(c.name);
            break;
        case Op::MouseDown:
            input.pressMouse(c.count);
            break;
        case Op::MouseUp:
            input.releaseMouse(c.count);
            break;
        case Op::MouseHeld:
            beforeFirstFrame(c);
            input.mouseHeld[c.count] = true;
            break;
        case Op::MouseMove: {
            Vector2 from = input.mousePosition;
            Vector2 to(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
            if (c.count == 0) {
                // Deltas add up while the position is replaced: from x 0, moves to 10 and then to
                // 4 before the same frame leave a delta of 4.
                input.mouseDelta += to - from;
                input.mousePosition = to;
                break;
            }
            frames(c.count, [&](std::int64_t i) {
                float t = static_cast<float>(i + 1) / static_cast<float>(c.count);
                // Interpolated from the fixed start, not from the last position, so rounding does
                // not build up over the frames. The delta below is the step from the current
                // position.
                Vector2 next = Vector2::LerpUnclamped(from, to, t);
                input.mouseDelta += next - input.mousePosition;
                input.mousePosition = next;
            });
            break;
        }
        case Op::MouseScroll:
            input.mouseScrollDelta.y += static_cast<float>(c.numbers[0]);
            break;
        case Op::MousePresent:
            input.mousePresent = c.count == 1;
            break;
        case Op::TouchBegin:
        case Op::TouchTap:
        case Op::TouchHeld: {
            if (c.op == Op::TouchHeld) beforeFirstFrame(c);
            // An ended finger stays in touches_ until a frame has run, so it cannot begin again
            // before that.
            if (touches_.contains(c.count)) fault(c, cat("finger ", c.count, " is already touching"));
            Touch t;
            t.fingerId = c.count;
            t.phase = c.op == Op::TouchHeld ? TouchPhase::Stationary : TouchPhase::Began;
            t.position = Vector2(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
            t.tapCount = c.op == Op::TouchTap ? static_cast<int>(c.numbers[2]) : 1;
            touches_[c.count] = t;
            // frame ends the tap after the next step; here it only begins.
            if (c.op == Op::TouchTap) tapsEnding_.push_back(c.count);
            break;
        }
        case Op::TouchMove:
        case Op::TouchRest:
        case Op::TouchEnd: {
            auto it = touches_.find(c.count);
            // A finger that has ended but awaits its last frame counts as gone, so its end cannot
            // be overwritten by a move.
            if (it == touches_.end() || it->second.phase == TouchPhase::Ended)
                fault(c, cat("finger ", c.count, " is not touching"));
            Touch& t = it->second;
            if (c.op == Op::TouchMove) {
                Vector2 to(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]));
                // Several moves before one frame add up to the whole distance, as with the mouse.
                t.deltaPosition += to - t.position;
                t.position = to;
                t.phase = TouchPhase::Moved;
            } else {
                t.phase = c.op == Op::TouchRest ? TouchPhase::Stationary : TouchPhase::Ended;
            }
            break;
        }
        case Op::Accelerometer:
            input.acceleration = Vector3(static_cast<float>(c.numbers[0]), static_cast<float>(c.numbers[1]),
                                         static_cast<float>(c.numbers[2]));
            break;
        case Op::LocationEnabled:
            input.locationEnabledByUser = c.count == 1;
            break;
        case Op::LocationState:
            // The parser allows only indexes of its status table here, 0 to 3.
            input.locationStatus = static_cast<LocationStatus>(c.count);
            break;
        case Op::LocationPosition:
            input.location = LocationData{c.numbers[0], c.numbers[1], c.numbers[2], c.numbers[3], c.numbers[4]};
            break;
        case Op::Device:
            input.deviceType = static_cast<DeviceType>(c.count);
            break;
        case Op::Screen:
            input.screenWidth = static_cast<int>(c.numbers[0]);
            input.screenHeight = static_cast<int>(c.numbers[1]);
            // A count of -1 means the command named no orientation, and the current one stays.
            if (c.count > 0) input.orientation = static_cast<ScreenOrientation>(c.count);
            break;
        case Op::Orientation:
            input.orientation = static_cast<ScreenOrientation>(c.count);
            break;
        case Op::Dump:
            print(cat(stamp(), " dump ", c.name, " ", JsonLine(DumpObject(*object(c)))));
            break;
        case Op::DumpApplication:
            print(cat(stamp(), " application ", JsonLine(DumpApplication())));
            break;
        case Op::Say:
            print(cat(stamp(), " -- ", c.name));
            break;
        case Op::Quit:
            // Commands after quit do not run: the loop is left only by the Stop that frame throws.
            Application::Quit();
            while (true) frame();
    }
}

}  // namespace scenario
