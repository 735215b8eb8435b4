// The store's weapon carousel: items side by side in a strip, the scrollbar's value (0 the first
// item, 1 the last) the position. Let go, it eases 10 % of the way to the nearest item per
// frame; the arrow controls pull it one item along. The centred item grows and is drawn on top,
// and its index is `currentweapon`, which the store reads.
//
// The strip follows the scrollbar: its left edge sits at −value × (strip width − viewport
// width) from the viewport's left edge, so a viewport three item pitches wide centres item i at
// value i / (items − 1). Dragging is the viewport's: a carousel control (SnapCarousel, not
// snapping, laid out by this component) moves the scrollbar and reports each drag here.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Scrollbar.h"

class SliderMenu : public sl::Component {
 public:
  static int currentweapon;
  bool Enable_Show_ScrollBar = true;
  sl::Ref<sl::ui::Scrollbar> HorizontalScrollBar;
  float k = 0.0f;
  bool ButtonClicked = false;
  sl::Ref<sl::ui::RectLayout> ScrollContent;
  std::vector<sl::Ref<sl::Object>> LevelThumbnails;
  float Element_Width = 300.0f;
  float Element_Height = 220.0f;
  float Element_Margin = 20.0f;
  float Element_Scale = 1.3f;
  float Transition_In = 0.2f;
  float Transition_Out = 0.2f;
  bool DesktopPlatform = false;
  float n = 0.0f;
  float ScrollSteps = 1.0f;

  void start() override;
  void update() override;
  void NextButton();
  void PreviousButton();
  void ContentDrag();

  // Whether item i's window, S × (i − 0.5) < x ≤ min(1, S × (i + 0.5)), holds x.
  bool inWindow(int i, float x) const;

  std::string_view typeName() const override { return "SliderMenu"; }

 private:
  void placeStrip(float value);
  int itemCount() const { return static_cast<int>(LevelThumbnails.size()); }
};
