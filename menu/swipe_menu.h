#pragma once
// The book carousel: turns a scroll view into one-at-a-time browsing of the children of its object (the
// items; item k is the k-th child that is not being destroyed). While the pointer is held the scroll view
// moves freely; once released, the scrollbar is drawn towards the slot chosen at the last held frame. Every
// frame the centred item grows, the others shrink, their cards are coloured and only the centred item's button
// can be clicked. ClickBook and resetUI play the open and close animations of the centred card.
//
// The per-frame step runs in Update, before the tween pass of the same frame: while a fade of the card runs,
// the alpha the tween writes is what the frame ends with, over the colour the step wrote.
//
// A carousel of one item: slot 0 lies at 0 whatever the spacing (which is infinite for one item), so its
// window is the whole line, and the one item is centred, grown, coloured, interactable and animated like any
// centred item. ClickBook before any item has been centred (no card known) does nothing; resetUI then only
// cancels the tweens and gives the scroll view and the canvas group back, animating no card.
#include <vector>

#include "platform/engine/core.h"
#include "platform/ui/scroll_rect.h"

class swipe_menu : public platform::Behaviour {
public:
    /// The object carrying the scroll view's scrollbar, whose value is the scroll position (0 to 1).
    platform::Ref<platform::GameObject> scrollbar;
    /// Disabled while a card opens; enabled again by resetUI.
    platform::Ref<platform::ScrollRect> scrollRect;
    /// Raised when a drag first moves the carousel; armed again by a frame without the pointer held.
    platform::EventList<> OnChange;
    /// Raised when the opening card starts to zoom.
    platform::EventList<> BookOpening;
    /// Raised when the opening animation has ended, after every tween has been cancelled.
    platform::EventList<> BookOpened;

private:
    float scroll_pos = 0;
    float swipe_mouse = 0;
    std::vector<float> pos;
    float distance = 0;

public:
    /// Colour of the cards of the items that are not centred.
    platform::Color color{1, 1, 1, 0.5f};

private:
    platform::Color fullcolor{1, 1, 1, 1};
    bool reset = false;
    platform::Ref<platform::Transform> interactable;

public:
    /// Builds the slot table: one slot per item, spaced 1 / (count - 1).
    void rebuildSlots();
    /// Destroys every item (last first), empties the slot table and puts the scrollbar at 0.
    void resetPageScroll();
    /// The close-card animation: back to browsing at once, the card down 30 units 1 s later.
    void resetUI();
    /// The open-card animation: up 30 units in 2 s, zoom and fade in 1 s, then BookOpened.
    void ClickBook();

    void Start() override;
    void Update() override;

private:
    REFLECT_PRIVATE(swipe_menu);
    std::vector<platform::Transform*> items() const;
    bool centres(std::size_t slot) const;
    void centre(std::size_t slot, const std::vector<platform::Transform*>& items);
    void setOtherCardImages(const platform::Transform* card, bool enabled);
    void OnRisen();
    void OnOpenFaded();
    void OnCloseFaded();
    bool slotsBuilt_ = false;  // the slot table exists (it is absent until the first rebuildSlots)
};
