/*
 * Checks one lesson spawner through its six controls. A test builds a template, Spawn clones it
 * into the scene and binds the controls, and clicks then reach handlers whose effects are read
 * from the new copy. The fixture shares one spawner, six buttons and the placement asset of the
 * latest template. Frames last a quarter of a second, so steps turn into exact clip positions and
 * audio times. Destruction takes effect only after a step, so despawn tests step before they look
 * for the copy.
 */
#include "lesson/VRSpawner.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/reflect.h"
#include "support/audio.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Sits on a template's root: counts calls from playEvents and records the pose the copy has while it wakes.
class LessonProbe : public Behaviour {
public:
    // Kept per object, so comparing the copy's counter with the template's shows which of the two
    // a listener reached.
    int goCalls = 0;
    Vector3 awakePosition;
    Quaternion awakeRotation;
    // Runs while the copy is being created, before Spawn applies the stored placement. That is why
    // the pose is saved here: afterwards the transform no longer shows it.
    void Awake() override {
        awakePosition = transform()->position();
        awakeRotation = transform()->rotation();
    }
    void Go() { ++goCalls; }
    // Needs an Animator on the same object, so it only fits templates built with the animator
    // option on.
    void TurnOn() { GetComponent<Animator>()->setEnabled(true); }
};
// Stored listeners name their operation as text, so "Go" and "TurnOn" must stay registered under
// exactly these names for the playEvents tests to reach the probe.
REFLECT(LessonProbe) {
    reflect<LessonProbe>("LessonProbe")
        .base<Behaviour>()
        .field("goCalls", &LessonProbe::goCalls, Access::Private)
        .op("Go", &LessonProbe::Go)
        .op("TurnOn", &LessonProbe::TurnOn);
}

// The order is shared with setControls, the enum of control indices and the lists compared with
// listenerCounts. Changing it here means changing it in all of them.
constexpr const char* kControls[] = {"play", "legends", "voice", "sfx", "pause", "restart"};

// What a test template leaves out.
struct Options {
    // When false, the root has no Animator and the descriptor's animator reference stays unset
    // too.
    bool animator = true;
    bool legends = true;
    bool sfx = true;
    // When false, the voice source still exists but holds no clip. This differs from sfx = false,
    // which leaves out both the child and its source.
    bool voiceClip = true;
};

// Gives each test a fresh spawner, six bound-to-nothing buttons and the helpers to build, spawn
// and inspect a template.
class VRSpawnerTest : public testing_support::EngineTest {
protected:
    // The parts of one copy (or of the template), found by name.
    struct Parts {
        // These are plain pointers, null for a part that was not found. They do not notice
        // destruction, so a test that looks at a copy after its despawn takes a Ref beforehand.
        GameObject* root = nullptr;
        PrefabMetadata* meta = nullptr;
        Animator* animator = nullptr;
        AudioSource* voice = nullptr;
        AudioSource* sfx = nullptr;
        GameObject* legends = nullptr;
        Transform* body = nullptr;
        LessonProbe* probe = nullptr;
    };

    VRSpawnerTest() {
        frameTime = 0.25f;  // exact in binary: times and poses compare exactly
        // One state whose clip moves "Body" from x = 1 to x = 3 in 2 s.
        clip = engine.createAsset<AnimationClip>("Beat");
        // The body moves 2 units in 2 s, which is 0.25 per frame: two frames of play give x = 1.5
        // and four give x = 2.
        clip->length = 2;
        clip->curves.push_back(
            AnimationCurve{"Body", CurveProperty::LocalPosition, {{0, Vector3(1, 0, 0)}, {2, Vector3(3, 0, 0)}}});
        controller = engine.createAsset<AnimatorController>("Heart");
        // "Start" drives no transition here. It exists so that the restart test can set it and see
        // it fall back to its default.
        controller->addBool("Start").addState("Beat", clip);
        narration = testing_support::makeClip(engine, "narration", 30);
        effects = testing_support::makeClip(engine, "effects", 30);

        GameObject* host = make("Spawner");
        // A pose unlike both the origin and the default placement, so a test can tell which of the
        // three a copy ended up with.
        host->transform()->SetPositionAndRotation(Vector3(5, 1, 2), Quaternion::Euler(0, 90, 0));
        spawner = host->AddComponent<VRSpawner>();
        // The buttons stand on scene roots of their own, so tests compare root counts with an
        // earlier count and not with a fixed number.
        for (int i = 0; i < 6; ++i) controls[i] = make(kControls[i])->AddComponent<Button>();
        setControls();
    }

    // Assigns by index in the order of kControls. A swapped pair would make click reach the wrong
    // handler.
    void setControls() {
        spawner->play = controls[0];
        spawner->legends = controls[1];
        spawner->voice = controls[2];
        spawner->sfx = controls[3];
        spawner->pause = controls[4];
        spawner->restart = controls[5];
    }

    // Builds a template with the parts that the options leave in, wires its descriptor, and points
    // `data` at a new placement asset. A second call replaces `data`, so a test that adjusts the
    // placement must do so after the call for its own template and before the spawn.
    GameObject* buildTemplate(Options o = {}) {
        GameObject* root = GameObject::CreateTemplate("Heart");
        auto child = [&](const char* name) {
            GameObject* c = GameObject::CreateTemplate(name);
            // Passing false keeps the child's local pose, so it sits at the root's origin.
            c->transform()->SetParent(root->transform(), false);
            return c;
        };
        auto* meta = root->AddComponent<PrefabMetadata>();
        if (o.animator) {
            auto* a = root->AddComponent<Animator>();
            a->controller = controller;
            // Starts switched off, so that an enabled animator later proves that a handler or
            // listener turned it on.
            a->setEnabled(false);
            meta->animator = a;
        }
        root->AddComponent<LessonProbe>();
        child("Body");
        auto source = [&](const char* name, AudioClip* c) { return testing_support::addSource(child(name), c); };
        // The source is added even without a clip, which lets a test separate a missing clip from
        // a missing source.
        meta->voice_over = source("Voice", o.voiceClip ? narration : nullptr);
        if (o.sfx) meta->sfx = source("Sfx", effects);
        if (o.legends) meta->legendsParent = child("Legends")->transform();
        data = engine.createAsset<TransformData>("HeartPlacement");
        // Differs from the spawner's position (5, 1, 2), so a copy at (0, 0, 1) shows that the
        // placement was applied.
        data->position = Vector3(0, 0, 1);
        meta->transformData = data;
        return root;
    }

    // Searches by the child names that buildTemplate gives out, so both must change together. For
    // a root without these children or components the matching entries stay null, and the caller
    // must know which ones its template has.
    static Parts parts(GameObject* root) {
        Parts p;
        p.root = root;
        p.meta = root->GetComponent<PrefabMetadata>();
        p.animator = root->GetComponent<Animator>();
        p.probe = root->GetComponent<LessonProbe>();
        p.body = root->transform()->Find("Body");
        if (Transform* t = root->transform()->Find("Voice")) p.voice = t->gameObject()->GetComponent<AudioSource>();
        if (Transform* t = root->transform()->Find("Sfx")) p.sfx = t->gameObject()->GetComponent<AudioSource>();
        if (Transform* t = root->transform()->Find("Legends")) p.legends = t->gameObject();
        return p;
    }

    // Spawns `tpl` and answers the parts of the new copy (the newest root of the scene).
    Parts spawn(GameObject* tpl) {
        // Relies on the copy being appended as the last root. After a failed spawn the last root
        // would be an older object, so the null template test calls Spawn directly.
        spawner->Spawn(tpl);
        return parts(scene->GetRootGameObjects().back());
    }

    // Counts runtime listeners in the order of kControls, so {1, 1, 0, 1, 1, 0} means that voice
    // and restart are unbound.
    std::vector<int> listenerCounts() const {
        std::vector<int> out;
        for (Button* b : controls) out.push_back(b->onClick.runtimeListenerCount());
        return out;
    }

    bool click(int control) { return controls[control]->Click(); }
    // These values index `controls`, so they follow the order of kControls.
    enum { kPlay, kLegends, kVoice, kSfx, kPause, kRestart };

    AnimationClip* clip = nullptr;
    AnimatorController* controller = nullptr;
    AudioClip* narration = nullptr;
    AudioClip* effects = nullptr;
    // Placement asset of the latest buildTemplate call. The descriptor refers to the same object,
    // so edits made before the spawn take effect.
    TransformData* data = nullptr;
    VRSpawner* spawner = nullptr;
    std::array<Button*, 6> controls{};
};

// Follows one spawn from creation to placement to binding, then presses the controls in an order
// in which each result depends on the presses before it.
TEST_F(VRSpawnerTest, SpawnCopiesPlacesAndBindsEveryControl) {
    GameObject* tpl = buildTemplate();
    data->position = Vector3(1, 2, 3);
    data->rotationEuler = Vector3(0, 45, 0);
    data->scale = Vector3(2, 2, 2);
    // Counted after the template is built, so that only the spawn itself can change the number.
    int roots = scene->rootCount();

    Parts live = spawn(tpl);
    EXPECT_EQ(scene->rootCount(), roots + 1);
    EXPECT_NE(live.root, tpl);
    EXPECT_EQ(live.root->transform()->parent(), nullptr);
    EXPECT_TRUE(live.root->activeInHierarchy());
    // The copy's components woke at the spawner's pose, then the stored placement moved it.
    EXPECT_EQ(live.probe->awakePosition, Vector3(5, 1, 2));
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(Quaternion::Dot(live.probe->awakeRotation, Quaternion::Euler(0, 90, 0))), 1, 1e-6f);
    EXPECT_EQ(live.root->transform()->position(), Vector3(1, 2, 3));
    EXPECT_NEAR(live.root->transform()->localEulerAngles().y, 45, 1e-4f);
    EXPECT_EQ(live.root->transform()->localScale(), Vector3(2, 2, 2));
    // The copy's descriptor points into the copy; the template and its placement asset are untouched.
    EXPECT_EQ(live.meta->animator.get(), live.animator);
    EXPECT_EQ(live.meta->voice_over.get(), live.voice);
    EXPECT_EQ(live.meta->transformData.get(), data);
    EXPECT_EQ(tpl->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(data->position, Vector3(1, 2, 3));

    EXPECT_EQ(listenerCounts(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    EXPECT_TRUE(logTexts(LogLevel::Warning).empty());
    EXPECT_TRUE(logTexts(LogLevel::Error).empty());

    // Each control reaches its own handler.
    EXPECT_TRUE(click(kPlay));
    EXPECT_TRUE(live.animator->enabled());
    EXPECT_TRUE(live.voice->isPlaying());
    // The narration is still playing from the play control, so starting the effects must pause it.
    // The next click checks the opposite direction.
    click(kSfx);
    EXPECT_TRUE(live.sfx->isPlaying());
    EXPECT_TRUE(live.voice->isPaused());
    click(kVoice);
    EXPECT_TRUE(live.voice->isPlaying());
    EXPECT_TRUE(live.sfx->isPaused());
    click(kLegends);
    EXPECT_FALSE(live.legends->activeSelf());
    click(kPause);
    EXPECT_FALSE(live.animator->enabled());
    EXPECT_TRUE(live.voice->isPaused());
    click(kRestart);
    // Neither playing nor paused means stopped. Pause had left the sources paused, so restart has
    // to clear that state as well.
    EXPECT_FALSE(live.voice->isPlaying());
    EXPECT_FALSE(live.voice->isPaused());
    EXPECT_FALSE(live.sfx->isPaused());
}

TEST_F(VRSpawnerTest, ZeroPlacementPutsTheCopyAtTheOriginWhereverTheSpawnerStands) {
    GameObject* tpl = buildTemplate();
    data->position = Vector3(0, 0, 0);                // with angles 0, 0, 0 and scale 1, 1, 1
    tpl->transform()->setPosition(Vector3(7, 7, 7));  // the template's own pose does not count either
    Parts live = spawn(tpl);
    // All zeros is an ordinary placement and not a sign for "not set": the copy leaves the
    // spawner's pose (5, 1, 2) for the origin.
    EXPECT_EQ(live.root->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(live.root->transform()->rotation(), Quaternion::identity());
    EXPECT_EQ(live.root->transform()->localScale(), Vector3(1, 1, 1));
}

// The null check comes before anything is bound or forgotten, so the copy spawned earlier stays
// live with one listener on each control.
TEST_F(VRSpawnerTest, UnsetTemplateLogsAnErrorAndChangesNothing) {
    Parts live = spawn(buildTemplate());
    int roots = scene->rootCount();
    clearLog();

    spawner->Spawn(nullptr);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].level, LogLevel::Error);
    EXPECT_EQ(log()[0].text, "Spawn failed: prefab is null.");
    // The message names no object as its context.
    EXPECT_EQ(log()[0].contextId, 0);
    EXPECT_EQ(scene->rootCount(), roots);
    EXPECT_EQ(listenerCounts(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    // The handlers still reach the live copy.
    click(kPlay);
    EXPECT_TRUE(live.animator->enabled());
    // The spawner still remembers the first copy after the failed call, so despawn removes it. The
    // root count was taken with that copy present, hence one less.
    spawner->OnPrefabDespawn();
    step();
    EXPECT_EQ(scene->rootCount(), roots - 1);
}

// Without a descriptor there is no placement to apply, so the copy keeps the pose it was created
// with. The controls are bound all the same, and their handlers have to cope with the missing
// descriptor.
TEST_F(VRSpawnerTest, TemplateWithoutDescriptorStaysAtTheSpawnersPose) {
    GameObject* tpl = GameObject::CreateTemplate("Bare");
    tpl->AddComponent<LessonProbe>();
    Parts live = spawn(tpl);
    EXPECT_EQ(live.root->name(), "Bare");
    EXPECT_EQ(live.root->transform()->position(), Vector3(5, 1, 2));
    EXPECT_EQ(listenerCounts(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    for (int i = 0; i < 6; ++i) click(i);  // no descriptor: the handlers do nothing
    EXPECT_TRUE(live.root->activeSelf());
    EXPECT_TRUE(logTexts(LogLevel::Warning).empty());
}

TEST_F(VRSpawnerTest, SixWarningsInTableOrderWithNoControlSet) {
    spawner->play = spawner->legends = spawner->pause = spawner->voice = spawner->restart = spawner->sfx = nullptr;
    Parts live = spawn(buildTemplate());
    // The entries are held as pointers into the log, so nothing may be logged before the checks
    // below have read them.
    std::vector<const LogEntry*> warnings;
    for (const LogEntry& e : log())
        if (e.level == LogLevel::Warning) warnings.push_back(&e);
    ASSERT_EQ(warnings.size(), 6u);
    // Restart has a wording of its own, unlike the other five. The order is that of kControls and
    // not that of the spawner's registered fields.
    const char* expected[] = {"play is not assigned",  "legends is not assigned",
                              "voice is not assigned", "sfx is not assigned",
                              "pause is not assigned", "No InteractableUnityEventWrapper on restart"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(warnings[i]->text, expected[i]);
        EXPECT_EQ(warnings[i]->contextId, 0) << expected[i];
    }
    // Missing controls do not stop the spawn: the copy exists and has its placement.
    EXPECT_EQ(live.root->transform()->position(), Vector3(0, 0, 1));
    EXPECT_EQ(listenerCounts(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(VRSpawnerTest, UnsetControlsStayUnboundTheOthersAreBound) {
    spawner->voice = nullptr;
    spawner->restart = nullptr;
    spawn(buildTemplate());
    EXPECT_EQ(logTexts(LogLevel::Warning),
              (std::vector<std::string>{"voice is not assigned", "No InteractableUnityEventWrapper on restart"}));
    EXPECT_EQ(listenerCounts(), (std::vector<int>{1, 1, 0, 1, 1, 0}));
    // Removing the listeners must also tolerate the two unset controls.
    spawner->OnPrefabDespawn();
    EXPECT_EQ(listenerCounts(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(VRSpawnerTest, DescriptorCheckAtCreationNamesTheDescriptor) {
    // Only the two named options are switched off; the others keep their default of true.
    GameObject* tpl = buildTemplate({.animator = false, .legends = false});
    EXPECT_TRUE(log().empty());  // a template runs no moments
    Parts live = spawn(tpl);
    std::vector<const LogEntry*> checks;
    for (const LogEntry& e : log())
        if (e.text.starts_with("[PrefabMetadata] ")) checks.push_back(&e);
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0]->level, LogLevel::Warning);
    EXPECT_EQ(checks[0]->text, "[PrefabMetadata] Missing animator on Heart");
    // The context is the copy's descriptor and not the template's, because the check ran when the
    // copy was created.
    EXPECT_EQ(checks[0]->context.get(), live.meta);
    EXPECT_EQ(checks[1]->level, LogLevel::Info);
    EXPECT_EQ(checks[1]->text, "[PrefabMetadata] No legends parent on Heart (this may be intentional)");
    EXPECT_EQ(checks[1]->context.get(), live.meta);
    EXPECT_EQ(checks[1]->contextId, live.meta->GetInstanceID());

    clearLog();
    spawn(buildTemplate());  // a complete descriptor passes quietly
    EXPECT_TRUE(log().empty());
}

TEST_F(VRSpawnerTest, CheckRunsWhenTheDescriptorIsCreatedInAScene) {
    GameObject* go = make("Volcano");
    // The check runs inside AddComponent, before a caller can fill in a field, so both messages
    // appear. The list is exact: the audio sources and the placement are unset as well, but they
    // are not reported.
    auto* meta = go->AddComponent<PrefabMetadata>();
    EXPECT_EQ(logTexts(), (std::vector<std::string>{"[PrefabMetadata] Missing animator on Volcano",
                                                    "[PrefabMetadata] No legends parent on Volcano (this may be "
                                                    "intentional)"}));
    EXPECT_EQ(log()[0].context.get(), meta);
}

TEST_F(VRSpawnerTest, PlayEnablesTheAnimatorAndPlaysNarrationButLeavesEffects) {
    Parts live = spawn(buildTemplate());
    EXPECT_FALSE(live.animator->enabled());
    // The effects start two frames ahead of the narration so that their times differ. At the end
    // they have run four frames, 4 * 0.25 = 1 s, while narration and animation have run two, 0.5
    // s, which puts the body at 1 + 0.5 = 1.5.
    click(kSfx);
    step(2);
    ASSERT_TRUE(live.sfx->isPlaying());
    click(kPlay);
    EXPECT_TRUE(live.animator->enabled());
    EXPECT_TRUE(live.voice->isPlaying());
    EXPECT_TRUE(live.sfx->isPlaying());  // play does not pause the effects
    step(2);
    EXPECT_EQ(live.sfx->time(), 1.0f);
    EXPECT_EQ(live.voice->time(), 0.5f);
    EXPECT_EQ(live.body->localPosition(), Vector3(1.5f, 0, 0));
}

TEST_F(VRSpawnerTest, StoredPlayEventsTakeOverThePlayControl) {
    GameObject* tpl = buildTemplate();
    // The listener names the template's own probe. Copying redirects it to the probe inside the
    // copy, as references within the copied hierarchy are.
    tpl->GetComponent<PrefabMetadata>()->playEvents.AddStoredListener({tpl->GetComponent<LessonProbe>(), "Go", {}});
    Parts live = spawn(tpl);
    click(kPlay);
    EXPECT_EQ(live.probe->goCalls, 1);  // redirected to the copy's probe
    EXPECT_EQ(tpl->GetComponent<LessonProbe>()->goCalls, 0);
    // With a stored listener, play invokes the list in place of enabling the animator. The
    // narration is started either way.
    EXPECT_FALSE(live.animator->enabled());
    EXPECT_TRUE(live.voice->isPlaying());

    // After restart the switch stays off through play: only a listener or the pause control turns it on.
    live.animator->setEnabled(true);
    click(kRestart);
    EXPECT_FALSE(live.animator->enabled());
    click(kPlay);
    EXPECT_EQ(live.probe->goCalls, 2);
    EXPECT_FALSE(live.animator->enabled());
    // Pause inverts the switch, so pressing it with the animator off turns the animator on.
    click(kPause);
    EXPECT_TRUE(live.animator->enabled());
}

TEST_F(VRSpawnerTest, StoredListenerMayTurnTheAnimatorOn) {
    GameObject* tpl = buildTemplate();
    // The redirected probe looks up the Animator on its own object. Without the redirection the
    // template's animator would be enabled and the copy's would stay off.
    tpl->GetComponent<PrefabMetadata>()->playEvents.AddStoredListener({tpl->GetComponent<LessonProbe>(), "TurnOn", {}});
    Parts live = spawn(tpl);
    click(kPlay);
    EXPECT_TRUE(live.animator->enabled());
}

TEST_F(VRSpawnerTest, RuntimeListenersOfPlayEventsDoNotCount) {
    Parts live = spawn(buildTemplate());
    // Added at run time, so it does not raise the stored listener count by which the play control
    // chooses between the event list and the animator.
    live.meta->playEvents.AddListener<&LessonProbe::Go>(live.probe);
    click(kPlay);
    EXPECT_TRUE(live.animator->enabled());
    EXPECT_EQ(live.probe->goCalls, 0);  // the list is not invoked without stored listeners
}

TEST_F(VRSpawnerTest, RestartReturnsToTheFirstPoseAndHoldsIt) {
    Parts live = spawn(buildTemplate());
    click(kPlay);
    click(kSfx);
    live.animator->SetBool("Start", true);
    // Four frames are 1 s, which takes the body from x = 1 to x = 2, well away from the first
    // pose.
    step(4);
    ASSERT_EQ(live.body->localPosition(), Vector3(2, 0, 0));

    click(kRestart);
    EXPECT_FALSE(live.animator->enabled());
    EXPECT_FALSE(live.animator->GetBool("Start"));            // default parameter values
    EXPECT_EQ(live.body->localPosition(), Vector3(1, 0, 0));  // first pose applied at once
    EXPECT_FALSE(live.voice->isPlaying());
    EXPECT_FALSE(live.sfx->isPlaying());
    EXPECT_EQ(live.voice->time(), 0);
    // With the animator off, time passes without moving the body.
    step(4);
    EXPECT_EQ(live.body->localPosition(), Vector3(1, 0, 0));

    click(kPlay);  // play from the start
    // Two frames from the start give 1.5. Had the clip continued from 1 s, the body would be at
    // 2.5.
    step(2);
    EXPECT_EQ(live.body->localPosition(), Vector3(1.5f, 0, 0));
    EXPECT_EQ(live.voice->time(), 0.5f);
}

// Restart leaves the animator off and the audio stopped. Pause then inverts the switch to on, but
// it only ever pauses audio, so the narration does not start.
TEST_F(VRSpawnerTest, PauseAfterRestartRunsTheAnimationWithoutNarration) {
    Parts live = spawn(buildTemplate());
    click(kPlay);
    step(2);
    click(kRestart);
    click(kPause);
    EXPECT_TRUE(live.animator->enabled());
    EXPECT_FALSE(live.voice->isPlaying());
    step(2);
    EXPECT_EQ(live.body->localPosition(), Vector3(1.5f, 0, 0));
    EXPECT_FALSE(live.voice->isPlaying());
}

TEST_F(VRSpawnerTest, PauseTwiceRunsTheAnimationOnWithAudioStillPaused) {
    Parts live = spawn(buildTemplate());
    click(kSfx);
    click(kPlay);
    step(2);
    click(kPause);
    EXPECT_FALSE(live.animator->enabled());
    EXPECT_TRUE(live.voice->isPaused());
    EXPECT_TRUE(live.sfx->isPaused());
    // Neither the body nor the sounds advance in these two frames, which is why the later numbers
    // do not include them.
    step(2);
    EXPECT_EQ(live.body->localPosition(), Vector3(1.5f, 0, 0));  // frozen

    // Pause is a toggle for the animator only. For the sources it is a plain pause, and pressing
    // it again does not resume them.
    click(kPause);
    EXPECT_TRUE(live.animator->enabled());
    EXPECT_TRUE(live.voice->isPaused());
    EXPECT_TRUE(live.sfx->isPaused());
    // Two frames before the pause and two after it make 1 s of animation, so x = 2. The narration
    // has had only the first two, 0.5 s.
    step(2);
    EXPECT_EQ(live.body->localPosition(), Vector3(2, 0, 0));  // continues where it froze
    EXPECT_EQ(live.voice->time(), 0.5f);

    click(kPlay);  // the narration resumes through play, where it was paused
    EXPECT_TRUE(live.voice->isPlaying());
    EXPECT_EQ(live.voice->time(), 0.5f);
    EXPECT_TRUE(live.sfx->isPaused());
    click(kSfx);
    EXPECT_TRUE(live.sfx->isPlaying());
    EXPECT_EQ(live.sfx->time(), 0.5f);
}

TEST_F(VRSpawnerTest, VoiceAndSfxPauseEachOther) {
    Parts live = spawn(buildTemplate());
    click(kVoice);
    EXPECT_TRUE(live.voice->isPlaying());
    step(1);
    click(kSfx);
    EXPECT_TRUE(live.voice->isPaused());
    EXPECT_TRUE(live.sfx->isPlaying());
    // The narration is paused during this frame, so its time must still be the 0.25 s of the first
    // one when it resumes.
    step(1);
    click(kVoice);
    EXPECT_TRUE(live.sfx->isPaused());
    EXPECT_TRUE(live.voice->isPlaying());
    EXPECT_EQ(live.voice->time(), 0.25f);    // continued
    EXPECT_FALSE(live.animator->enabled());  // neither touches the state machine
}

// The voice handler must look for a clip before it pauses the effects, otherwise a press would
// silence them and play nothing in return.
TEST_F(VRSpawnerTest, VoiceWithoutClipDoesNothingAndTheEffectsGoOn) {
    Parts live = spawn(buildTemplate({.voiceClip = false}));
    click(kSfx);
    click(kVoice);
    EXPECT_TRUE(live.sfx->isPlaying());
    EXPECT_FALSE(live.voice->isPlaying());
    click(kPlay);  // plays no narration either, still enables the animation
    EXPECT_TRUE(live.animator->enabled());
    EXPECT_FALSE(live.voice->isPlaying());
    EXPECT_TRUE(live.sfx->isPlaying());
}

TEST_F(VRSpawnerTest, WithoutEffectsSourceTheEffectsStepsAreSkipped) {
    Parts live = spawn(buildTemplate({.sfx = false}));
    // Clears what the spawn may have logged, so the final check covers the handlers alone.
    clearLog();
    click(kVoice);
    click(kSfx);  // nothing to play: the narration is not paused
    EXPECT_TRUE(live.voice->isPlaying());
    // Pause and restart both touch the effects source, so each must skip it when it is unset and
    // still handle the narration.
    click(kPause);
    click(kRestart);
    EXPECT_FALSE(live.voice->isPlaying());
    EXPECT_TRUE(log().empty());  // skipped without a message
}

// A missing animator must not end a handler early: the event list and the audio steps do not
// depend on it.
TEST_F(VRSpawnerTest, WithoutAnimatorPlayStillInvokesPlayEventsAndPauseRestartHandleAudio) {
    GameObject* tpl = buildTemplate({.animator = false});
    tpl->GetComponent<PrefabMetadata>()->playEvents.AddStoredListener({tpl->GetComponent<LessonProbe>(), "Go", {}});
    Parts live = spawn(tpl);
    click(kPlay);
    EXPECT_EQ(live.probe->goCalls, 1);
    EXPECT_TRUE(live.voice->isPlaying());
    click(kPause);
    EXPECT_TRUE(live.voice->isPaused());
    click(kRestart);
    EXPECT_FALSE(live.voice->isPaused());
    EXPECT_FALSE(live.voice->isPlaying());
}

// The handler sets the switch to the opposite of activeInHierarchy, not of activeSelf. Both agree
// while the ancestors are active, so the first two presses simply go off and on.
TEST_F(VRSpawnerTest, LegendsToggleByActiveInHierarchy) {
    Parts live = spawn(buildTemplate());
    click(kLegends);
    EXPECT_FALSE(live.legends->activeSelf());
    click(kLegends);
    EXPECT_TRUE(live.legends->activeSelf());

    // Switched on under an inactive ancestor: the press switches it on again, no change.
    GameObject* holder = make("Holder");
    // Moved out of the copy to get an inactive ancestor. The descriptor refers to the object
    // itself, so the control still finds it.
    live.legends->transform()->SetParent(holder->transform(), false);
    holder->SetActive(false);
    ASSERT_TRUE(live.legends->activeSelf());
    ASSERT_FALSE(live.legends->activeInHierarchy());
    // activeInHierarchy is false here, so the handler calls for true, which the object's own
    // switch already is.
    click(kLegends);
    EXPECT_TRUE(live.legends->activeSelf());
    EXPECT_FALSE(live.legends->activeInHierarchy());
}

TEST_F(VRSpawnerTest, LegendsWithoutRootDoNothing) {
    Parts live = spawn(buildTemplate({.legends = false}));
    click(kLegends);
    // An unset legends parent must not make the handler fall back to hiding the whole copy.
    EXPECT_TRUE(live.root->activeSelf());
}

// The spawner remembers one copy at a time but does not unbind before binding again. Each control
// therefore runs its handler twice, both times on the newer copy, and the older one can no longer
// be reached or despawned through the spawner.
TEST_F(VRSpawnerTest, SecondSpawnWhileLiveDoublesEveryListener) {
    GameObject* tpl = buildTemplate();
    Parts first = spawn(tpl);
    Parts second = spawn(tpl);
    EXPECT_NE(first.root, second.root);
    EXPECT_EQ(listenerCounts(), (std::vector<int>{2, 2, 2, 2, 2, 2}));

    click(kLegends);  // toggled twice
    EXPECT_TRUE(second.legends->activeSelf());
    EXPECT_TRUE(first.legends->activeSelf());

    click(kPlay);  // twice: the second copy runs and narrates
    EXPECT_TRUE(second.animator->enabled());
    EXPECT_TRUE(second.voice->isPlaying());
    EXPECT_FALSE(first.animator->enabled());  // out of reach
    EXPECT_FALSE(first.voice->isPlaying());

    // The animator goes from on to off to on again, while pausing a source twice is the same as
    // pausing it once.
    click(kPause);  // the switch is inverted twice, the audio paused all the same
    EXPECT_TRUE(second.animator->enabled());
    EXPECT_TRUE(second.voice->isPaused());

    spawner->OnPrefabDespawn();  // one removal takes both listeners of each control
    EXPECT_EQ(listenerCounts(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // Taken before the step because a Ref turns false once its object is destroyed, which the
    // plain pointers cannot show. Only the second copy goes; the first stays in the scene.
    Ref<GameObject> firstRef = first.root, secondRef = second.root;
    step();
    EXPECT_TRUE(firstRef);
    EXPECT_FALSE(secondRef);

    click(kPlay);  // unbound: nothing reaches the first copy
    EXPECT_FALSE(first.animator->enabled());
}

TEST_F(VRSpawnerTest, DespawnDestroysTheCopyAndUnbinds) {
    Parts live = spawn(buildTemplate());
    Ref<GameObject> copy = live.root;
    // The voice source sits on a child, so this checks that the whole hierarchy goes and not just
    // the root.
    Ref<AudioSource> voiceRef = live.voice;
    int roots = scene->rootCount();
    spawner->OnPrefabDespawn();
    EXPECT_TRUE(copy);  // removed at the end of the frame
    EXPECT_EQ(listenerCounts(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    step();
    EXPECT_FALSE(copy);
    EXPECT_FALSE(voiceRef);
    EXPECT_EQ(scene->rootCount(), roots - 1);
    for (int i = 0; i < 6; ++i) click(i);  // no listener left; nothing happens

    // The spawner is usable again after a despawn: one listener for each control shows that the
    // earlier bindings left nothing behind.
    Parts next = spawn(buildTemplate());  // the next topic
    EXPECT_EQ(listenerCounts(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    click(kPlay);
    EXPECT_TRUE(next.animator->enabled());
}

TEST_F(VRSpawnerTest, DespawnBeforeAnySpawnOrTwiceIsSilent) {
    GameObject* bystander = make("Bystander");
    // Counted before the spawn further down. Ending at the same number shows that the copy left
    // and that the template never counted as a scene root.
    int roots = scene->rootCount();
    clearLog();
    spawner->OnPrefabDespawn();
    step();
    EXPECT_EQ(scene->rootCount(), roots);
    EXPECT_TRUE(log().empty());

    spawn(buildTemplate());
    clearLog();
    spawner->OnPrefabDespawn();
    spawner->OnPrefabDespawn();  // same frame: the copy is already on its way out
    step();
    spawner->OnPrefabDespawn();  // later frame: the copy is gone
    step();
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(scene->rootCount(), roots);
    // A despawn with no live copy must not remove some other object of the scene.
    EXPECT_TRUE(Ref<GameObject>(bystander));
    EXPECT_EQ(listenerCounts(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
}

TEST_F(VRSpawnerTest, HandlersBeforeTheFirstSpawnDoNothing) {
    clearLog();
    // Called directly because the controls have no listeners before the first spawn, so clicks
    // would not reach the handlers.
    spawner->OnClickPlay();
    spawner->OnClickRestart();
    spawner->OnClickVoice();
    spawner->OnClickSFX();
    spawner->OnClickPause();
    spawner->OnClickLegends();
    EXPECT_TRUE(log().empty());
}

TEST_F(VRSpawnerTest, RegisteredFieldsAndOperations) {
    const TypeInfo* type = TypeRegistry::instance().find("VRSpawner");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->base, &typeOf<Behaviour>());
    std::vector<std::pair<std::string, bool>> fields;
    // The flag tells whether a field is stored. `meta` and `instance` are registered but not
    // stored, so cloning leaves them out, as the twin below shows.
    for (const FieldInfo& f : type->fields) fields.emplace_back(f.name, f.stored);
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, bool>>{{"play", true},
                                                                 {"legends", true},
                                                                 {"pause", true},
                                                                 {"voice", true},
                                                                 {"restart", true},
                                                                 {"sfx", true},
                                                                 {"meta", false},
                                                                 {"instance", false}}));
    std::vector<std::string> ops;
    for (const OperationInfo& o : type->operations) ops.push_back(o.name);
    EXPECT_EQ(ops, (std::vector<std::string>{"Spawn", "OnClickPlay", "OnClickRestart", "OnClickVoice", "OnClickSFX",
                                             "OnClickPause", "OnClickLegends", "OnPrefabDespawn"}));
    // Spawn is the one operation that takes an argument, an object of type GameObject; the loop
    // below checks that the others take none.
    EXPECT_EQ(type->operations[0].arg, ArgKind::Object);
    EXPECT_EQ(type->operations[0].objectType, &typeOf<GameObject>());
    for (std::size_t i = 1; i < type->operations.size(); ++i) EXPECT_EQ(type->operations[i].arg, ArgKind::None);

    // Content may call Spawn and the handlers by name.
    GameObject* tpl = buildTemplate();
    EXPECT_TRUE(callByName(spawner, "Spawn", Arg::of(tpl)));
    Parts live = parts(scene->GetRootGameObjects().back());
    EXPECT_NE(live.root, tpl);
    EXPECT_TRUE(callByName(spawner, "OnClickPlay"));
    EXPECT_TRUE(live.animator->enabled());

    // A copy of the spawner keeps its controls and starts without a live copy.
    GameObject* twin = Instantiate(spawner->gameObject());
    auto* copy = twin->GetComponent<VRSpawner>();
    // The controls lie outside the cloned object, so the twin refers to the very same buttons and
    // not to copies.
    EXPECT_EQ(copy->play.get(), controls[0]);
    EXPECT_EQ(type->findField("meta")->get(copy), nullptr);
    EXPECT_EQ(type->findField("instance")->get(copy), nullptr);
    // The original does have a live copy at this point, so the twin's nulls show that the
    // reference was not carried over.
    EXPECT_NE(type->findField("instance")->get(spawner), nullptr);
}

TEST_F(VRSpawnerTest, DescriptorRegisteredWithItsAuthoringMetadata) {
    const TypeInfo* type = TypeRegistry::instance().find("PrefabMetadata");
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->base, &typeOf<Behaviour>());
    using Attrs = std::map<std::string, std::string>;
    // Pairs a field name with its exact attributes. The table follows the order of registration,
    // since entries are compared by index.
    struct Expected {
        const char* name;
        Attrs attributes;
    };
    const Expected expected[] = {
        {"animator",
         {{"header", "Core Components"},
          {"group", "Core Components"},
          {"tooltip", "Main animator for this prefab (auto-detected)"}}},
        {"sfx", {{"header", "Audio"}, {"group", "Audio"}, {"tooltip", "Primary SFX source (can be null)"}}},
        {"voice_over", {{"group", "Audio"}}},
        {"legendsParent",
         {{"header", "Special References"},
          {"group", "Special References"},
          {"tooltip", "Legend parent object (auto-detected if contains 'legend' in name)"}}},
        {"transformData", {{"hidden", "true"}}},
        {"playEvents", {{"header", "Custom Events play"}, {"group", "Custom Events play"}}},
    };
    // Must stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(type->fields.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(type->fields[i].name, expected[i].name);
        EXPECT_TRUE(type->fields[i].stored) << expected[i].name;
        EXPECT_EQ(type->fields[i].attributes, expected[i].attributes) << expected[i].name;
    }
    // No field is given a value at construction.
    GameObject* go = GameObject::CreateTemplate("Empty");
    auto* meta = go->AddComponent<PrefabMetadata>();
    EXPECT_FALSE(meta->animator || meta->sfx || meta->voice_over || meta->legendsParent || meta->transformData);
    EXPECT_EQ(meta->playEvents.storedListenerCount(), 0);
}

}  // namespace
