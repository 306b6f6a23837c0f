// Callbacks that change the world they are called from. A few objects, each with an actor behaviour, run for
// some frames; every moment an actor sees (Awake, OnEnable, Start, the updates, OnDisable, OnDestroy), every
// tween update and completion, event listener and routine step reads the next bytes of the input and does
// what they say: destroy an object or an actor, disable or re-enable one, deactivate or activate an object,
// cancel tweens, start tweens, add or remove listeners, invoke the event, start or stop routines, copy an
// object, add an actor, move an object under another. Nothing may crash, whatever the order.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_list.h"
#include "platform/tween/tween.h"

using namespace platform;

namespace {

constexpr int kMaxObjects = 24;
constexpr int kMaxDepth = 48;  // callbacks inside callbacks

class Actor;

/// The world of one input.
struct World {
    fuzz_support::Bytes* in = nullptr;
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Actor>> actors;
    EventList<> event;
    int depth = 0;
};
World* g_world = nullptr;

void act();

class Actor : public Behaviour {
public:
    void Awake() override { act(); }
    void OnEnable() override { act(); }
    void Start() override { act(); }
    void FixedUpdate() override { act(); }
    void Update() override { act(); }
    void LateUpdate() override { act(); }
    void OnDisable() override { act(); }
    void OnDestroy() override { act(); }

    Routine Steps(int count) {
        for (int i = 0; i < count; ++i) {
            WaitForNextFrame wait;
            co_await wait;
            act();
        }
    }
    RoutineId last;
};

GameObject* object(std::uint8_t pick) {
    World& w = *g_world;
    if (w.objects.empty()) return nullptr;
    return w.objects[pick % w.objects.size()].get();
}

Actor* actor(std::uint8_t pick) {
    World& w = *g_world;
    if (w.actors.empty()) return nullptr;
    return w.actors[pick % w.actors.size()].get();
}

GameObject* make(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    g_world->objects.push_back(go);
    g_world->actors.push_back(go->AddComponent<Actor>());
    return go;
}

void operation(std::uint8_t op, std::uint8_t pick, std::uint8_t other) {
    World& w = *g_world;
    GameObject* go = object(pick);
    Actor* a = actor(pick);
    switch (op % 20) {
        case 1:
            if (go) Destroy(go);
            break;
        case 2:
            if (a) Destroy(a);
            break;
        case 3:
            if (a) a->setEnabled(false);
            break;
        case 4:
            if (a) a->setEnabled(true);
            break;
        case 5:
            if (go) go->SetActive(false);
            break;
        case 6:
            if (go) go->SetActive(true);
            break;
        case 7:
            if (go) Tween::Cancel(go);
            break;
        case 8:
            if (go)
                Tween::Value(go, 0, 1, static_cast<float>(other % 4) / 30.0f, [](float) {
                    act();
                }).setOnComplete([] { act(); }, other % 2 ? go : nullptr);
            break;
        case 9:
            if (go) Tween::MoveX(go, 1, static_cast<float>(other % 4) / 30.0f).setOnComplete([] { act(); });
            break;
        case 10:
            if (a) w.event.AddListener(a, other % 2 ? "a" : "b", [] { act(); });
            break;
        case 11:
            if (a) w.event.RemoveListener(a, other % 2 ? "a" : "b");
            break;
        case 12:
            w.event.Invoke();
            break;
        case 13:
            if (a && a->isActiveAndEnabled()) a->last = a->StartCoroutine(a->Steps(other % 4));
            break;
        case 14:
            if (a) a->StopCoroutine(a->last);
            break;
        case 15:
            if (go && static_cast<int>(w.objects.size()) < kMaxObjects) {
                GameObject* copy = Instantiate(go);
                w.objects.push_back(copy);
                w.actors.push_back(copy->GetComponent<Actor>());
            }
            break;
        case 16:
            if (go && static_cast<int>(w.actors.size()) < kMaxObjects) w.actors.push_back(go->AddComponent<Actor>());
            break;
        case 17:
            Tween::CancelAll();
            break;
        case 18:
            if (GameObject* parent = object(other); go && parent)
                go->transform()->SetParent(parent->transform(), other % 2);
            break;
        case 19:
            if (go) go->transform()->SetParent(nullptr, false);
            break;
        default:
            break;
    }
}

/// One step of the input's program, from whatever callback is running.
void act() {
    World* w = g_world;
    if (!w || w->in->empty() || w->depth >= kMaxDepth) return;
    const std::uint8_t op = w->in->next(), pick = w->in->next(), other = w->in->next();
    ++w->depth;
    try {
        operation(op, pick, other);
    } catch (const std::exception&) {
        // What the engine refuses by throwing is its answer, not a fault.
    }
    --w->depth;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_support::Bytes in(data, size);
    Engine engine;
    engine.log().setCapture(false);
    engine.scenes().CreateScene("Main");
    {
        World world;
        world.in = &in;
        g_world = &world;
        const int count = 2 + in.next() % 5;
        for (int i = 0; i < count; ++i) {
            GameObject* go = make(cat("o", i));
            if (i > 0 && in.next() % 2) go->transform()->SetParent(world.objects[in.next() % i]->transform(), false);
        }
        for (int frame = 0; frame < 64 && !in.empty(); ++frame) engine.step(1.0f / 30.0f);
        engine.step(1.0f / 30.0f);
        g_world = nullptr;
    }
    return 0;
}
