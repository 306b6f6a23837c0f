/*
 * Runs the frame loop and owns the game objects, assets and services it works on. A behaviour
 * waits in a queue for its Start and only then joins the per-frame lists that step() walks;
 * destroyed objects wait in another queue until the sweep near the end of the frame. Callbacks can
 * add, disable or destroy things while a pass is running. Loops over growing vectors therefore go
 * by index, queues hold handles that are looked up again before use, and removal from a list
 * leaves a hole instead of shifting entries.
 */
#include "platform/engine/engine.h"

#include <algorithm>
#include <stdexcept>

#include "platform/engine/callback_guard.h"
#include "platform/engine/routine_scheduler.h"

namespace platform {

namespace {
// Engines form a stack through previous_: the newest is current and its destructor puts the one
// before back, so they must be destroyed in reverse order of creation.
Engine* g_current = nullptr;
}

ObjectTable& objectTable() { return Engine::current().objects(); }

Engine::Engine() : routines_(std::make_unique<RoutineScheduler>()), previous_(g_current) { g_current = this; }

Engine::~Engine() {
    // Services shut down while the others still exist, and only then are they deleted. This engine
    // stays current until the last line, so code run by these steps can still reach it through
    // current().
    for (auto& s : services_) s->shutdown();
    routines_->clear();
    services_.clear();
    serviceByType_.clear();
    // Objects go children first, so that no object outlives its parent's list.
    for (auto& owned : owned_) owned.reset();
    owned_.clear();
    scenes_.clear();
    assets_.clear();
    g_current = previous_;
}

Engine& Engine::current() {
    if (!g_current) throw std::logic_error("no engine");
    return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::adopt(GameObject* go) {
    // The handle's index is also the slot of the owner, which makes release a direct lookup. With
    // 5 slots, index 7 grows the vector to 8 and leaves slots 5 and 6 null, so readers of owned_
    // must expect null entries.
    std::size_t index = go->handle().index;
    if (owned_.size() <= index) owned_.resize(index + 1);
    owned_[index].reset(go);
}

void Engine::adoptTemplate(GameObject* root) { templates_.push_back(root); }

Object* Engine::adoptAsset(std::unique_ptr<Object> asset) {
    assets_.push_back(std::move(asset));
    return assets_.back().get();
}

void Engine::discard(GameObject* go) {
    Transform* t = go->transform();
    // The object is unlinked from its parent or from the scene's roots first, because discardTree
    // frees it. An object with neither needs no unlinking here.
    if (Transform* p = t->parent())
        p->removeChild(t);
    else if (Scene* s = go->scene())
        s->removeRoot(go);
    discardTree(go);
}

void Engine::discardTree(GameObject* go) {
    // The children go with their parent, whose list goes with it: no child is erased from it one by one.
    std::vector<Transform*> children;
    children.swap(go->transform()->children_);
    for (Transform* child : children)
        if (child) discardTree(child->gameObject());  // a hole left by a child that went first
    if (!go->scene()) std::erase(templates_, go);
    // Frees the object; go must not be used after this.
    owned_[go->handle().index].reset();
}

// ---- per-frame lists ----

void BehaviourLists::add(Behaviour* b) {
    // Guards against a second entry, which would call the behaviour twice in a pass and lose the
    // first slot.
    if (b->listed_) return;
    b->listed_ = true;
    for (int m = 0; m < 3; ++m) {
        // Bit m of the mask stands for table m. A mask of binary 110 lists the behaviour for
        // Update and LateUpdate and leaves its FixedUpdate slot at -1.
        if (!(b->type().moments & (1u << m))) continue;
        Group& g = groupOf(m, b->type());
        b->listSlot_[m] = static_cast<int>(g.items.size());
        g.items.push_back(b);
    }
}

void BehaviourLists::remove(Behaviour* b) {
    if (!b->listed_) return;
    b->listed_ = false;
    for (int m = 0; m < 3; ++m) {
        if (b->listSlot_[m] < 0) continue;
        Group& g = groupOf(m, b->type());
        // Writing null keeps the other entries' slots right and a running pass on course. In a
        // group of 4, two holes give 4 > 4, which is false, and the third gives 6 > 4, so the
        // group closes up. During a pass this waits until run() ends.
        g.items[static_cast<std::size_t>(b->listSlot_[m])] = nullptr;
        b->listSlot_[m] = -1;
        // Outside a pass a group closes its holes once they are half of it, so that removing many
        // behaviours one by one costs each a constant share.
        if (++g.holes * 2 > g.items.size() && running_[m] == 0) compact(g, m);
    }
}

// Groups are added at the end and not removed, so their order is that of first use. The reference
// holds only until another group is added for the same moment.
BehaviourLists::Group& BehaviourLists::groupOf(int moment, const TypeInfo& type) {
    auto& groups = groups_[moment];
    for (Group& g : groups)
        if (g.type == &type) return g;
    groups.push_back(Group{&type, {}, 0});
    return groups.back();
}

// Closes the holes in place and keeps the order. From A, null, B it makes A, B, and B's slot goes
// from 2 to 1; without that update a later remove() would clear the wrong entry.
void BehaviourLists::compact(Group& g, int moment) {
    std::size_t out = 0;
    for (Behaviour* b : g.items) {
        if (!b) continue;
        b->listSlot_[moment] = static_cast<int>(out);
        g.items[out++] = b;
    }
    g.items.resize(out);
    g.holes = 0;
}

void BehaviourLists::compact(int moment) {
    for (Group& g : groups_[moment])
        if (g.holes != 0) compact(g, moment);
}

std::size_t BehaviourLists::count(int moment) const {
    std::size_t n = 0;
    for (const Group& g : groups_[moment]) n += g.items.size() - g.holes;
    return n;
}

// ---- the frame ----

void Engine::runStarts() {
    // Behaviours made by a Start start in this same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        // An earlier Start may have destroyed this behaviour, so the handle is looked up now. The
        // cast relies on queueStart() taking only behaviours.
        auto* b = static_cast<Behaviour*>(objects_.get(pendingStart_[i]));
        if (!b || b->started_) continue;
        if (!b->enableCalled_) {  // disabled before it could start: waits for its next OnEnable
            b->pendingStart_ = false;
            continue;
        }
        b->pendingStart_ = false;
        // Set before the call, so a Start that throws is not run again.
        b->started_ = true;
        guarded(b, "Start", [b] { b->Start(); });
        // Start may have removed or disabled the behaviour. The handle is tested before b is
        // touched, and only a survivor that is still enabled joins the per-frame lists.
        if (objects_.get(pendingStart_[i]) && b->enableCalled_) behaviours_.add(b);
    }
    pendingStart_.clear();
}

void Engine::runFixedSteps() {
    const double fixed = time_.fixedDeltaTime;
    // The remainder carries over between frames. With steps of 0.02 s, a frame of 0.05 s runs two
    // steps and keeps 0.01; the next such frame starts from 0.06 and runs three.
    fixedAccumulator_ += time_.deltaTime;
    float frameDelta = time_.deltaTime;
    // The small allowance lets a step run when rounding has left the sum a hair short of a full
    // one.
    while (fixedAccumulator_ + 1e-9 >= fixed) {
        fixedAccumulator_ -= fixed;
        time_.inFixedStep = true;
        // Callbacks and services that read deltaTime inside a fixed step get the step's length;
        // the frame's own value is put back after each step.
        time_.deltaTime = time_.fixedDeltaTime;
        behaviours_.run(0, [](Behaviour* b) { b->FixedUpdate(); });
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->step(Phase::Physics);
        time_.inFixedStep = false;
        time_.deltaTime = frameDelta;
    }
}

void Engine::step(float dt) {
    if (ended_) return;
    inFrame_ = true;
    auto services = [this](Phase p) {
        // By index, because a service made on first use during this loop is appended to the same
        // vector.
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->step(p);
    };
    time_.unscaledDeltaTime = dt;
    // The scale is read once here, so a change made by a callback affects deltaTime from the next
    // frame on.
    time_.deltaTime = dt * time_.timeScale;

    scenes_.joinPending();                                  // 1
    runStarts();                                            // 2
    runFixedSteps();                                        // 3
    runStarts();                                            //   then Start of the behaviours made during them
    behaviours_.run(1, [](Behaviour* b) { b->Update(); });  // 4
    services(Phase::Tweens);                                // 5
    routines_->resume(WaitKind::NextFrame);                 // 6
    routines_->runInvokes();
    services(Phase::Animation);  // 7
    services(Phase::Media);
    behaviours_.run(2, [](Behaviour* b) { b->LateUpdate(); });  // 8
    services(Phase::Render);                                    // 9
    inEndOfFrame_ = true;                                       // 10
    routines_->resume(WaitKind::EndOfFrame);
    inEndOfFrame_ = false;
    sweepDestroyed();  // 11
    // Runs after the sweep, so objects removed in this frame get no OnApplicationQuit.
    if (application_.quitRequested) runQuit();
    services(Phase::FrameEnd);  // 12

    // Time moves on only after the phases, so callbacks throughout the frame read the same start
    // time.
    time_.time += time_.deltaTime;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    inFrame_ = false;
}

void Engine::sweepDestroyed() {
    // The clock has not advanced yet, so the due time is compared with the end of this frame: at
    // time 1.0 with a delta of 0.5, a target due at 1.5 goes now.
    for (std::size_t i = 0; i < delayedDestroys_.size(); ++i)
        if (time_.time + time_.deltaTime + kTimeSlack >= delayedDestroys_[i].due)
            Destroy(objects_.get(delayedDestroys_[i].target));
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) {
        return !objects_.get(d.target) || objects_.get(d.target)->destroying();
    });
    if (!destroyQueue_.empty())
        for (std::size_t i = 0; i < services_.size(); ++i) services_[i]->step(Phase::Removal);
    // Callbacks run below may queue more objects. Swapping the queue out keeps the inner loop's
    // vector unchanged, and the outer loop repeats until nothing new was queued.
    while (!destroyQueue_.empty()) {
        std::vector<Handle> queue;
        queue.swap(destroyQueue_);
        for (Handle h : queue) {
            Object* o = objects_.get(h);
            // An object already removed along with an earlier entry, such as its parent, no longer
            // resolves and is skipped.
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                destroyNow(go);
            else
                destroyComponentNow(static_cast<Component*>(o));
        }
    }
}

void Engine::destroyNow(GameObject* go) {
    Handle self = go->handle();
    // OnDisable through the subtree, then OnDestroy of every behaviour that woke, parents first.
    go->activeSelf_ = false;
    go->refreshActive();
    std::function<void(GameObject&)> onDestroy = [&](GameObject& g) {
        // Handles are collected first because an OnDestroy may change the component list; those
        // that no longer resolve are skipped.
        std::vector<Handle> comps;
        for (const auto& c : g.components()) comps.push_back(c->handle());
        for (Handle h : comps)
            if (auto* b = dynamic_cast<Behaviour*>(objects_.get(h)); b && b->awoken_)
                guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
        for (Transform* child : std::vector<Transform*>(g.transform()->children()))
            if (child->parent() == g.transform()) onDestroy(*child->gameObject());
    };
    onDestroy(*go);
    // The callbacks may have removed the object already, so the handle kept from the start decides
    // whether anything is left to delete.
    if (objects_.get(self)) discard(go);
}

void Engine::destroyComponentNow(Component* c) {
    GameObject* go = c->gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        // The component is disabled and its routines stopped before OnDestroy runs, so OnDisable
        // comes first and no routine outlives its owner.
        go->disableBehaviour(*b);
        routines_->stopAll(*b);
        if (b->awoken_) guarded(b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    auto& comps = go->components_;
    // Searched only after the callbacks, which may have changed the list. Erasing the entry
    // deletes the component.
    auto it = std::find_if(comps.begin(), comps.end(), [&](const auto& p) { return p.get() == c; });
    if (it != comps.end()) comps.erase(it);
}

void Engine::runQuit() {
    // Set first, so isQuitting() is already true inside the callbacks.
    application_.quitting = true;
    std::vector<Handle> all;
    for (const auto& owned : owned_)  // objects of scenes still loading never woke: they get no quit either
        if (owned && owned->scene() && owned->scene()->isLoaded())
            for (const auto& c : owned->components())
                if (dynamic_cast<Behaviour*>(c.get())) all.push_back(c->handle());
    // An earlier callback may have deleted a later behaviour, so each handle is looked up again.
    // The cast holds because only behaviours were collected.
    for (Handle h : all)
        if (auto* b = static_cast<Behaviour*>(objects_.get(h)))
            guarded(b, "OnApplicationQuit", [b] { b->OnApplicationQuit(); });
    ended_ = true;
}

// ---- time and application ----

float Time::deltaTime() { return Engine::current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Engine::current().time().time); }
double Time::timeAsDouble() { return Engine::current().time().time; }
float Time::fixedDeltaTime() { return Engine::current().time().fixedDeltaTime; }
float Time::timeScale() { return Engine::current().time().timeScale; }
// A negative scale becomes 0, which makes deltaTime 0 and stops scaled time from advancing.
void Time::setTimeScale(float scale) { Engine::current().time().timeScale = scale < 0 ? 0 : scale; }
std::int64_t Time::frameCount() { return Engine::current().time().frameCount; }

int Application::targetFrameRate() { return Engine::current().application().targetFrameRate; }
void Application::setTargetFrameRate(int fps) { Engine::current().application().targetFrameRate = fps; }
// Only records the request; the running or next step() acts on it after its sweep, so the caller
// carries on normally.
void Application::Quit() { Engine::current().application().quitRequested = true; }
bool Application::isQuitting() { return Engine::current().application().quitting; }
void Application::OpenURL(const std::string& url) {
    auto& handler = Engine::current().application().openUrl;
    if (handler)
        handler(url);
    else
        Debug::Log(cat("OpenURL: ", url));
}

}  // namespace platform
