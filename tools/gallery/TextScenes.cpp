// The gallery's text-size set: every screen at the text size setting's 100 % and its largest,
// 130 %, to look for labels that overflow their plates or run into each other.
#include <string>
#include <vector>

#include "game/meta/GameSettings.h"
#include "game/vehicle/VehiclePlayer.h"
#include "tests/game/meta/MetaFixture.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

// Walks the game's screens in one fixed order, twice: once for each text size, which is saved to
// the settings before the first scene of that pass opens. The fixture's store and the
// level-selection statics are filled in ahead of the scene that shows them. Each picture's name
// carries the pass's prefix, so text-100-pause and text-130-pause can be compared side by side.
class TextSizeSet : public Pictures<MetaFixture> {
  void pictures() override {
    for (const int percent : {100, GameSettings::kTextSizeMax}) {
      GameSettings s = GameSettings::load();
      s.textSize = percent;
      s.save();
      screens("text-" + std::to_string(percent) + "-");
    }
  }

  void screens(const std::string& prefix) {
    // No full-screen ad over the screens: the labels under them are the subject.
    ads().fill = sl::AdNetworks::Fill::None;
    // Set before the menu opens, so that its labels have values to show.
    store().setInt(prefkeys::rifle, 2);
    store().setInt(prefkeys::sniper, 5);
    store().setInt(prefkeys::levels, 6);
    store().setInt(prefkeys::energy, 12);
    open(scene::MainMenu);
    seconds(0.5f);
    shot(prefix + "main-menu");
    tapControl("Settings");
    seconds(0.3f);
    shot(prefix + "settings");

    open(scene::LevelSelect);
    seconds(0.5f);
    shot(prefix + "level-select");

    Level_Selection::currentLevel = 4;
    Level_Selection::currentTime = 95;
    open(scene::Briefing);
    seconds(0.5f);
    shot(prefix + "briefing");

    GamePlayScript* gc = &playLevel({.level = 1, .mode = 1, .enemies = 0});
    // Waits for game time to run at normal speed, for at most 1800 frames; the result is not
    // checked, so the picture is taken either way.
    e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 60 * 30);
    seconds(0.5f);
    shot(prefix + "foot-hud");
    gc->LevelPause();
    seconds(0.3f);
    shot(prefix + "pause");
    // The pause is lifted first, so that the completion panel is not pictured over the pause
    // panel.
    gc->LevelResume();
    gc->LevelComplete();
    seconds(0.5f);
    shot(prefix + "complete");

    // Failing needs a fresh level, since the last one has been completed; gc must be taken again
    // to point at the new level's script.
    gc = &playLevel({.level = 1, .mode = 1, .enemies = 0});
    e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 60 * 30);
    gc->Levelfail();
    seconds(0.5f);
    shot(prefix + "fail");

    playLevel({.level = 12, .mode = 2, .enemies = 3});
    e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 60 * 30);
    seconds(1.0f);
    shot(prefix + "vehicle-hud");
  }
};

bool takeText(const std::string& dir) {
  TextSizeSet set;
  return set.take(dir);
}

}  // namespace

const std::vector<Set>& textSets() {
  static const std::vector<Set> sets = {
      {"text-size",
       "every screen (menus, briefing, both HUDs, pause, complete, fail, settings) at 100 % and 130 % text", takeText},
  };
  return sets;
}

}  // namespace gallery
