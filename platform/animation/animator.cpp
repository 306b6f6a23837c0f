#include "platform/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflect.h"

namespace platform {

namespace {
// A time step that would wrap a short looping clip more often than this skips the surplus loops.
constexpr int kMaxLoopsPerStep = 1000;

void warnMissing(std::string_view name, const Object* context) {
    Debug::LogWarning(cat("Parameter '", name, "' does not exist."), context);
}
}  // namespace

Arg AnimationEvent::arg() const {
    switch (argument) {
        case EventArg::String:
            return Arg::of(stringValue);
        case EventArg::Int:
            return Arg::of(intValue);
        case EventArg::Float:
            return Arg::of(floatValue);
        case EventArg::None:
            break;
    }
    return {};
}

Vector3 AnimationCurve::evaluate(float time) const {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (property == CurveProperty::Active) return a.value;
    float span = b.time - a.time;
    float t = span > 0 ? (time - a.time) / span : 1;
    return Vector3::LerpUnclamped(a.value, b.value, t);
}

// ---- controller ----

AnimatorController& AnimatorController::addBool(std::string name, bool value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = value;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::addInt(std::string name, int value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = value;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::addFloat(std::string name, float value) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = value;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::addTrigger(std::string name) {
    AnimatorParameter p;
    p.name = std::move(name);
    p.type = AnimatorParameterType::Trigger;
    parameters.push_back(std::move(p));
    return *this;
}

AnimatorController& AnimatorController::addState(std::string name, AnimationClip* clip, float speed) {
    AnimatorState s;
    s.name = std::move(name);
    s.clip = clip;
    s.speed = speed;
    states.push_back(std::move(s));
    return *this;
}

AnimatorController& AnimatorController::addTransition(AnimatorTransition transition) {
    transitions.push_back(std::move(transition));
    return *this;
}

int AnimatorController::findState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::entryIndex() const {
    if (states.empty()) return -1;
    int found = entryState.empty() ? 0 : findState(entryState);
    return found < 0 ? 0 : found;
}

// ---- animator: binding and parameters ----

bool Animator::ensureBound() const {
    AnimatorController* c = controller.get();
    if (!c) return false;
    if (c->handle() != boundController_) const_cast<Animator*>(this)->bind();
    return true;
}

void Animator::bind() {
    AnimatorController* c = controller.get();
    boundController_ = c->handle();
    values_.assign(c->parameters.size(), Value{});
    for (std::size_t i = 0; i < c->parameters.size(); ++i) {
        const AnimatorParameter& p = c->parameters[i];
        values_[i] =
            Value{p.type == AnimatorParameterType::Trigger ? false : p.defaultBool, p.defaultInt, p.defaultFloat};
    }
    // Remember the values that the curves will drive, so that Rebind can give them back.
    defaults_.clear();
    for (const AnimatorState& s : c->states) {
        const AnimationClip* clip = s.clip.get();
        if (!clip) continue;
        for (const AnimationCurve& curve : clip->curves) {
            Transform* t = curve.path.empty() ? transform() : transform()->Find(curve.path);
            if (!t) continue;
            bool known = std::any_of(defaults_.begin(), defaults_.end(), [&](const Binding& b) {
                return b.target.get() == t->gameObject() && b.property == curve.property;
            });
            if (known) continue;
            Vector3 value;
            switch (curve.property) {
                case CurveProperty::LocalPosition:
                    value = t->localPosition();
                    break;
                case CurveProperty::LocalEulerAngles:
                    value = t->localEulerAngles();
                    break;
                case CurveProperty::LocalScale:
                    value = t->localScale();
                    break;
                case CurveProperty::Active:
                    value = Vector3{t->gameObject()->activeSelf() ? 1.0f : 0.0f, 0, 0};
                    break;
            }
            defaults_.push_back(Binding{t->gameObject(), curve.property, value});
        }
    }
    enter(c->entryIndex(), 0);
}

Animator::Value* Animator::param(std::string_view name, AnimatorParameterType type, bool warn) {
    if (!ensureBound()) return nullptr;
    int index = controller->findParameter(name);
    if (index < 0 || controller->parameters[static_cast<std::size_t>(index)].type != type) {
        if (warn) warnMissing(name, this);
        return nullptr;
    }
    return &values_[static_cast<std::size_t>(index)];
}

const Animator::Value* Animator::param(std::string_view name, AnimatorParameterType type) const {
    return const_cast<Animator*>(this)->param(name, type, true);
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Value* v = param(name, AnimatorParameterType::Bool, true)) v->b = value;
}
bool Animator::GetBool(std::string_view name) const {
    const Value* v = param(name, AnimatorParameterType::Bool);
    return v && v->b;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (Value* v = param(name, AnimatorParameterType::Int, true)) v->i = value;
}
int Animator::GetInteger(std::string_view name) const {
    const Value* v = param(name, AnimatorParameterType::Int);
    return v ? v->i : 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (Value* v = param(name, AnimatorParameterType::Float, true)) v->f = value;
}
float Animator::GetFloat(std::string_view name) const {
    const Value* v = param(name, AnimatorParameterType::Float);
    return v ? v->f : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (Value* v = param(name, AnimatorParameterType::Trigger, true)) v->b = true;
}
void Animator::ResetTrigger(std::string_view name) {
    if (Value* v = param(name, AnimatorParameterType::Trigger, true)) v->b = false;
}
bool Animator::HasParameter(std::string_view name) const {
    return ensureBound() && controller->findParameter(name) >= 0;
}

const std::vector<Animator::Value>& Animator::parameterValues() const {
    static const std::vector<Value> none;
    return ensureBound() ? values_ : none;
}

// ---- animator: states ----

const AnimatorState* Animator::state() const {
    if (!ensureBound() || state_ < 0 || state_ >= static_cast<int>(controller->states.size())) return nullptr;
    return &controller->states[static_cast<std::size_t>(state_)];
}

std::string Animator::currentStateName() const {
    const AnimatorState* s = state();
    return s ? s->name : std::string();
}

float Animator::normalizedTime() const {
    const AnimatorState* s = state();
    if (!s) return 0;
    const AnimationClip* clip = s->clip.get();
    if (!clip || clip->length <= 0) return fresh_ ? 0.0f : 1.0f;
    return static_cast<float>((loops_ * static_cast<double>(clip->length) + time_) / clip->length);
}

void Animator::enter(int state, double time) {
    state_ = state;
    time_ = time;
    loops_ = 0;
    fresh_ = true;
    ++epoch_;
}

void Animator::Rebind() {
    if (!ensureBound()) return;
    const AnimatorController* c = controller.get();
    for (std::size_t i = 0; i < c->parameters.size(); ++i) {
        const AnimatorParameter& p = c->parameters[i];
        values_[i] =
            Value{p.type == AnimatorParameterType::Trigger ? false : p.defaultBool, p.defaultInt, p.defaultFloat};
    }
    for (const Binding& b : defaults_) {
        GameObject* go = b.target.get();
        if (!go) continue;
        Transform* t = go->transform();
        switch (b.property) {
            case CurveProperty::LocalPosition:
                t->setLocalPosition(b.value);
                break;
            case CurveProperty::LocalEulerAngles:
                t->setLocalEulerAngles(b.value);
                break;
            case CurveProperty::LocalScale:
                t->setLocalScale(b.value);
                break;
            case CurveProperty::Active:
                go->SetActive(b.value.x != 0);
                break;
        }
    }
    enter(c->entryIndex(), 0);
}

void Animator::Play(std::string_view stateName, float normalized) {
    if (!ensureBound()) return;
    int index = controller->findState(stateName);
    if (index < 0) {
        Debug::LogWarning(cat("Animator.Play: state '", stateName, "' does not exist."), this);
        return;
    }
    const AnimationClip* clip = controller->states[static_cast<std::size_t>(index)].clip.get();
    double length = clip ? clip->length : 0;
    enter(index, std::clamp(static_cast<double>(normalized), 0.0, 1.0) * length);
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const AnimatorCondition& c : t.conditions) {
        int index = controller->findParameter(c.parameter);
        if (index < 0) return false;
        const AnimatorParameter& p = controller->parameters[static_cast<std::size_t>(index)];
        const Value& v = values_[static_cast<std::size_t>(index)];
        bool holds = false;
        switch (c.mode) {
            case ConditionMode::If:
                holds = v.b;
                break;
            case ConditionMode::IfNot:
                holds = !v.b;
                break;
            case ConditionMode::Greater:
                holds = p.type == AnimatorParameterType::Int ? v.i > c.threshold : v.f > c.threshold;
                break;
            case ConditionMode::Less:
                holds = p.type == AnimatorParameterType::Int ? v.i < c.threshold : v.f < c.threshold;
                break;
            case ConditionMode::Equals:
                holds = v.i == static_cast<int>(c.threshold);
                break;
            case ConditionMode::NotEquals:
                holds = v.i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::takeTransitions() {
    const AnimatorController* c = controller.get();
    const std::string current = currentStateName();
    const AnimatorTransition* taken = nullptr;
    for (int pass = 0; pass < 2 && !taken; ++pass) {
        for (const AnimatorTransition& t : c->transitions) {
            bool anyState = t.from.empty();
            if (pass == 0 ? !anyState || (t.to == current && !t.canTransitionToSelf) : anyState || t.from != current)
                continue;
            if (c->findState(t.to) < 0 || !conditionsHold(t)) continue;
            taken = &t;
            break;
        }
    }
    if (!taken) return;
    for (const AnimatorCondition& cond : taken->conditions) {
        int index = c->findParameter(cond.parameter);
        if (c->parameters[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger)
            values_[static_cast<std::size_t>(index)].b = false;
    }
    enter(c->findState(taken->to), 0);
}

void Animator::applyPose() {
    const AnimatorState* s = state();
    const AnimationClip* clip = s ? s->clip.get() : nullptr;
    if (!clip) return;
    const float t = static_cast<float>(time_);
    for (const AnimationCurve& curve : clip->curves) {
        Transform* target = curve.path.empty() ? transform() : transform()->Find(curve.path);
        if (!target || curve.keys.empty()) continue;
        Vector3 v = curve.evaluate(t);
        switch (curve.property) {
            case CurveProperty::LocalPosition:
                target->setLocalPosition(v);
                break;
            case CurveProperty::LocalEulerAngles:
                target->setLocalEulerAngles(v);
                break;
            case CurveProperty::LocalScale:
                target->setLocalScale(v);
                break;
            case CurveProperty::Active:
                target->gameObject()->SetActive(v.x != 0);
                break;
        }
    }
}

void Animator::Update(float deltaTime) {
    if (!ensureBound() || state_ < 0) return;
    takeTransitions();
    const AnimatorState* s = state();
    Ref<AnimationClip> clipRef = s->clip;
    const AnimationClip* clip = clipRef.get();

    // Collect the events passed by this step, then move the clock, apply the pose and send them.
    std::vector<const AnimationEvent*> due;
    std::vector<const AnimationEvent*> sorted;
    if (clip) {
        for (const AnimationEvent& e : clip->events) sorted.push_back(&e);
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const AnimationEvent* a, const AnimationEvent* b) { return a->time < b->time; });
    }
    auto collect = [&](double from, double to, bool inclusive, double length) {
        for (const AnimationEvent* e : sorted) {
            double at = std::min(static_cast<double>(e->time), length);
            if ((inclusive ? at >= from : at > from) && at <= to) due.push_back(e);
        }
    };

    if (!s->timeParameter.empty()) {
        const Value* v = param(s->timeParameter, AnimatorParameterType::Float);
        double length = clip ? std::max(0.0f, clip->length) : 0.0;
        double target = std::clamp(static_cast<double>(v ? v->f : 0.0f), 0.0, 1.0) * length;
        if (clip && target > time_) collect(time_, target, fresh_, length);
        if (target != time_) fresh_ = false;
        time_ = target;
    } else {
        double advance = static_cast<double>(deltaTime) * std::max(0.0f, speed_) * std::max(0.0f, s->speed);
        if (advance > 0) {
            bool inclusive = fresh_;
            fresh_ = false;
            double length = clip ? clip->length : 0;
            if (!clip) {
                time_ += advance;
            } else if (length <= 0) {
                if (inclusive) collect(0, 0, true, 0);
                time_ = 0;
            } else if (!clip->loop) {
                double end = std::min(time_ + advance, length);
                if (end > time_ || inclusive) collect(time_, end, inclusive, length);
                time_ = end;
            } else {
                double t = time_;
                double remaining = advance;
                for (int wraps = 0;; ++wraps) {
                    double end = t + remaining;
                    if (end < length) {
                        collect(t, end, inclusive, length);
                        time_ = end;
                        break;
                    }
                    collect(t, length, inclusive, length);
                    remaining = end - length;
                    ++loops_;
                    t = 0;
                    inclusive = true;
                    if (wraps == kMaxLoopsPerStep) {
                        time_ = std::fmod(remaining, length);
                        break;
                    }
                }
            }
        }
    }

    applyPose();

    // Events may change parameters, the state, or destroy this object: stop once the state was replaced.
    const unsigned epoch = epoch_;
    Ref<Animator> self = this;
    Ref<GameObject> owner = gameObject();
    for (const AnimationEvent* e : due) {
        if (!self || !owner || !clipRef || epoch_ != epoch) break;
        owner->SendMessage(e->operation, e->arg());
    }
}

// ---- animator: the service ----

void Animator::OnEnable() {
    if (registered_) return;
    registered_ = true;
    Engine::current().service<AnimationService>().add(this);
}

void Animator::OnDestroy() { registered_ = false; }

void AnimationService::add(Animator* animator) { animators_.push_back(animator); }

void AnimationService::step(Phase phase) {
    if (phase != Phase::Animation) return;
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    const std::vector<Ref<Animator>> snapshot = animators_;
    const float dt = Time::deltaTime();
    for (const Ref<Animator>& ref : snapshot) {
        Animator* a = ref.get();
        if (a && !a->destroying() && a->isActiveAndEnabled()) a->Update(dt);
    }
}

// ---- reflection ----

Json FieldTraits<CurveProperty>::write(CurveProperty v) { return static_cast<int>(v); }

void FieldTraits<CurveProperty>::read(CurveProperty& v, const Json& j, ReadContext& ctx) {
    static const std::vector<std::string> names = {"LocalPosition", "LocalEulerAngles", "LocalScale", "Active"};
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < static_cast<int>(names.size())) {
        v = static_cast<CurveProperty>(j.get<int>());
        return;
    }
    if (j.is_string())
        for (std::size_t i = 0; i < names.size(); ++i)
            if (j.get<std::string>() == names[i]) {
                v = static_cast<CurveProperty>(i);
                return;
            }
    std::string given = j.is_string() ? j.get<std::string>() : j.dump();
    ctx.fail(cat("unknown curve property ", given,
                 ": give LocalPosition, LocalEulerAngles, LocalScale or Active (or 0 to 3)",
                 j.is_string() ? didYouMean(given, names) : ""));
}

REFLECT(AnimationEvent) {
    reflect<AnimationEvent>("AnimationEvent", "platform.AnimationEvent")
        .field("time", &AnimationEvent::time)
        .field("operation", &AnimationEvent::operation)
        .field("argument", &AnimationEvent::argument)
        .field("stringValue", &AnimationEvent::stringValue)
        .field("intValue", &AnimationEvent::intValue)
        .field("floatValue", &AnimationEvent::floatValue);
}

REFLECT(Keyframe) {
    reflect<Keyframe>("Keyframe", "platform.Keyframe").field("time", &Keyframe::time).field("value", &Keyframe::value);
}

REFLECT(AnimationCurve) {
    reflect<AnimationCurve>("AnimationCurve", "platform.AnimationCurve")
        .field("path", &AnimationCurve::path)
        .field("property", &AnimationCurve::property)
        .field("keys", &AnimationCurve::keys);
}

REFLECT(AnimationClip) {
    reflect<AnimationClip>("AnimationClip", "platform.AnimationClip")
        .base<Object>()
        .field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("events", &AnimationClip::events)
        .field("curves", &AnimationClip::curves);
}

REFLECT(AnimatorParameter) {
    reflect<AnimatorParameter>("AnimatorParameter", "platform.AnimatorParameter")
        .field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("defaultBool", &AnimatorParameter::defaultBool)
        .field("defaultInt", &AnimatorParameter::defaultInt)
        .field("defaultFloat", &AnimatorParameter::defaultFloat);
}

REFLECT(AnimatorCondition) {
    reflect<AnimatorCondition>("AnimatorCondition", "platform.AnimatorCondition")
        .field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}

REFLECT(AnimatorState) {
    reflect<AnimatorState>("AnimatorState", "platform.AnimatorState")
        .field("name", &AnimatorState::name)
        .field("clip", &AnimatorState::clip)
        .field("speed", &AnimatorState::speed)
        .field("timeParameter", &AnimatorState::timeParameter);
}

REFLECT(AnimatorTransition) {
    reflect<AnimatorTransition>("AnimatorTransition", "platform.AnimatorTransition")
        .field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("hasExitTime", &AnimatorTransition::hasExitTime)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

REFLECT(AnimatorController) {
    reflect<AnimatorController>("AnimatorController", "platform.AnimatorController")
        .base<Object>()
        .field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("entryState", &AnimatorController::entryState);
}

REFLECT(Animator) {
    reflect<Animator>("Animator", "platform.Animator")
        .base<Behaviour>()
        .field("controller", &Animator::controller)
        .property("speed", &Animator::speed, &Animator::setSpeed)
        .op("Rebind", &Animator::Rebind)
        .op("SetTrigger", &Animator::SetTrigger)
        .op("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace platform
