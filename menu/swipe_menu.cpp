#include "menu/swipe_menu.h"

#include <cmath>
#include <limits>

#include "platform/engine/reflect.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/slider.h"

using namespace platform;

namespace {
constexpr float kFactor = 0.1f;  // share of the remaining distance per frame, for the snap and the scales
constexpr float kRise = 30;      // world units the opening card rises

Image* cardImage(const Transform* item) {
    Transform* first = item ? item->GetChild(0) : nullptr;
    return first ? first->GetComponent<Image>() : nullptr;
}
}  // namespace

std::vector<Transform*> swipe_menu::items() const {
    std::vector<Transform*> out;
    for (Transform* child : transform()->children())
        if (!child->gameObject()->destroying()) out.push_back(child);
    return out;
}

void swipe_menu::Start() { rebuildSlots(); }

void swipe_menu::rebuildSlots() {
    const int count = static_cast<int>(items().size());
    pos.assign(static_cast<std::size_t>(count), 0.0f);
    distance = count == 1 ? std::numeric_limits<float>::infinity() : 1.0f / static_cast<float>(count - 1);
    slotsBuilt_ = true;
}

bool swipe_menu::centres(std::size_t slot) const {
    const float half = distance * 0.5f;
    return scroll_pos > pos[slot] - half && scroll_pos < pos[slot] + half;
}

void swipe_menu::Update() {
    auto* bar = scrollbar ? scrollbar->GetComponent<Scrollbar>() : nullptr;
    if (!slotsBuilt_ || !bar) return;

    // Slot 0 is at 0 even for one item, where the spacing is infinite and infinity × 0 would be no number.
    for (std::size_t k = 0; k < pos.size(); ++k) pos[k] = k == 0 ? 0.0f : distance * static_cast<float>(k);

    const PrimaryPointer pointer = PrimaryPointer::Read();
    if (pointer.press) swipe_mouse = pointer.x;
    if (pointer.held) {
        if (reset && bar->value() != scroll_pos && std::fabs(swipe_mouse - pointer.x) >= 1) {
            OnChange.Invoke();
            reset = false;
        }
        if (!scrollbar || !(bar = scrollbar->GetComponent<Scrollbar>())) return;  // a listener took it away
        scroll_pos = bar->value();
    } else {
        for (std::size_t k = 0; k < pos.size(); ++k) {
            if (!centres(k)) continue;
            const float v = bar->value();
            bar->setValue(v + (pos[k] - v) * kFactor);
        }
        reset = true;
    }

    const std::vector<Transform*> all = items();
    for (std::size_t i = 0; i < pos.size(); ++i)
        if (centres(i)) centre(i, all);
}

void swipe_menu::centre(std::size_t slot, const std::vector<Transform*>& all) {
    if (slot < all.size()) {
        const Vector3 s = all[slot]->localScale();
        all[slot]->setLocalScale({s.x + (1 - s.x) * kFactor, s.y + (1 - s.y) * kFactor, 0});
    }
    for (std::size_t j = 0; j < all.size(); ++j) {
        Image* card = cardImage(all[j]);
        if (j == slot) {
            if (card) {
                card->color = fullcolor;
                interactable = card->transform();
            }
        } else {
            const Vector3 s = all[j]->localScale();
            all[j]->setLocalScale({s.x + (0.8f - s.x) * kFactor, s.y + (0.8f - s.y) * kFactor, 0});
            if (card) card->color = color;
        }
        if (auto* button = all[j]->GetComponent<Button>()) button->setInteractable(j == slot);
    }
}

void swipe_menu::setOtherCardImages(const Transform* card, bool enabled) {
    const Transform* own = card ? card->parent() : nullptr;
    for (Transform* item : items())
        if (item != own)
            if (Image* image = cardImage(item)) image->setEnabled(enabled);
}

// ---- open ----

void swipe_menu::ClickBook() {
    Transform* card = interactable.get();
    if (!card) return;  // no item centred yet: no card to open
    if (scrollRect) scrollRect->setEnabled(false);
    reset = false;
    if (auto* group = GetComponent<CanvasGroup>()) group->interactable = false;
    Tween::MoveY(card->gameObject(), card->position().y + kRise, 2)
        .setEase(Ease::OutElastic)
        .setOnComplete([this] { OnRisen(); }, this);
}

void swipe_menu::OnRisen() {
    Transform* card = interactable.get();
    if (!card) return;
    Tween::Scale(card->gameObject(), {5, 5, 0}, 1).setEase(Ease::OutCubic);
    BookOpening.Invoke();
    if (Image* image = card->GetComponent<Image>())
        Tween::Alpha(image, 0, 1).setOnComplete([this] { OnOpenFaded(); }, this);
    setOtherCardImages(card, false);
}

void swipe_menu::OnOpenFaded() {
    if (Transform* card = interactable.get()) card->gameObject()->SetActive(false);
    Tween::CancelAll();
    BookOpened.Invoke();
}

// ---- close ----

void swipe_menu::resetUI() {
    Tween::CancelAll();
    if (Transform* card = interactable.get()) {
        card->gameObject()->SetActive(true);
        Tween::Scale(card->gameObject(), {1, 1, 0}, 1).setEase(Ease::OutCubic);
        if (Image* image = card->GetComponent<Image>())
            Tween::Alpha(image, 0, 1).setOnComplete([this] { OnCloseFaded(); }, this);
    }
    if (scrollRect) scrollRect->setEnabled(true);
    if (auto* group = GetComponent<CanvasGroup>()) group->interactable = true;
}

void swipe_menu::OnCloseFaded() {
    Tween::CancelAll();
    Transform* card = interactable.get();
    if (!card) return;
    Tween::MoveY(card->gameObject(), card->position().y - kRise, 1).setEase(Ease::OutElastic);
    setOtherCardImages(card, true);
}

void swipe_menu::resetPageScroll() {
    const std::vector<Transform*> all = items();
    for (auto it = all.rbegin(); it != all.rend(); ++it) Destroy((*it)->gameObject());
    rebuildSlots();
    if (auto* bar = scrollbar ? scrollbar->GetComponent<Scrollbar>() : nullptr) bar->setValue(0);
    scroll_pos = 0;
}

REFLECT(swipe_menu) {
    reflect<swipe_menu>("swipe_menu")
        .base<Behaviour>()
        .field("scrollbar", &swipe_menu::scrollbar)
        .field("scrollRect", &swipe_menu::scrollRect)
        .field("OnChange", &swipe_menu::OnChange)
        .field("BookOpening", &swipe_menu::BookOpening)
        .field("BookOpened", &swipe_menu::BookOpened)
        .field("scroll_pos", &swipe_menu::scroll_pos, Access::Private)
        .field("swipe_mouse", &swipe_menu::swipe_mouse, Access::Private)
        .field("pos", &swipe_menu::pos, Access::Private)
        .field("distance", &swipe_menu::distance, Access::Private)
        .field("color", &swipe_menu::color)
        .field("fullcolor", &swipe_menu::fullcolor, Access::Private)
        .field("reset", &swipe_menu::reset, Access::Private)
        .field("interactable", &swipe_menu::interactable, Access::Private)
        .op("rebuildSlots", &swipe_menu::rebuildSlots)
        .op("resetPageScroll", &swipe_menu::resetPageScroll)
        .op("resetUI", &swipe_menu::resetUI)
        .op("ClickBook", &swipe_menu::ClickBook);
}
