/*
 * Presses the buttons of a sound panel and checks which sources play, pause or are muted and which
 * buttons are shown. The panel switches between a narration mode, with the voice unmuted and the
 * effects muted, and an effects mode with the reverse. The fixture wires the panel but leaves
 * PauseButton unset; options are set before start(), whose frame binds the presses. Tests then
 * click or call operations directly and compare snapshots such as face() and offers() with the
 * expected state.
 */
#include "lesson/SoundManager.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "support/audio.h"
#include "support/engine_fixture.h"

using namespace platform;

namespace {

// Active switches of PlayVoiceBtn, MuteVoiceBtn, PlayEffectBtn, MuteEffectBtn.
using Face = std::array<bool, 4>;
// The state before any mode or pause has touched the buttons: they are created active, and
// starting the panel leaves them so.
constexpr Face kAll{true, true, true, true};
// Shown after a pause or a replay: both Play buttons, neither Mute button.
constexpr Face kRest{true, false, true, false};
// In narration mode the voice can be muted and the effects can be switched on, so MuteVoiceBtn and
// PlayEffectBtn show.
constexpr Face kNarration{false, true, true, false};
// The mirror image of kNarration: the voice can be switched on and the effects muted.
constexpr Face kEffects{true, false, false, true};

class SoundManagerTest : public testing_support::EngineTest {
protected:
    SoundManagerTest() {
        frameTime = 0.25f;  // exact in binary: audio times compare exactly
        clip = testing_support::makeClip(engine, "track", 30);
        AnimationClip* loop = engine.createAsset<AnimationClip>("Loop");
        // Longer than any run in these tests, so stateTime() does not wrap and can be compared
        // with the elapsed seconds.
        loop->length = 10;
        loop->loop = true;
        controller = engine.createAsset<AnimatorController>("Scene");
        controller->addState("Loop", loop);

        panel = make("Panel")->AddComponent<SoundManager>();
        panel->voice = voice = source("Voice");
        sfxA = source("SfxA");
        sfxB = source("SfxB");
        panel->sfx = {sfxA, sfxB};
        panel->PlayButton = playBtn = button("Play");
        panel->ReplayButton = replayBtn = button("Replay");
        // Created but not assigned to the panel, because a set PauseButton changes what a Play
        // press does; tests that want it assign it before start().
        pauseBtn = button("Pause");
        panel->PlayVoiceBtn = playVoiceBtn = button("PlayVoice");
        panel->MuteVoiceBtn = muteVoiceBtn = button("MuteVoice");
        panel->PlayEffectBtn = playEffectBtn = button("PlayEffect");
        panel->MuteEffectBtn = muteEffectBtn = button("MuteEffect");
    }

    AudioSource* source(const char* name) { return testing_support::addSource(make(name), clip); }
    Button* button(const char* name) { return make(name)->AddComponent<Button>(); }
    Animator* animator(GameObject* go) {
        auto* a = go->AddComponent<Animator>();
        a->controller = controller;
        return a;
    }

    // The panel binds its presses and captures the state machines in its first frame, so a later
    // call is just one more frame.
    void start() { step(); }
    Face face() const {
        return {playVoiceBtn->gameObject()->activeSelf(), muteVoiceBtn->gameObject()->activeSelf(),
                playEffectBtn->gameObject()->activeSelf(), muteEffectBtn->gameObject()->activeSelf()};
    }
    // Interactability of PlayVoiceBtn and PlayEffectBtn, which always change together.
    std::array<bool, 2> offers() const { return {playVoiceBtn->interactable(), playEffectBtn->interactable()}; }
    std::vector<bool> effectsPlaying() const { return {sfxA->isPlaying(), sfxB->isPlaying()}; }
    std::vector<bool> effectsMuted() const { return {sfxA->mute(), sfxB->mute()}; }
    // Reads the panel's run-time flags through the registry. The field lookup is not checked for
    // null, so the name has to be a registered one.
    Json privateField(const char* name) const {
        return TypeRegistry::instance().find("SoundManager")->findField(name)->get(panel);
    }

    AudioClip* clip = nullptr;
    AnimatorController* controller = nullptr;
    SoundManager* panel = nullptr;
    AudioSource* voice = nullptr;
    AudioSource* sfxA = nullptr;
    AudioSource* sfxB = nullptr;
    Button* playBtn = nullptr;
    Button* pauseBtn = nullptr;
    Button* replayBtn = nullptr;
    Button* playVoiceBtn = nullptr;
    Button* muteVoiceBtn = nullptr;
    Button* playEffectBtn = nullptr;
    Button* muteEffectBtn = nullptr;
};

TEST_F(SoundManagerTest, StartBindsThePressesAndTakesTheOfferButtonsOutOfReach) {
    panel->PauseButton = pauseBtn;
    // Set before the start to show that the panel withdraws the two Play offers but does not
    // overwrite the setting of a Mute button.
    muteVoiceBtn->setInteractable(false);
    start();
    EXPECT_EQ(offers(), (std::array<bool, 2>{false, false}));
    EXPECT_FALSE(muteVoiceBtn->interactable()) << "content's interactability stays";
    EXPECT_TRUE(muteEffectBtn->interactable());
    EXPECT_EQ(face(), kAll) << "start shows no face";
    for (Button* b : {playBtn, pauseBtn, replayBtn}) EXPECT_EQ(b->onClick.runtimeListenerCount(), 1);
    step(3);
    EXPECT_EQ(playBtn->onClick.runtimeListenerCount(), 1) << "bound once";
}

TEST_F(SoundManagerTest, UnsetButtonsAndSourcesAreSkipped) {
    panel->PlayButton = nullptr;
    panel->ReplayButton = nullptr;
    panel->PlayVoiceBtn = panel->MuteVoiceBtn = panel->PlayEffectBtn = panel->MuteEffectBtn = nullptr;
    panel->voice = nullptr;
    // The null entry comes first, so the loop over the effects has to go past it to reach sfxB.
    panel->sfx = {nullptr, sfxB};
    start();
    // The button object still exists, but the panel no longer refers to it and so binds nothing.
    EXPECT_EQ(playBtn->onClick.runtimeListenerCount(), 0);
    // Without a voice the mode is not entered at all; otherwise the effects would fall silent with
    // nothing to hear in their place.
    panel->playVoice();
    EXPECT_FALSE(sfxB->mute()) << "narration mode needs the narration";
    panel->MuteVoice();
    panel->playEffect();
    EXPECT_TRUE(sfxB->isPlaying()) << "effects mode without narration still plays the effects";
    panel->pauseVoice();
    panel->StopVoice();
    panel->MuteEffect();
    EXPECT_TRUE(sfxB->mute());
    EXPECT_TRUE(log().empty());
}

// Without CanPause the Play press plays the effects and enters narration mode while the narration is audible;
// with merla as well narration mode runs twice, to the same effect: nothing is restarted that plays.
TEST_F(SoundManagerTest, PlayPressPlaysEffectsAndEntersNarrationMode) {
    for (bool merla : {false, true}) {
        SCOPED_TRACE(merla ? "merla" : "no merla");
        panel->merla = merla;
        // On the second pass the panel has already started, so this only runs a frame and adds no
        // second binding to the Play button.
        start();
        playBtn->Click();
        EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
        // Muting and playing are independent: the effects run on silently, so switching to them
        // later does not have to start them.
        EXPECT_EQ(effectsMuted(), (std::vector<bool>{true, true}));
        EXPECT_TRUE(voice->isPlaying());
        EXPECT_FALSE(voice->mute());
        EXPECT_EQ(face(), kNarration);
        EXPECT_EQ(offers(), (std::array<bool, 2>{true, true}));
        // Narration mode leaves SfxState true and VoiceState false; effects mode leaves the
        // opposite pair.
        EXPECT_EQ(privateField("SfxState"), true);
        EXPECT_EQ(privateField("VoiceState"), false);
        // Four frames of 0.25 s put the sources at 1.0 s, which tells a restart, back at 0, from a
        // source that played on.
        step(4);
        EXPECT_EQ(voice->time(), 1.0f);
        playBtn->Click();  // effects start over; the playing narration goes on
        EXPECT_EQ(sfxA->time(), 0.0f);
        EXPECT_TRUE(sfxA->isPlaying());
        EXPECT_EQ(voice->time(), 1.0f);
        // Both kinds of source are stopped so that the merla pass also begins with nothing
        // playing. The mute switches carry over, and narration mode sets them again.
        panel->StopEffect();
        panel->StopVoice();
    }
}

TEST_F(SoundManagerTest, PlayPressLeavesNarrationMutedByMuteVoice) {
    start();
    // Despite its name this does more than mute: it enters effects mode, which unmutes the effects
    // and starts them.
    panel->MuteVoice();
    EXPECT_EQ(face(), kEffects);
    EXPECT_TRUE(voice->mute());
    EXPECT_EQ(effectsMuted(), (std::vector<bool>{false, false}));
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    step(4);
    playBtn->Click();
    EXPECT_EQ(sfxA->time(), 0.0f) << "played again";
    EXPECT_EQ(effectsMuted(), (std::vector<bool>{false, false}));
    // The press looks at the mute switch of the voice: a muted narration is neither unmuted nor
    // started, and effects mode stays.
    EXPECT_TRUE(voice->mute());
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(face(), kEffects);
}

TEST_F(SoundManagerTest, CanPauseWithoutPauseButtonAlternatesPlayAndPause) {
    panel->CanPause = true;
    start();
    playBtn->Click();
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    EXPECT_FALSE(voice->isPlaying()) << "without merla no narration";
    // Neither mode was entered, so the buttons still look as they did at the start, though the two
    // offers have become interactable.
    EXPECT_EQ(face(), kAll);
    EXPECT_EQ(offers(), (std::array<bool, 2>{true, true}));
    step(4);

    playBtn->Click();  // pauses
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{false, false}));
    EXPECT_TRUE(sfxA->isPaused());
    EXPECT_EQ(face(), kRest);
    EXPECT_EQ(offers(), (std::array<bool, 2>{false, false}));
    // With no Pause button this flag carries the cycle: a press that finds it false plays and sets
    // it, and one that finds it true pauses and clears it.
    EXPECT_EQ(privateField("playBtnState"), false);
    step(4);
    // The second that passed while paused is not counted: the effects stand where the pause caught
    // them.
    EXPECT_EQ(sfxA->time(), 1.0f);

    playBtn->Click();  // plays: the paused effects continue
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    EXPECT_EQ(sfxA->time(), 1.0f);
    EXPECT_EQ(offers(), (std::array<bool, 2>{true, true}));

    // The effects were playing, so without this reset the following press would have been the
    // pausing one.
    replayBtn->Click();  // back to the start of the cycle: the next press plays
    playBtn->Click();
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    EXPECT_EQ(sfxA->time(), 0.0f);
}

TEST_F(SoundManagerTest, CanPauseWithMerlaStartsAndPausesNarration) {
    panel->CanPause = true;
    panel->merla = true;
    start();
    playBtn->Click();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(face(), kNarration);
    // With merla the press also enters narration mode, so the effects it has just started are
    // muted.
    EXPECT_EQ(effectsMuted(), (std::vector<bool>{true, true}));
    playBtn->Click();
    EXPECT_TRUE(voice->isPaused());
    EXPECT_EQ(face(), kRest);
}

TEST_F(SoundManagerTest, WithPauseButtonEveryPlayPressPlaysAndPausePressPauses) {
    panel->CanPause = true;
    panel->PauseButton = pauseBtn;
    panel->merla = true;
    start();
    playBtn->Click();
    // A second press in a row would pause if PauseButton were unset; with it set, both presses
    // play.
    playBtn->Click();
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(voice->isPlaying());
    step(4);

    pauseBtn->Click();
    EXPECT_TRUE(voice->isPaused());
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{false, false}));
    EXPECT_EQ(face(), kRest);
    EXPECT_EQ(offers(), (std::array<bool, 2>{false, false}));
    // In the alternating cycle a pause clears this flag, but here pausing belongs to the other
    // button and the flag keeps the value from the Play press.
    EXPECT_EQ(privateField("playBtnState"), true) << "the Pause press leaves it";

    playBtn->Click();
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 1.0f) << "the paused narration continues";
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    EXPECT_EQ(face(), kNarration);
}

TEST_F(SoundManagerTest, ReplayStopsAudioAndNextPlayStartsFromTheBeginning) {
    start();
    playBtn->Click();
    step(4);
    replayBtn->Click();
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(voice->isPlaying());
    // This is what separates Replay from Pause: a paused source would continue from 1.0 s at the
    // next press, a stopped one begins at 0.
    EXPECT_FALSE(voice->isPaused());
    EXPECT_EQ(face(), kRest);
    EXPECT_EQ(offers(), (std::array<bool, 2>{false, false}));
    step(2);
    playBtn->Click();
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(voice->time(), 0.0f);
    EXPECT_EQ(sfxB->time(), 0.0f);
}

// Replay disables the state machines that were on active objects when the panel started, and nothing
// enables them again; those that became active or were copied into the scene later keep running.
TEST_F(SoundManagerTest, ReplayDisablesOnlyTheStateMachinesCapturedAtStart) {
    Animator* model = animator(make("Model"));
    GameObject* parent = make("Parent");
    // A state machine on a child object is captured as well, not just those on root objects.
    Animator* child = animator(make("Child", parent->transform()));
    Animator* idle = animator(make("Idle"));
    idle->setEnabled(false);  // a disabled one on an active object is captured too
    GameObject* hidden = make("Hidden");
    Animator* late = animator(hidden);
    // Inactive while the panel starts, so its state machine is not captured, even though the
    // object is switched on afterwards.
    hidden->SetActive(false);
    Animator* gone = animator(make("Gone"));
    // The template's state machine is not captured either; the copy made from it after the start
    // counts as a newcomer.
    GameObject* tpl = GameObject::CreateTemplate("Topic");
    animator(tpl);
    start();

    hidden->SetActive(true);
    Animator* copied = Instantiate(tpl)->GetComponent<Animator>();
    Destroy(gone->gameObject());
    step(4);
    replayBtn->Click();  // the destroyed one is skipped
    EXPECT_FALSE(model->enabled());
    EXPECT_FALSE(child->enabled());
    EXPECT_FALSE(idle->enabled());
    EXPECT_TRUE(late->enabled());
    EXPECT_TRUE(copied->enabled());

    float frozen = model->stateTime();
    // Every operation here might be expected to set the captured state machines going again; none
    // of them does.
    playBtn->Click();
    panel->playVoice();
    panel->playEffect();
    panel->MuteVoice();
    step(4);
    EXPECT_FALSE(model->enabled());
    EXPECT_EQ(model->stateTime(), frozen);
    // The copy has run for 4 + 4 frames of 0.25 s, or 2.0 s, and the replay in between did not
    // hold it up.
    EXPECT_EQ(copied->stateTime(), 2.0f) << "the copy keeps running";
}

TEST_F(SoundManagerTest, ModeOperations) {
    start();
    // Effects mode plays only what is not playing.
    sfxA->Play();
    step(4);
    // sfxA is already at 1.0 s and must stay there, while the silent sfxB is started.
    panel->playEffect();
    EXPECT_EQ(sfxA->time(), 1.0f);
    EXPECT_TRUE(sfxB->isPlaying());
    EXPECT_TRUE(voice->mute());
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(privateField("SfxState"), false);
    EXPECT_EQ(privateField("VoiceState"), true);

    // MuteEffect mutes the effects alone.
    const Face before = face();
    panel->MuteEffect();
    EXPECT_EQ(effectsMuted(), (std::vector<bool>{true, true}));
    EXPECT_EQ(effectsPlaying(), (std::vector<bool>{true, true}));
    EXPECT_TRUE(voice->mute());
    EXPECT_EQ(face(), before);
    // The mode operations do not touch interactability, so the offers are still withdrawn, as the
    // start left them.
    EXPECT_EQ(offers(), (std::array<bool, 2>{false, false}));

    // Narration mode: the effects muted, the narration unmuted and played.
    panel->playVoice();
    // The earlier effects mode had muted the voice, so playing it is not enough; the mode has to
    // lift the mute too.
    EXPECT_FALSE(voice->mute());
    EXPECT_TRUE(voice->isPlaying());
    EXPECT_EQ(effectsMuted(), (std::vector<bool>{true, true}));
}

TEST_F(SoundManagerTest, WithoutEffectSourcesModesLeaveTheNarrationAlone) {
    panel->sfx.clear();
    start();
    panel->playEffect();
    EXPECT_FALSE(voice->mute()) << "no source, no change";
    // True is the value a new panel has, so the flag shows that the mode change did not happen.
    EXPECT_EQ(privateField("SfxState"), true);

    panel->MuteVoice();
    // MuteVoice does not depend on effects being there: it still mutes the voice and shows the
    // effects face, unlike playEffect just before.
    EXPECT_TRUE(voice->mute());
    EXPECT_EQ(face(), kEffects);
    EXPECT_FALSE(voice->isPlaying());
}

TEST_F(SoundManagerTest, RegisteredFieldsDefaultsAndOperations) {
    const TypeInfo* type = TypeRegistry::instance().find("SoundManager");
    ASSERT_NE(type, nullptr);
    // Types are compared by address, which relies on typeOf giving the same TypeInfo for a type
    // each time.
    EXPECT_EQ(type->base, &typeOf<Behaviour>());
    std::vector<std::pair<std::string, bool>> fields;
    for (const FieldInfo& f : type->fields) fields.emplace_back(f.name, f.stored);
    // Names, order and the stored flag are compared together. The last three entries are run-time
    // state, registered so that they can be read but not marked as stored.
    EXPECT_EQ(fields, (std::vector<std::pair<std::string, bool>>{{"sfx", true},
                                                                 {"voice", true},
                                                                 {"PlayButton", true},
                                                                 {"PauseButton", true},
                                                                 {"ReplayButton", true},
                                                                 {"PlayEffectBtn", true},
                                                                 {"MuteEffectBtn", true},
                                                                 {"PlayVoiceBtn", true},
                                                                 {"MuteVoiceBtn", true},
                                                                 {"CanPause", true},
                                                                 {"merla", true},
                                                                 {"SfxState", false},
                                                                 {"VoiceState", false},
                                                                 {"playBtnState", false}}));
    using Attrs = std::map<std::string, std::string>;
    // Attribute values are kept as text, so the spacing is the string 10 and not a number.
    EXPECT_EQ(type->findField("PlayButton")->attributes, (Attrs{{"header", "Animation buttons"}, {"space", "10"}}));
    EXPECT_EQ(type->findField("PlayEffectBtn")->attributes, (Attrs{{"header", "Sound buttons"}, {"space", "10"}}));

    auto* fresh = make("Fresh")->AddComponent<SoundManager>();
    std::vector<Json> defaults;
    for (const char* name : {"CanPause", "merla", "SfxState", "VoiceState", "playBtnState"})
        defaults.push_back(type->findField(name)->get(fresh));
    // Read before the new panel has run a frame, so these are the values from construction. Both
    // mode flags begin true, a pair that neither mode leaves behind.
    EXPECT_EQ(defaults, (std::vector<Json>{false, false, true, true, false}));

    std::vector<std::string> ops;
    for (const OperationInfo& o : type->operations) ops.push_back(o.name);
    EXPECT_EQ(ops, (std::vector<std::string>{"playEffect", "playVoice", "MuteVoice", "MuteEffect", "pauseVoice",
                                             "pauseEffect", "StopEffect", "StopVoice"}));
    start();
    // Calling by name has to reach the same code as a direct call, so the effects face must
    // appear.
    EXPECT_TRUE(callByName(panel, "MuteVoice"));
    EXPECT_EQ(face(), kEffects);
}

}  // namespace
