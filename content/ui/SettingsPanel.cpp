// The settings panel: two columns of rows, each a caption and a slider or a toggle.
#include "content/ui/SettingsPanel.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "content/ui/UiKit.h"
#include "engine/core/Engine.h"
#include "engine/services/AdNetworks.h"
#include "game/meta/GameSettings.h"

namespace content {
namespace {
using namespace kit;

// Stores one change and hands it to the engine.
void change(sl::Engine& e, const std::function<void(GameSettings&)>& edit) {
  // Loading afresh each time means the edit touches one field of what is stored now, so changes
  // made by the other rows since the panel was built are kept.
  GameSettings s = GameSettings::load();
  edit(s);
  s.save();
  // Loaded again rather than passing `s`, so the engine is handed the settings as they were
  // stored.
  GameSettings::load().apply(e);
}

constexpr float kRowHeight = 68;
constexpr float kColumnWidth = 480;

// Rows are placed by offsets from the card's centre. Column 0 gives x = -(240 + 20) = -260 and
// column 1 gives 260, which leaves a gap of 40 between the columns; row 0 is at y = 196 and row 5
// at 196 - 5 * 68 = -144.
glm::vec2 rowAt(int column, int row) {
  return {(column == 0 ? -1.0f : 1.0f) * (kColumnWidth / 2 + 20), 196 - kRowHeight * static_cast<float>(row)};
}

// The caption's box starts at the column's left edge and covers y + 4 to y + 36 of its row. The
// controls of sliderRow and toggleRow reach no higher than y + 4, so they stay under it.
sl::ui::Text* caption(sl::Object* card, int column, int row, const std::string& name, const std::string& title) {
  const glm::vec2 p = rowAt(column, row);
  return text(card, name + " Label", at({0.5f, 0.5f}, {p.x - 60, p.y + 20}, {kColumnWidth - 120, 32}), title, 24,
              colors::khaki, sl::ui::TextAlign::Left, true);
}

// A slider row with the value shown beside it by `format`.
sl::ui::Slider* sliderRow(sl::Object* card, int column, int row, const std::string& name, const std::string& title,
                          float lo, float hi, float value, bool whole, const std::function<std::string(float)>& format,
                          std::function<void(GameSettings&, float)> edit) {
  caption(card, column, row, name, title);
  const glm::vec2 p = rowAt(column, row);
  sl::ui::Slider* s =
      slider(card, name, at({0.5f, 0.5f}, {p.x - 70, p.y - 14}, {kColumnWidth - 160, 26}), lo, hi, value);
  // Set before s->value() is read for the text below, so the text shows what the slider holds and
  // not the raw argument. The listener is added last, so nothing done while building is stored as
  // a change.
  s->setWholeNumbers(whole);
  // The value beside the slider, clear of the knob at the slider's end even at the largest text.
  sl::ui::Text* shown =
      text(card, name + " Value", at({0.5f, 0.5f}, {p.x + kColumnWidth / 2 - 50, p.y - 14}, {100, 36}),
           format(s->value()), 24, colors::white, sl::ui::TextAlign::Center, true);
  sl::Engine* e = &card->engine();
  sl::Ref<sl::ui::Text> shownRef = shown;
  // `format` and `edit` are copied because the listener outlives this call. The inner lambda can
  // borrow `edit` and `v` by reference, since change() runs it before returning.
  s->onValueChanged.add([e, shownRef, format, edit](float v) {
    if (shownRef) shownRef->text = format(v);
    change(*e, [&](GameSettings& g) { edit(g, v); });
  });
  return s;
}

// A toggle row: a button that reads ON or OFF, or one that steps through choices.
sl::ui::Button* toggleRow(sl::Object* card, int column, int row, const std::string& name, const std::string& title,
                          const std::function<std::string()>& label, const std::function<void(GameSettings&)>& step) {
  caption(card, column, row, name, title);
  const glm::vec2 p = rowAt(column, row);
  sl::ui::Button* b = button(card, name, at({0.5f, 0.5f}, {p.x + kColumnWidth / 2 - 90, p.y - 16}, {150, 40}), label(),
                             colors::olive, "rounded", 24);
  sl::Engine* e = &card->engine();
  // button() makes its label as a child object, so the text has to be looked up here.
  sl::Ref<sl::ui::Text> shown = b->object().getComponentInChildren<sl::ui::Text>(true);
  // The step is stored first and label() then loads the settings again, so the button reads what
  // was stored. In the other order it would show the choice from before the click.
  b->onClick.add([e, shown, label, step] {
    change(*e, step);
    if (shown) shown->text = label();
  });
  return b;
}

std::string percent(float v) { return std::to_string(std::lround(v)) + "%"; }
std::string factor(float v) {
  char s[16];
  std::snprintf(s, sizeof s, "%.2f", static_cast<double>(v));
  return s;
}
// The native ad's placeholder is drawn over every screen, and at the top left it would cover the
// panel's first row: while the panel shows, the native ad is put aside, and shown again as it
// was when the panel closes.
class NativeAdAside : public sl::Component {
 public:
  // Copied before removeNative, since onDisable needs the ad's name, size and position to show it
  // again.
  void onEnable() override {
    sl::AdNetworks& net = sl::AdNetworks::of(engine());
    aside_ = net.native();
    if (aside_.shown) net.removeNative(aside_.name);
  }
  void onDisable() override {
    sl::AdNetworks& net = sl::AdNetworks::of(engine());
    // Restores only an ad that was up when the panel opened, and only if none is up by now, so one
    // placed in the meantime is left alone.
    if (aside_.shown && !net.native().shown) net.showNative(aside_.name, aside_.width, aside_.height, aside_.position);
    aside_ = {};
  }
  std::string_view typeName() const override { return "NativeAdAside"; }

 private:
  sl::AdNetworks::Native aside_;
};

std::string onOff(bool on) { return on ? "ON" : "OFF"; }
std::string capName(int cap) { return cap == 0 ? "NONE" : std::to_string(cap) + " FPS"; }

}  // namespace

sl::Object* buildSettingsPanel(sl::Object* canvasObject, const std::function<void()>& onClose) {
  const GameSettings s = GameSettings::load();
  sl::ui::Image* backdrop = image(canvasObject, "SettingsPanel", fill(), glm::vec4(0, 0, 0, 0.7f));
  sl::Object* root = &backdrop->object();
  root->addComponent<NativeAdAside>();
  sl::ui::Image* cardImage =
      image(root, "Card", at({0.5f, 0.5f}, {0, 0}, {1160, 640}), glm::vec4(0.07f, 0.09f, 0.08f, 0.98f), "rounded");
  sl::Object* card = &cardImage->object();
  image(card, "Band", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}}, colors::olive, "rounded");
  text(card, "Title", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {0, 74}}, "SETTINGS", 42, colors::white,
       sl::ui::TextAlign::Center, true);

  // Left column: the look and the HUD.
  sliderRow(card, 0, 0, "LookSensitivity", "LOOK SENSITIVITY", GameSettings::kSensitivityMin,
            GameSettings::kSensitivityMax, s.lookSensitivity, false, factor,
            [](GameSettings& g, float v) { g.lookSensitivity = v; });
  sliderRow(card, 0, 1, "ScopeSensitivity", "SCOPE SENSITIVITY", GameSettings::kSensitivityMin,
            GameSettings::kSensitivityMax, s.scopeSensitivity, false, factor,
            [](GameSettings& g, float v) { g.scopeSensitivity = v; });
  toggleRow(
      card, 0, 2, "InvertLook", "INVERT LOOK", [] { return onOff(GameSettings::load().invertLook); },
      [](GameSettings& g) { g.invertLook = !g.invertLook; });
  sliderRow(card, 0, 3, "HudSize", "HUD SIZE", GameSettings::kHudSizeMin, GameSettings::kHudSizeMax,
            static_cast<float>(s.hudSize), true, percent,
            [](GameSettings& g, float v) { g.hudSize = static_cast<int>(std::lround(v)); });
  toggleRow(
      card, 0, 4, "LeftHanded", "LEFT-HANDED CONTROLS", [] { return onOff(GameSettings::load().leftHanded); },
      [](GameSettings& g) { g.leftHanded = !g.leftHanded; });
  sliderRow(card, 0, 5, "TextSize", "TEXT SIZE", GameSettings::kTextSizeMin, GameSettings::kTextSizeMax,
            static_cast<float>(s.textSize), true, percent,
            [](GameSettings& g, float v) { g.textSize = static_cast<int>(std::lround(v)); });

  // Right column: frame rate, sound and colours.
  toggleRow(
      card, 1, 0, "FrameCap", "FRAME RATE LIMIT", [] { return capName(GameSettings::load().frameCap); },
      [](GameSettings& g) {
        const auto& caps = GameSettings::kFrameCaps;
        // Steps to the cap after the current one and wraps at the end: with four caps, index 3
        // goes to (3 + 1) % 4 = 0. A cap that is not in the list leaves i at 4, which gives index
        // 1, so the lookup stays inside the list.
        size_t i = 0;
        while (i < caps.size() && caps[i] != g.frameCap) ++i;
        g.frameCap = caps[(i + 1) % caps.size()];
      });
  // Volumes are stored as 0 to 1 and only shown as percent: 0.8 reads 80%. Their sliders are not
  // held to whole numbers, which would leave just 0 and 1.
  auto volume = [](float v) { return percent(v * 100.0f); };
  sliderRow(card, 1, 1, "MasterVolume", "MASTER VOLUME", 0, 1, s.masterVolume, false, volume,
            [](GameSettings& g, float v) { g.masterVolume = v; });
  sliderRow(card, 1, 2, "MusicVolume", "MUSIC VOLUME", 0, 1, s.musicVolume, false, volume,
            [](GameSettings& g, float v) { g.musicVolume = v; });
  sliderRow(card, 1, 3, "EffectsVolume", "EFFECTS VOLUME", 0, 1, s.effectsVolume, false, volume,
            [](GameSettings& g, float v) { g.effectsVolume = v; });
  toggleRow(
      card, 1, 4, "ColourBlindHits", "COLOUR-BLIND HIT COLOURS",
      [] { return onOff(GameSettings::load().colourBlindHits); },
      [](GameSettings& g) { g.colourBlindHits = !g.colourBlindHits; });
  toggleRow(
      card, 1, 5, "OnlineBoard", "ONLINE BOARD (NEXT START)", [] { return onOff(GameSettings::load().onlineBoard); },
      [](GameSettings& g) { g.onlineBoard = !g.onlineBoard; });

  // Spans 50 to 126 above the card's bottom edge, which is -270 to -194 from the centre. The last
  // row's toggle ends at -144 - 16 - 20 = -180, just clear of it.
  sl::ui::Button* done = button(card, "Done", at({0.5f, 0}, {0, 50}, {280, 76}), "DONE", colors::orange);
  done->hotkey = sl::Key::Escape;
  sl::Ref<sl::Object> self = root;
  // The panel is hidden before onClose runs, so the opener's code finds it closed. onClose may be
  // empty, hence the test.
  done->onClick.add([self, onClose] {
    if (self) self->setActive(false);
    if (onClose) onClose();
  });
  root->setActive(false);
  return root;
}

}  // namespace content
