// The gallery's level views: each of a few levels as the bot plays it, the frames the renderer
// benchmark draws, for judging the look of the lit surfaces, the sky and the fog at full size.
#include <iostream>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/HeadlessHost.h"
#include "game/level/SceneContract.h"
#include "game/services/AutoPlayer.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

// The frame the bot sees after ten seconds of playing to win.
constexpr int kPlayFrames = 600;

bool levelViews(const std::string& dir) {
  bool ok = true;
  for (const int level : {1, 12, 19, 20}) {
    sl::log::setMinimumLevel(sl::log::Level::Error);
    sl::Engine engine;
    content::registerBuildList(engine);
    sl::HeadlessHost host(engine);
    content::applyLevelRequest(content::LevelRequest{.level = level});
    AutoPlayer::install(engine, AutoPlayer::Goal::Win, level, level);
    engine.loadSceneNow(scene::GamePlay);
    engine.runFrames(kPlayFrames);
    const std::string path = dir + "/level-" + std::to_string(level) + ".png";
    const sl::Bitmap picture = host.screenshot();
    if (picture.empty() || !sl::PngWriter::write(picture, path)) {
      std::cerr << "gallery: no picture for level " << level << ": " << host.graphicsError() << '\n';
      ok = false;
    } else {
      std::cout << path << '\n';
    }
  }
  return ok;
}

}  // namespace

const std::vector<Set>& levelSets() {
  static const std::vector<Set> sets = {
      {"levels", "levels 1, 12, 19 and 20 as the bot plays them, the frames the renderer benchmark draws", levelViews},
  };
  return sets;
}

}  // namespace gallery
