// Every label of every screen reads against what lies behind it: a contrast ratio of at least
// 4.5 to 1 between the text's colour and its background, the images it sits on blended over
// the screen's backdrop. The HUD's labels lie over the 3D view, so they must read over black
// and over white alike.
#include <cmath>
#include <string>
#include <vector>

#include "../GameFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {

float channel(float c) { return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }
float luminance(glm::vec3 c) { return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b); }
float contrast(glm::vec3 a, glm::vec3 b) {
  const float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
glm::vec3 over(glm::vec4 top, glm::vec3 under) { return glm::vec3(top) * top.a + under * (1.0f - top.a); }

// The background of a text: the images among its ancestors blended, outermost first, over
// `ground`.
glm::vec3 backgroundOf(const sl::Object& textObject, glm::vec3 ground) {
  std::vector<const sl::ui::Image*> images;
  for (const sl::Object* o = textObject.parent(); o; o = o->parent())
    if (const auto* img = o->getComponent<sl::ui::Image>()) images.push_back(img);
  glm::vec3 bg = ground;
  for (auto it = images.rbegin(); it != images.rend(); ++it) bg = over((*it)->color, bg);
  return bg;
}

struct Screen {
  const char* name;
  int scene;
  std::vector<glm::vec3> grounds;  // what may lie behind the canvas
};

class LabelContrastTest : public GameFixture, public ::testing::WithParamInterface<Screen> {};

TEST_P(LabelContrastTest, EveryLabelMeetsFourAndAHalfToOne) {
  const Screen s = GetParam();
  store().setInt(prefkeys::levels, 3);
  if (s.scene == scene::GamePlay) {
    content::LevelRequest request;
    request.level = 1;
    request.mode = 1;
    playLevel(request);
  } else {
    e().loadSceneNow(s.scene);
    e().step();
  }
  int checked = 0;
  for (const auto& root : e().roots())
    for (const sl::ui::Text* t : root->getComponentsInChildren<sl::ui::Text>(true)) {
      if (t->color.a <= 0.0f || t->text.empty()) continue;
      // Labels in the 3D world (the enemies' floating health) are not part of a screen.
      if (const auto* c = t->object().getComponentInParent<sl::ui::Canvas>();
          c && c->renderMode == sl::ui::Canvas::RenderMode::WorldSpace)
        continue;
      // A screen's texts sit on its backdrop when they are not on an image of their own.
      for (const glm::vec3 ground : s.grounds) {
        const glm::vec3 bg = backgroundOf(t->object(), ground);
        const glm::vec3 fg = over(t->color, bg);
        EXPECT_GE(contrast(fg, bg), 4.5f) << s.name << ": \"" << t->text << "\" (" << t->object().name() << ")";
      }
      ++checked;
    }
  EXPECT_GE(checked, 3);
}

// The menu screens' backdrop blended over their camera's clear colour; the level's canvas over
// the darkest and the brightest view.
const glm::vec3 kMenuGround{0.1f, 0.13f, 0.11f};
INSTANTIATE_TEST_SUITE_P(Screens, LabelContrastTest,
                         ::testing::Values(Screen{"loading", scene::StartUp, {{0.06f, 0.08f, 0.07f}}},
                                           Screen{"main menu", scene::MainMenu, {kMenuGround}},
                                           Screen{"level select", scene::LevelSelect, {kMenuGround}},
                                           Screen{"briefing", scene::Briefing, {kMenuGround}},
                                           Screen{"level", scene::GamePlay, {{0, 0, 0}, {1, 1, 1}}}),
                         [](const ::testing::TestParamInfo<Screen>& param) {
                           std::string n = param.param.name;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

}  // namespace
