// The ad stand-ins' placeholders.
#include "content/menus/AdStandIns.h"

#include <cmath>
#include <string>

#include "content/ui/UiKit.h"
#include "engine/services/AdNetworks.h"

namespace content {
namespace {
using namespace kit;
using Net = sl::AdNetworks;

// Copies the ad network's state onto placeholder UI objects. addAdStandIns builds the canvas once,
// hands the view its references and leaves the banner, native panel and card inactive. From then
// on the view's update reads the network state and shows, places and labels them. The view keeps
// no ad state of its own: the CLOSE and SKIP buttons call into the network, and a later update
// shows the result. The view sits on the canvas object, which it never hides, so it can bring the
// others back.
glm::vec2 anchorOf(Net::Position p) {
  switch (p) {
    case Net::Position::TopCenter:
      return {0.5f, 1};
    case Net::Position::TopLeft:
      return {0, 1};
    case Net::Position::TopRight:
      return {1, 1};
    case Net::Position::MiddleCenter:
      return {0.5f, 0.5f};
    case Net::Position::MiddleLeft:
      return {0, 0.5f};
    case Net::Position::MiddleRight:
      return {1, 0.5f};
    case Net::Position::BottomCenter:
      return {0.5f, 0};
    case Net::Position::BottomLeft:
      return {0, 0};
    case Net::Position::BottomRight:
      return {1, 0};
  }
  return {0.5f, 1};
}

const glm::vec4 kStandIn{0.22f, 0.24f, 0.3f, 0.92f};
const glm::vec4 kStandInText{0.75f, 0.8f, 0.9f, 1};

class AdStandInView : public sl::Component {
 public:
  sl::Ref<sl::Object> banner, native, card, close, skip;
  sl::Ref<sl::ui::Text> cardTitle, cardLine;

  void update() override {
    const Net& net = Net::of(engine());
    const Net::Banner& b = net.banner();
    banner->setActive(b.shown);
    if (b.shown) {
      auto* r = banner->getComponent<sl::ui::RectLayout>();
      const glm::vec2 a = anchorOf(b.position);
      // A smart-size banner spreads its anchors from x 0 to 1, so a width of 0 in sizeDelta means
      // the full canvas width. A fixed one has both anchors on one point and takes its 320 by 50
      // from sizeDelta.
      r->anchorMin = b.smartSize ? glm::vec2(0, a.y) : a;
      r->anchorMax = b.smartSize ? glm::vec2(1, a.y) : a;
      // A pivot equal to the anchor keeps the strip inside the canvas: for BottomRight, {1, 0},
      // its own bottom-right corner sits on the canvas's corner.
      r->pivot = a;
      r->anchoredPosition = {0, 0};
      r->sizeDelta = b.smartSize ? glm::vec2(0, 50) : glm::vec2(320, 50);
    }
    const Net::Native& n = net.native();
    native->setActive(n.shown);
    if (n.shown) {
      auto* r = native->getComponent<sl::ui::RectLayout>();
      const glm::vec2 a = anchorOf(n.position);
      r->anchorMin = r->anchorMax = r->pivot = a;
      r->sizeDelta = {static_cast<float>(n.width), static_cast<float>(n.height)};
    }
    const Net::FullScreen& f = net.fullScreen();
    card->setActive(f.shown);
    // A hidden card may keep old texts and buttons, since they are set again in the same update
    // that shows it.
    if (!f.shown) return;
    if (f.video) {
      cardTitle->text = f.rewarded ? "REWARDED VIDEO STAND-IN" : "VIDEO AD STAND-IN";
      // Rounded up, so the count does not read 0 while time is left: 4.2 s shows as 5 and 0.3 s as
      // 1.
      const int left = static_cast<int>(std::ceil(net.videoSecondsLeft()));
      cardLine->text = (f.rewarded ? "Your reward in " : "Ends in ") + std::to_string(left) + " s";
      skip->setActive(true);
      close->setActive(false);
    } else {
      cardTitle->text = "INTERSTITIAL AD STAND-IN";
      cardLine->text =
          net.interstitialClosable() ? "No advert is shown in this build." : "You can close this in a moment.";
      skip->setActive(false);
      // Until the interstitial may close, neither button is active. Both sit in the same corner
      // and share Escape, so the two must not be active together.
      close->setActive(net.interstitialClosable());
    }
  }
  std::string_view typeName() const override { return "AdStandInView"; }
};
}  // namespace

void addAdStandIns(sl::Object* persistent) {
  sl::Engine& e = persistent->engine();
  sl::Object* ui = canvas(e, "Ad Stand-ins", 1000, persistent);
  auto* view = ui->addComponent<AdStandInView>();

  sl::ui::Image* strip = image(ui, "Ad Banner", at({0.5f, 1}, {0, 0}, {320, 50}), kStandIn);
  // Touches pass through the strip to the controls under it; the native panel does the same.
  strip->raycastTarget = false;
  text(&strip->object(), "Label", fill(), "Ad", 26, kStandInText, sl::ui::TextAlign::Center, true);
  view->banner = &strip->object();

  sl::ui::Image* panel = image(ui, "Ad Native", at({0, 1}, {0, 0}, {280, 220}), kStandIn, "rounded");
  panel->raycastTarget = false;
  text(&panel->object(), "Label", at({0.5f, 0.5f}, {0, 30}, {260, 40}), "Ad", 34, kStandInText,
       sl::ui::TextAlign::Center, true);
  text(&panel->object(), "Note", at({0.5f, 0.5f}, {0, -30}, {260, 60}), "native ad stand-in", 22, kStandInText);
  view->native = &panel->object();

  // Full screen and taking every touch, as a real full-screen ad would.
  sl::ui::Image* card = image(ui, "Ad Card", fill(), glm::vec4(0.1f, 0.11f, 0.14f, 1));
  view->card = &card->object();
  view->cardTitle = text(&card->object(), "Title", at({0.5f, 0.5f}, {0, 80}, {1100, 80}), "", 54, kStandInText,
                         sl::ui::TextAlign::Center, true);
  view->cardLine = text(&card->object(), "Line", at({0.5f, 0.5f}, {0, -10}, {1100, 50}), "", 32, colors::white);
  sl::Engine* ep = &e;
  sl::ui::Button* close = button(&card->object(), "Close Ad", at({1, 1}, {-90, -60}, {140, 70}), "CLOSE", colors::grey);
  close->onClick.add([ep] { Net::of(*ep).closeInterstitial(); });
  // Back closes the ad once it may close, and skips a video, as a phone's back key does; until
  // then the card keeps the key from the screen under it.
  close->hotkey = sl::Key::Escape;
  view->close = &close->object();
  sl::ui::Button* skip = button(&card->object(), "Skip Ad", at({1, 1}, {-90, -60}, {140, 70}), "SKIP", colors::grey);
  skip->onClick.add([ep] { Net::of(*ep).skipVideo(); });
  skip->hotkey = sl::Key::Escape;
  view->skip = &skip->object();
  card->object().setActive(false);
  strip->object().setActive(false);
  panel->object().setActive(false);
}

}  // namespace content
