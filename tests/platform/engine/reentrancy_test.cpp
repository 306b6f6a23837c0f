// Lifecycle changes made from inside the moments themselves: every behaviour is listed for a moment at most
// once, and nothing removed is ever called again.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/engine.h"

using namespace platform;

namespace {

enum Moment { kAwake, kOnEnable, kStart, kUpdate, kOnDisable, kOnDestroy, kMoments };
enum class Action { ToggleEnabled, ToggleActive, DestroyObject, DeactivateOthers };

using Counts = std::array<int, kMoments>;

// Counts its moments in storage that outlives it, so that a call on a freed behaviour still shows.
class Probe : public Behaviour {
public:
    Counts* counts = nullptr;
    Moment actIn = kMoments;
    Action action = Action::ToggleEnabled;
    std::vector<GameObject*>* others = nullptr;

    void Awake() override { seen(kAwake); }
    void OnEnable() override { seen(kOnEnable); }
    void Start() override { seen(kStart); }
    void Update() override { seen(kUpdate); }
    void OnDisable() override { seen(kOnDisable); }
    void OnDestroy() override { seen(kOnDestroy); }

private:
    bool acted_ = false;
    void seen(Moment m) {
        if (counts) ++(*counts)[m];
        // Acts once, in its first call of the moment after Start (Awake comes before any Start).
        if (m != actIn || acted_ || (m != kAwake && !started())) return;
        acted_ = true;
        switch (action) {
            case Action::ToggleEnabled:
                setEnabled(false);
                setEnabled(true);
                break;
            case Action::ToggleActive:
                gameObject()->SetActive(false);
                gameObject()->SetActive(true);
                break;
            case Action::DestroyObject:
                Destroy(gameObject());
                break;
            case Action::DeactivateOthers:
                for (GameObject* o : *others) o->SetActive(false);
                break;
        }
    }
};

struct Case {
    Action action;
    Moment in;
    Counts subject;    // Awake, OnEnable, Start, Update, OnDisable, OnDestroy of the acting behaviour
    int otherUpdates;  // Updates of the eleven behaviours of the same type listed after it
};

// The script: made (Awake, OnEnable); frames 0 and 1; disabled and re-enabled from outside; frame 2;
// Destroy(component); frames 3 and 4. Undisturbed, that is {1, 2, 1, 4, 2, 1} and 5 Updates of each other.
const Case kCases[] = {
    {Action::ToggleEnabled, kAwake, {1, 2, 1, 4, 2, 1}, 55},
    {Action::ToggleEnabled, kOnEnable, {1, 3, 1, 4, 3, 1}, 55},
    {Action::ToggleEnabled, kStart, {1, 3, 1, 4, 3, 1}, 55},
    // Re-enabled during the pass, it joins the end of its group and is visited again in that pass.
    {Action::ToggleEnabled, kUpdate, {1, 3, 1, 5, 3, 1}, 55},
    // The outside re-enable finds it enabled already.
    {Action::ToggleEnabled, kOnDisable, {1, 2, 1, 4, 2, 1}, 55},
    {Action::ToggleEnabled, kOnDestroy, {1, 2, 1, 4, 2, 1}, 55},
    {Action::ToggleActive, kAwake, {1, 2, 1, 4, 2, 1}, 55},
    {Action::ToggleActive, kOnEnable, {1, 3, 1, 4, 3, 1}, 55},
    {Action::ToggleActive, kStart, {1, 3, 1, 4, 3, 1}, 55},
    {Action::ToggleActive, kUpdate, {1, 3, 1, 5, 3, 1}, 55},
    // Reactivated while disabled: no OnEnable until the outside re-enable.
    {Action::ToggleActive, kOnDisable, {1, 2, 1, 4, 2, 1}, 55},
    // Reactivated while being removed: it must not enable or be listed again.
    {Action::ToggleActive, kOnDestroy, {1, 2, 1, 4, 2, 1}, 55},
    // Destroyed before it was enabled: it never enables, starts or updates; OnDestroy still comes.
    {Action::DestroyObject, kAwake, {1, 0, 0, 0, 0, 1}, 55},
    {Action::DestroyObject, kOnEnable, {1, 2, 1, 3, 2, 1}, 55},
    {Action::DestroyObject, kStart, {1, 1, 1, 1, 1, 1}, 55},
    {Action::DestroyObject, kUpdate, {1, 1, 1, 1, 1, 1}, 55},
    // The outside re-enable is refused: the behaviour is being destroyed.
    {Action::DestroyObject, kOnDisable, {1, 1, 1, 2, 1, 1}, 55},
    {Action::DestroyObject, kOnDestroy, {1, 2, 1, 4, 2, 1}, 55},
    // Entries ahead of the running one become holes in the middle of the pass.
    {Action::DeactivateOthers, kStart, {1, 2, 1, 4, 2, 1}, 0},
    {Action::DeactivateOthers, kUpdate, {1, 2, 1, 4, 2, 1}, 0},
};

const char* kMomentNames[] = {"Awake", "OnEnable", "Start", "Update", "OnDisable", "OnDestroy"};
const char* kActionNames[] = {"toggle enabled", "toggle active", "destroy object", "deactivate others"};

TEST(ReentrancyTest, EachMomentIsCalledOncePerOccasionWhateverTheCallbacksChange) {
    const float frameTime = 1.0f / 60;
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(kActionNames[static_cast<int>(c.action)]) + " in " + kMomentNames[c.in]);
        Engine engine;  // a fresh engine per case
        Scene* own = engine.scenes().CreateScene("Case");
        Counts subject{};
        Counts others{};
        std::vector<GameObject*> otherObjects;
        // Added to an inactive object so that the fields are set before Awake.
        GameObject* go = GameObject::Create("subject", own);
        go->SetActive(false);
        auto* probe = go->AddComponent<Probe>();
        probe->counts = &subject;
        probe->actIn = c.in;
        probe->action = c.action;
        probe->others = &otherObjects;
        go->SetActive(true);
        for (int i = 0; i < 11; ++i) {  // listed after the subject
            GameObject* o = GameObject::Create("other", own);
            o->AddComponent<Probe>()->counts = &others;
            otherObjects.push_back(o);
        }
        Ref<Probe> ref = probe;
        engine.step(frameTime);
        engine.step(frameTime);
        if (ref) {
            ref->setEnabled(false);
            ref->setEnabled(true);
        }
        engine.step(frameTime);
        Destroy(ref.get());
        engine.step(frameTime);
        engine.step(frameTime);
        EXPECT_FALSE(ref);
        EXPECT_EQ(subject, c.subject);
        EXPECT_EQ(others[kUpdate], c.otherUpdates);
    }
}

}  // namespace
