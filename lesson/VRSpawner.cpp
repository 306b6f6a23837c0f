/*
 * Spawn stores the new copy in instance and its descriptor in meta, then connects the controls.
 * From there each click handler fetches meta afresh and returns when it is null, so a click
 * without a descriptor does nothing. OnPrefabDespawn undoes the connection, and its list of
 * handlers must match the one in Spawn.
 */
#include "lesson/VRSpawner.h"

#include "platform/engine/reflect.h"

using namespace platform;

// Handler is a template argument, so the same member function can be named again in unbind to find
// the listener to remove.
template <auto Handler>
void VRSpawner::bind(Button* control, const char* warning) {
    if (control)
        control->onClick.AddListener<Handler>(this);
    else
        Debug::LogWarning(warning);
}

template <auto Handler>
void VRSpawner::unbind(Button* control) {
    if (control) control->onClick.RemoveListener<Handler>(this);
}

void VRSpawner::Spawn(GameObject* prefab) {
    // Checked before anything changes, so a failed call leaves the current copy and its listeners
    // as they were.
    if (!prefab) {
        Debug::LogError("Spawn failed: prefab is null.");
        return;
    }
    Transform* self = transform();
    GameObject* copy = Instantiate(prefab, self->position(), self->rotation());
    instance = copy;
    // May be null. The controls are still bound below, and their handlers then return early.
    meta = copy->GetComponent<PrefabMetadata>();
    // The copy is a root: its stored placement is its world placement.
    if (meta && meta->transformData) meta->transformData->ApplyToTransform(copy->transform());

    bind<&VRSpawner::OnClickPlay>(play, "play is not assigned");
    bind<&VRSpawner::OnClickLegends>(legends, "legends is not assigned");
    bind<&VRSpawner::OnClickVoice>(voice, "voice is not assigned");
    bind<&VRSpawner::OnClickSFX>(sfx, "sfx is not assigned");
    bind<&VRSpawner::OnClickPause>(pause, "pause is not assigned");
    bind<&VRSpawner::OnClickRestart>(restart, "No InteractableUnityEventWrapper on restart");
}

void VRSpawner::OnClickPlay() {
    PrefabMetadata* m = meta.get();
    if (!m) return;
    // One stored listener is enough to take over: the state machine is then not switched on here,
    // and the listeners have to start whatever should move. The narration below plays in both
    // cases.
    if (m->playEvents.storedListenerCount() > 0)
        m->playEvents.Invoke();
    else if (Animator* a = m->animator.get())
        a->setEnabled(true);
    if (AudioSource* v = m->voice_over.get(); v && v->clip()) v->Play();
}

void VRSpawner::OnClickRestart() {
    PrefabMetadata* m = meta.get();
    if (!m) return;
    if (Animator* a = m->animator.get()) {
        // The order matters: Rebind resets the machine, Update(0) applies the first pose without
        // advancing time, and only then is the machine switched off to hold it. Play switches it
        // on again, unless playEvents takes over.
        a->Rebind();
        a->Update(0);
        a->setEnabled(false);
    }
    if (AudioSource* v = m->voice_over.get()) v->Stop();
    if (AudioSource* s = m->sfx.get()) s->Stop();
}

void VRSpawner::OnClickVoice() {
    PrefabMetadata* m = meta.get();
    if (!m) return;
    AudioSource* v = m->voice_over.get();
    // Tested before the effects are paused, so a missing narration or clip leaves them playing.
    if (!v || !v->clip()) return;
    if (AudioSource* s = m->sfx.get(); s && s->isPlaying()) s->Pause();
    v->Play();
}

void VRSpawner::OnClickSFX() {
    PrefabMetadata* m = meta.get();
    if (!m) return;
    AudioSource* s = m->sfx.get();
    // The narration is paused only once an effects source is known to exist.
    if (!s) return;
    if (AudioSource* v = m->voice_over.get(); v && v->isPlaying()) v->Pause();
    s->Play();
}

void VRSpawner::OnClickPause() {
    PrefabMetadata* m = meta.get();
    if (!m) return;
    // Two presses on a running machine switch it off and then on, while audio paused by the first
    // press stays paused until another control plays it.
    if (Animator* a = m->animator.get()) a->setEnabled(!a->enabled());
    if (AudioSource* v = m->voice_over.get(); v && v->clip() && v->isPlaying()) v->Pause();
    if (AudioSource* s = m->sfx.get(); s && s->clip() && s->isPlaying()) s->Pause();
}

void VRSpawner::OnClickLegends() {
    PrefabMetadata* m = meta.get();
    if (!m) return;
    if (Transform* root = m->legendsParent.get()) {
        GameObject* go = root->gameObject();
        // The test reads the state in the hierarchy, which counts inactive parents too, while
        // SetActive changes only this object's own switch.
        go->SetActive(!go->activeInHierarchy());
    }
}

void VRSpawner::OnPrefabDespawn() {
    if (GameObject* copy = instance.get()) Destroy(copy);
    // Each line pairs with a bind in Spawn; a handler added there needs its unbind here, or its
    // listener stays on the control after the copy is gone.
    unbind<&VRSpawner::OnClickPlay>(play);
    unbind<&VRSpawner::OnClickLegends>(legends);
    unbind<&VRSpawner::OnClickVoice>(voice);
    unbind<&VRSpawner::OnClickSFX>(sfx);
    unbind<&VRSpawner::OnClickPause>(pause);
    unbind<&VRSpawner::OnClickRestart>(restart);
}

REFLECT(VRSpawner) {
    // meta and instance are registered as private because Spawn fills them, unlike the six
    // controls, which content assigns.
    reflect<VRSpawner>("VRSpawner")
        .base<Behaviour>()
        .field("play", &VRSpawner::play)
        .field("legends", &VRSpawner::legends)
        .field("pause", &VRSpawner::pause)
        .field("voice", &VRSpawner::voice)
        .field("restart", &VRSpawner::restart)
        .field("sfx", &VRSpawner::sfx)
        .field("meta", &VRSpawner::meta, Access::Private)
        .field("instance", &VRSpawner::instance, Access::Private)
        .op("Spawn", &VRSpawner::Spawn)
        .op("OnClickPlay", &VRSpawner::OnClickPlay)
        .op("OnClickRestart", &VRSpawner::OnClickRestart)
        .op("OnClickVoice", &VRSpawner::OnClickVoice)
        .op("OnClickSFX", &VRSpawner::OnClickSFX)
        .op("OnClickPause", &VRSpawner::OnClickPause)
        .op("OnClickLegends", &VRSpawner::OnClickLegends)
        .op("OnPrefabDespawn", &VRSpawner::OnPrefabDespawn);
}
