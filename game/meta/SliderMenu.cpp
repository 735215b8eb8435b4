// The store's carousel.
#include "game/meta/SliderMenu.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

// Drives the carousel from one scrollbar value between 0 and 1. start must run first: it spaces
// the items and derives ScrollSteps, the value distance between neighbours, on which inWindow,
// update and the arrow methods depend. Each frame update settles the value on the nearest item,
// scales the items, publishes the centred index and then moves the strip. The arrow methods change
// only k and ButtonClicked; update then pulls the bar towards k until ContentDrag clears the flag.
int SliderMenu::currentweapon = 0;

namespace {
float ease(float from, float to, float factor) { return from + (to - from) * std::min(1.0f, std::max(0.0f, factor)); }
}  // namespace

bool SliderMenu::inWindow(int i, float x) const {
  const float S = ScrollSteps;
  const float fi = static_cast<float>(i);
  return S * (fi - 0.5f) < x && x <= std::min(1.0f, S * (fi + 0.5f));
}

void SliderMenu::start() {
  const int c = itemCount();
  const float W = Element_Width, H = Element_Height, M = Element_Margin;
  for (int i = 0; i < c; ++i) {
    sl::Object* item = LevelThumbnails[static_cast<size_t>(i)].get();
    auto* r = item ? item->getComponent<sl::ui::RectLayout>() : nullptr;
    if (!r) continue;
    r->anchorMin = r->anchorMax = {0.0f, 0.5f};
    r->pivot = {0.5f, 0.5f};
    r->sizeDelta = {W, H};
    // One pitch is W + 2M, and a pitch stays empty at each end so the end items can be centred:
    // with 300 and 20, items sit at 510, 850, 1190.
    r->anchoredPosition = {static_cast<float>(2 * i + 3) * (W / 2 + M), 0.0f};
    item->setLocalPosition({item->localPosition().x, item->localPosition().y, 10.0f});
  }
  if (ScrollContent) {
    ScrollContent->anchorMin = {0.0f, 0.5f};
    ScrollContent->anchorMax = {0.0f, 0.5f};
    ScrollContent->pivot = {0.0f, 0.5f};
    ScrollContent->sizeDelta = {(W + 2 * M) * static_cast<float>(c + 2), H};
  }
  n = static_cast<float>(c - 1);
  ScrollSteps = n > 0 ? 1.0f / n : 1.0f;
  placeStrip(HorizontalScrollBar ? HorizontalScrollBar->value() : 0.0f);
}

void SliderMenu::update() {
  sl::ui::Scrollbar* bar = HorizontalScrollBar.get();
  if (!bar) return;
  bar->object().setActive(Enable_Show_ScrollBar);
  const int c = itemCount();
  float v = bar->value();
  // Easing moves v towards the centre of the window that holds it, so v stays in that window and
  // no later item eases it again.
  if (!DesktopPlatform && sl::Input::of(engine()).touchCount() == 0)
    for (int i = 0; i < c; ++i)
      if (inWindow(i, v)) v = ease(v, ScrollSteps * static_cast<float>(i), 0.1f);
  for (int i = 0; i < c; ++i)
    if (inWindow(i, k)) k = ease(k, ScrollSteps * static_cast<float>(i), 0.1f);
  for (int i = 0; i < c; ++i) {
    sl::Object* item = LevelThumbnails[static_cast<size_t>(i)].get();
    if (!item) continue;
    const glm::vec3 s = item->localScale();
    if (inWindow(i, v)) {
      item->setLocalScale({ease(s.x, Element_Scale, Transition_In), ease(s.y, Element_Scale, Transition_In), 0.0f});
      if (sl::Object* parent = item->parent(); parent && parent->child(parent->childCount() - 1) != item)
        item->setSiblingIndex(parent->childCount() - 1);
      currentweapon = i;
    } else {
      item->setLocalScale({ease(s.x, 1.0f, Transition_Out), ease(s.y, 1.0f, Transition_Out), 0.0f});
    }
  }
  // This pull works against the settling above. With steps of 0.25, going from item 0 to k = 0.25,
  // the two would balance near 0.132, just past the 0.125 boundary, so changing either factor can
  // leave the bar stuck.
  if (ButtonClicked) v = ease(v, k, 0.1f);
  bar->setValue(v);
  placeStrip(bar->value());
}

void SliderMenu::placeStrip(float value) {
  sl::ui::RectLayout* strip = ScrollContent.get();
  if (!strip) return;
  const sl::Object* viewport = strip->object().parent();
  const sl::ui::LayoutFrame* frame = viewport ? sl::ui::UiSystem::frameOf(*viewport) : nullptr;
  // Until the viewport has a valid frame, three pitches stand in for its width.
  const float viewWidth = frame && frame->valid ? frame->rect.w : 3.0f * (Element_Width + 2 * Element_Margin);
  strip->anchoredPosition = {-value * std::max(0.0f, strip->sizeDelta.x - viewWidth), 0.0f};
}

void SliderMenu::NextButton() {
  k = std::min(1.0f, std::max(0.0f, k + ScrollSteps));
  ButtonClicked = true;
}

void SliderMenu::PreviousButton() {
  k = std::min(1.0f, std::max(0.0f, k - ScrollSteps));
  ButtonClicked = true;
}

void SliderMenu::ContentDrag() {
  ButtonClicked = false;
  if (HorizontalScrollBar) k = std::clamp(HorizontalScrollBar->value(), 0.0f, 1.0f);
}
