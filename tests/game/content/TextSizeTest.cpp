// The text size setting on every screen: at the largest size every label that fits its plate or
// button at 100 % still fits, none shrinks below its built size, and labels with room grow the
// whole way.
#include <functional>
#include <map>
#include <string>

#include "../meta/MetaFixture.h"
#include "CaseNames.h"
#include "game/meta/GameSettings.h"

namespace {

// Each case opens one screen at 100 %, notes the font size of every label that fits, then raises
// the setting while the screen stays open and measures the same Text objects again. They are held
// by raw pointer, so a screen must keep its labels alive through the change. ScreenCase takes the
// fixture in its callback and the fixture is parameterised by ScreenCase, which is why the class
// is declared ahead.
class TextSizeTest;
struct ScreenCase {
  const char* name;
  std::function<void(TextSizeTest&)> open;
};

class TextSizeTest : public MetaFixture, public ::testing::WithParamInterface<ScreenCase> {
 public:
  // The openers are public because the lambdas in the case table call them from outside the class.
  void openScene(int index) { open(index); }
  void openSettings() {
    open(scene::MainMenu);
    tapControl("Settings");
  }
  void playTo(content::LevelRequest r) {
    playLevel(r);
    e().runUntil([&] { return e().time().timeScale() == 1.0f; }, 60 * 30);
  }

 protected:
  void setTextSize(int percent) {
    // Loads before saving so that the other stored settings keep their values.
    GameSettings s = GameSettings::load();
    s.textSize = percent;
    s.save();
  }
  // The shown texts of the screen with words in them.
  std::vector<sl::ui::Text*> texts() {
    std::vector<sl::ui::Text*> out;
    // Texts without a RectLayout are dropped here because fits() dereferences it unchecked.
    for (sl::ui::Text* t : e().findComponents<sl::ui::Text>())
      if (t->object().activeInHierarchy() && !t->text.empty() && t->object().getComponent<sl::ui::RectLayout>())
        out.push_back(t);
    return out;
  }
  // Compares width only, with half a unit of slack: a rect 100 wide accepts a preferred width of
  // 100.5.
  static bool fits(const sl::ui::Text& t) {
    return t.preferredWidth() <= t.object().getComponent<sl::ui::RectLayout>()->size().x + 0.5f;
  }
};

TEST_P(TextSizeTest, AtTheLargestSizeLabelsStayInsideTheirRects) {
  ads().fill = sl::AdNetworks::Fill::None;
  store().setInt(prefkeys::energy, 12);
  setTextSize(100);
  GetParam().open(*this);
  e().runFrames(3);
  std::map<sl::ui::Text*, float> built;
  // A label that already overflows at 100 % is left out, so nothing is demanded of it later.
  for (sl::ui::Text* t : texts())
    if (fits(*t)) built[t] = t->fontSize;
  // At least four labels must qualify, or the loop below could pass having checked almost nothing.
  ASSERT_GT(built.size(), 3u);

  setTextSize(GameSettings::kTextSizeMax);
  e().runFrames(3);
  int grewFully = 0;
  for (auto [t, size] : built) {
    EXPECT_TRUE(fits(*t)) << "\"" << t->text << "\" at " << t->fontSize << " in "
                          << t->object().getComponent<sl::ui::RectLayout>()->size().x;
    EXPECT_GE(t->fontSize, size - 1e-3f) << t->text;
    // Were the maximum 150, a label built at 20 would count from 30, less the rounding slack.
    // Labels without that much room may stop anywhere between the two sizes.
    if (t->fontSize >= size * GameSettings::kTextSizeMax / 100.0f - 1e-3f) ++grewFully;
  }
  EXPECT_GT(grewFully, 0) << "labels with room take the whole size";
}

// The case names contain spaces, which GoogleTest refuses in test names, so the generator turns
// each into an identifier.
INSTANTIATE_TEST_SUITE_P(
    Screens, TextSizeTest,
    ::testing::Values(ScreenCase{"main menu", [](TextSizeTest& f) { f.openScene(scene::MainMenu); }},
                      ScreenCase{"settings", [](TextSizeTest& f) { f.openSettings(); }},
                      ScreenCase{"level select", [](TextSizeTest& f) { f.openScene(scene::LevelSelect); }},
                      ScreenCase{"briefing", [](TextSizeTest& f) { f.openScene(scene::Briefing); }},
                      ScreenCase{"on foot", [](TextSizeTest& f) { f.playTo({.level = 1, .mode = 1, .enemies = 0}); }},
                      ScreenCase{"vehicle", [](TextSizeTest& f) { f.playTo({.level = 12, .mode = 2, .enemies = 3}); }},
                      ScreenCase{"complete panel",
                                 [](TextSizeTest& f) {
                                   f.playTo({.level = 1, .mode = 1, .enemies = 0});
                                   // Needs the level started by playTo, since the instance is
                                   // dereferenced at once.
                                   GamePlayScript::Instance()->LevelComplete();
                                 }},
                      ScreenCase{"fail panel",
                                 [](TextSizeTest& f) {
                                   f.playTo({.level = 1, .mode = 1, .enemies = 0});
                                   GamePlayScript::Instance()->Levelfail();
                                 }}),
    [](const ::testing::TestParamInfo<ScreenCase>& p) { return casenames::identifier(p.param.name); });

}  // namespace
