// Lays the HUD out from the player's settings: the HUD size scales the controls, the
// left-handed layout mirrors the thumb controls across the screen's vertical centre line, and
// the text size scales every text of the canvas. Each entry keeps its place as built
// (right-handed, 100 %), so a change of the settings lays the HUD out again from there; it
// watches GameSettings::revision, so a change made on the settings panel shows at once.
// A thumb control scales about its own centre. Below 100 % its centre also moves toward its
// corner of the screen; above 100 % it moves toward the place it has at 150 %, which the HUD
// gives so that the large controls neither overlap nor reach the top bar.
#pragma once

#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace content {

class HudLayout : public sl::Component {
 public:
  enum class Side {
    Mirrored,  // a thumb control: moves to the other side in the left-handed layout
    Fixed,     // scales with the HUD size but stays where it is (health, clock, pause)
  };
  // Registers a control laid out by the HUD size (and mirrored when `side` says so). `large`
  // is where its centre goes at 150 %, as an offset from its anchor; a Fixed control scales
  // about its pivot and stays put.
  void add(sl::Object& control, Side side, glm::vec2 large = {0, 0});
  // Registers a pair of controls that change places when mirrored, so that the one on the
  // left stays on the left (the cover arrows).
  void addPair(sl::Object& left, glm::vec2 leftLarge, sl::Object& right, glm::vec2 rightLarge);

  // Lays the registered controls out for these settings.
  void apply(int hudSizePercent, bool leftHanded);

  void onEnable() override;
  void update() override;
  std::string_view typeName() const override { return "HudLayout"; }

 private:
  struct Built {
    sl::Ref<sl::ui::RectLayout> rect;
    glm::vec2 anchorMin, anchorMax, pivot, position;
    glm::vec2 large;  // the centre's offset at 150 % (Mirrored controls, which are centred)
    Side side;
    int partner = -1;  // the entry it changes places with when mirrored
  };
  Built record(sl::Object& control, Side side, glm::vec2 large) const;
  void refresh();
  std::vector<Built> built_;
  uint32_t revision_ = ~0u;
};

// The size a text grows to from `built` toward `wanted` (a larger size) while its lines still
// fit inside its rect, with a little margin: a label never spills out of its plate or button.
// Never below `built`, so a text keeps the size it was laid out with.
float fittedFontSize(const sl::ui::Text& text, float built, float wanted);

// Scales every text under its object by the text size setting, from the sizes they were built
// with, each no larger than its rect holds (fittedFontSize), checked every frame as the texts
// and their layout change.
class TextSizer : public sl::Component {
 public:
  void apply(int textSizePercent);
  void start() override;
  void update() override;
  std::string_view typeName() const override { return "TextSizer"; }

 private:
  void collect();
  void resize();
  std::vector<std::pair<sl::Ref<sl::ui::Text>, float>> texts_;
  float scale_ = 1.0f;
  uint32_t revision_ = ~0u;
};

}  // namespace content
