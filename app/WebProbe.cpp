// The page's read-only probe of the running game. In the web build the page calls
// `_sightline_probe()` (a JSON object) and `_sightline_probe_rect(name)` (a control's rectangle in
// the canvas's CSS pixels, or null) through ccall.
#include "app/WebProbe.h"

#include <cmath>
#include <cstdio>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectLayout.h"
#include "game/meta/PrefKeys.h"
#include "game/player/HandleShooting.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>
// Answers the page's questions about the engine last given to setWebProbeEngine, as JSON text.
// Both exported functions build their answer in one shared string and return a pointer into it, so
// a caller has to copy a result before asking again. With no engine set, both answer null.
#define SIGHTLINE_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define SIGHTLINE_EXPORT extern "C"
#endif

namespace app {
namespace {

sl::Engine* probed = nullptr;
// Static storage lets the returned c_str() outlive the call that built it.
std::string reply;

// Canvas pixels per CSS pixel (1 off the web).
double pixelsPerCssPixel() {
#ifdef __EMSCRIPTEN__
  double cssW = 0, cssH = 0;
  int w = 0, h = 0;
  // A failed query or a zero width falls through to 1, so nothing divides by zero. A canvas 2560
  // pixels wide shown at 1280 CSS pixels gives 2.
  if (emscripten_get_element_css_size("#canvas", &cssW, &cssH) == EMSCRIPTEN_RESULT_SUCCESS &&
      emscripten_get_canvas_element_size("#canvas", &w, &h) == EMSCRIPTEN_RESULT_SUCCESS && cssW > 0)
    return w / cssW;
#endif
  return 1.0;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    // Control characters are dropped, not escaped. The unsigned cast keeps UTF-8 bytes from 0x80
    // up, which a signed char would make negative.
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + '"';
}

}  // namespace

void setWebProbeEngine(sl::Engine* engine) { probed = engine; }

}  // namespace app

SIGHTLINE_EXPORT const char* sightline_probe() {
  using app::probed;
  if (!probed) return "null";
  const sl::PreferenceStore& prefs = sl::Preferences::store(*probed);
  // -1 means no HandleShooting was found, as distinct from 0 bullets.
  int rifle = -1, sniper = -1;
  if (auto* shooting = probed->findComponent<HandleShooting>()) {
    rifle = shooting->curBullets[0];
    sniper = shooting->curBullets[1];
  }
  float yaw = 0, pitch = 0;
  if (sl::Camera* camera = sl::Camera::main(*probed)) {
    const glm::vec3 f = camera->object().forward();
    // 0 degrees looks along +z, 90 along +x.
    yaw = glm::degrees(std::atan2(f.x, f.z));
    // Rounding can leave f.y just past 1, where asin gives NaN, which JSON cannot hold.
    pitch = glm::degrees(std::asin(glm::clamp(f.y, -1.0f, 1.0f)));
  }
  char numbers[512];
  std::snprintf(numbers, sizeof numbers,
                "\"sceneIndex\":%d,\"rifleAmmo\":%d,\"sniperAmmo\":%d,\"yaw\":%.3f,\"pitch\":%.3f,\"cash\":%d,"
                "\"gold\":%d,\"energy\":%d,\"levels\":%d,\"pixelRatio\":%.3f",
                probed->activeSceneIndex(), rifle, sniper, yaw, pitch, prefs.getInt(prefkeys::cash),
                prefs.getInt(prefkeys::gold), prefs.getInt(prefkeys::energy, -1), prefs.getInt(prefkeys::levels),
                app::pixelsPerCssPixel());
  app::reply = "{\"scene\":" + app::quoted(probed->activeSceneName()) + "," + numbers + "}";
  return app::reply.c_str();
}

SIGHTLINE_EXPORT const char* sightline_probe_rect(const char* name) {
  using app::probed;
  if (!probed || !name) return "null";
  sl::Object* o = probed->find(name);
  if (!o || !o->activeInHierarchy()) return "null";
  auto* layout = o->getComponent<sl::ui::RectLayout>();
  if (!layout) return "null";
  const sl::ui::Rect r = layout->screenRect();
  const double k = app::pixelsPerCssPixel();
  char out[160];
  // At two canvas pixels per CSS pixel, an x of 300 is reported as 150.0.
  std::snprintf(out, sizeof out, "{\"x\":%.1f,\"y\":%.1f,\"w\":%.1f,\"h\":%.1f}", r.x / k, r.y / k, r.w / k, r.h / k);
  app::reply = out;
  return app::reply.c_str();
}
