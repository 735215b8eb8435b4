// The lottery wheel's scene: the wheel of eight prize sectors under a fixed pointer, the spin and
// buy-a-spin controls, the cooldown bar and countdown, the prize panel, and the balance bar and
// currency panels every menu screen carries.
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "content/menus/CurrencyPanels.h"
#include "content/menus/MenuScenes.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateInfo.h"
#include "engine/input/Key.h"
#include "game/meta/lottery.h"

namespace content {
namespace {
using namespace kit;

// The gold price bound on the buy-a-spin control.
constexpr int kSpinGoldPrice = 10;
constexpr float kWheelSize = 420;
constexpr glm::vec2 kWheelCentre{-160, -80};

// A sector's look: its face colour and its prize picture.
struct SectorLook {
  glm::vec4 face;
  const char* picture;
  glm::vec4 pictureColor;
  glm::vec2 pictureSize;
};

constexpr glm::vec4 kCashGreen{0.55f, 0.85f, 0.45f, 1};
constexpr glm::vec4 kEnergyBlue{0.45f, 0.85f, 1.0f, 1};

SectorLook lookOf(const lottery::Sector& s, int k) {
  const glm::vec4 face = k % 2 == 0 ? glm::vec4(0.17f, 0.22f, 0.14f, 1) : glm::vec4(0.3f, 0.36f, 0.2f, 1);
  if (s.key == "cash") return {face, "rounded", kCashGreen, {64, 38}};
  if (s.key == "gold") return {face, "circle", colors::gold, {50, 50}};
  return {face, "star", kEnergyBlue, {56, 56}};
}

// The sector's flash when it pays: its face brightens and fades back over the state.
class PrizeFlash : public sl::StateBehaviour {
 public:
  void onStateEnter(sl::Animator& animator, const sl::StateInfo&) override {
    if (auto* face = animator.object().getComponent<sl::ui::Image>()) base_ = face->color;
  }
  void onStateUpdate(sl::Animator& animator, const sl::StateInfo& state) override {
    auto* face = animator.object().getComponent<sl::ui::Image>();
    if (!face) return;
    const float pulse = 0.5f + 0.5f * std::cos(state.normalizedTime * 6.2831853f * 3);
    const float k = (1 - std::min(1.0f, state.normalizedTime)) * pulse;
    face->color = glm::mix(base_, colors::orange, k);
  }
  void onStateExit(sl::Animator& animator, const sl::StateInfo&) override {
    if (auto* face = animator.object().getComponent<sl::ui::Image>()) face->color = base_;
  }

 private:
  glm::vec4 base_{1};
};

std::shared_ptr<sl::AnimatorController> prizeStates() {
  auto c = std::make_shared<sl::AnimatorController>();
  c->addTrigger("prize");
  c->state("Idle");
  c->state("Prize").length(1.5f).loop(false).behaviour<PrizeFlash>();
  c->transition("Idle", "Prize").whenTrigger("prize");
  c->transition("Prize", "Idle").exitTime(1.0f);
  return c;
}

// The wheel: child 0 of the component's object. Sector k is its child k - 1: a 45° wedge that
// lies clockwise from the pointer at 45·(k - 1)° to 45·k° when the wheel is at 0°, so turning
// the wheel counter-clockwise by an angle in the sector's range brings it under the pointer.
void buildWheel(sl::Object* holder) {
  sl::Object* wheel = node(holder, "Wheel", at({0.5f, 0.5f}, kWheelCentre, {kWheelSize, kWheelSize}));
  const auto states = prizeStates();
  const float r = kWheelSize / 2;
  for (size_t i = 0; i < lottery::sectors.size(); ++i) {
    const lottery::Sector& s = lottery::sectors[i];
    const SectorLook look = lookOf(s, static_cast<int>(i));
    sl::ui::Image* face = image(wheel, "Sector " + std::to_string(i + 1), fill(), look.face, "circle");
    face->fillMethod = sl::ui::FillMethod::Radial360;
    face->setFillAmount(1.0f / static_cast<float>(lottery::sectors.size()));
    face->raycastTarget = false;
    sl::Object* sector = &face->object();
    sector->setLocalEulerAngles({0, 0, -s.from});
    sector->addComponent<sl::Animator>(states);
    // Child 0 the prize picture near the rim, then its amount nearer the hub; texts stay upright
    // as the wheel turns.
    const float mid = glm::radians((s.to - s.from) / 2);
    const auto along = [&](float radius) { return glm::vec2(std::sin(mid), std::cos(mid)) * radius; };
    sl::ui::Image* picture =
        image(sector, "Prize", at({0.5f, 0.5f}, along(r * 0.8f), look.pictureSize), look.pictureColor, look.picture);
    picture->raycastTarget = false;
    picture->spriteAspect = look.pictureSize.x / look.pictureSize.y;
    picture->object().setLocalEulerAngles({0, 0, -glm::degrees(mid)});
    const std::string amount = std::to_string(s.prize);
    text(sector, "Amount", at({0.5f, 0.5f}, along(r * 0.54f), {120, 40}), amount, 30, colors::white,
         sl::ui::TextAlign::Center, true);
  }
  // The spokes between sectors and the hub turn with the wheel.
  for (size_t i = 0; i < lottery::sectors.size(); ++i) {
    sl::ui::Image* spoke = image(wheel, "Spoke " + std::to_string(i + 1), at({0.5f, 0.5f}, {0, 0}, {4, kWheelSize - 8}),
                                 glm::vec4(0.05f, 0.06f, 0.04f, 0.9f));
    spoke->raycastTarget = false;
    spoke->object().setLocalEulerAngles({0, 0, -lottery::sectors[i].from});
  }
  image(wheel, "Hub", at({0.5f, 0.5f}, {0, 0}, {70, 70}), colors::khaki, "circle")->raycastTarget = false;
  image(wheel, "Hub Cap", at({0.5f, 0.5f}, {0, 0}, {40, 40}), colors::olive, "circle")->raycastTarget = false;
}

// The rim behind the wheel; it stands still.
void buildRim(sl::Object* ui) {
  image(ui, "Rim Edge", at({0.5f, 0.5f}, kWheelCentre, glm::vec2(kWheelSize + 40)), colors::ink, "circle")
      ->raycastTarget = false;
  image(ui, "Rim", at({0.5f, 0.5f}, kWheelCentre, glm::vec2(kWheelSize + 30)), colors::khaki, "circle")->raycastTarget =
      false;
}

// The pointer over the top of the wheel, pointing down at the sector that pays.
void buildPointer(sl::Object* ui) {
  const glm::vec2 tip = kWheelCentre + glm::vec2(0, kWheelSize / 2 + 8);
  for (const auto& [name, size, color] :
       {std::tuple{"Pointer Edge", 76.0f, colors::ink}, std::tuple{"Pointer", 62.0f, colors::orange}}) {
    sl::ui::Image* arrow = image(ui, name, at({0.5f, 0.5f}, tip, glm::vec2(size)), color, "arrow-right");
    arrow->raycastTarget = false;
    arrow->object().setLocalEulerAngles({0, 0, -90});
  }
}
}  // namespace

void buildLotteryScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "LOTTERY");
  buildRim(ui);
  sl::Object* holder = node(ui, "Lottery", fill());
  auto* wheel = holder->addComponent<lottery>();
  sl::Ref<lottery> l = wheel;
  const auto call = [l](void (lottery::*op)()) {
    return [l, op] {
      if (l) (l.get()->*op)();
    };
  };
  buildWheel(holder);
  buildPointer(ui);

  const CurrencyActions actions = currencyActionsOf(l);
  CurrencyWidgets w = buildBalanceBar(ui, actions);
  wheel->CashText = w.cashText;
  wheel->GoldText = w.goldText;
  wheel->EnergyText = w.energyText;
  wheel->energyWaitPanel = w.energyWaitPanel;

  // The controls to the right of the wheel.
  const float x = 330;
  // The caption goes under the column: above it lies the energy countdown of the balance bar.
  text(ui, "Hint", at({0.5f, 0.5f}, {x, -262}, {520, 36}), "SPIN TO WIN CASH, GOLD OR ENERGY", 22, colors::khaki,
       sl::ui::TextAlign::Center, true);
  sl::ui::Button* spin =
      button(ui, "Spin", at({0.5f, 0.5f}, {x, 40}, {360, 120}), "SPIN", colors::orange, "rounded", 52);
  spin->hotkey = sl::Key::Enter;
  spin->onClick.add(call(&lottery::Lottery));
  wheel->SpinButton = spin;
  sl::ui::Button* buy = button(ui, "Buy Spin", at({0.5f, 0.5f}, {x, -80}, {360, 90}),
                               "BUY A SPIN: " + std::to_string(kSpinGoldPrice) + " GOLD", colors::olive, "rounded", 28);
  buy->onClick.add([l] {
    if (l) l->BuySpin(kSpinGoldPrice);
  });
  wheel->BuySpinButton = buy;

  // The cooldown: a bar and its countdown, shown while the free spin is away.
  sl::Object* cooldown = node(ui, "Cooldown", at({0.5f, 0.5f}, {x, -190}, {420, 100}));
  text(cooldown, "Label", at({0.5f, 1}, {0, -4}, {420, 32}), "NEXT FREE SPIN IN", 24, colors::khaki,
       sl::ui::TextAlign::Center, true);
  image(cooldown, "Track", at({0.5f, 0.5f}, {0, -2}, {380, 18}), glm::vec4(1, 1, 1, 0.15f), "rounded")->raycastTarget =
      false;
  sl::ui::Image* bar = image(cooldown, "Bar", at({0.5f, 0.5f}, {0, -2}, {380, 18}), colors::green, "rounded");
  bar->fillMethod = sl::ui::FillMethod::Horizontal;
  bar->setFillAmount(0);
  bar->raycastTarget = false;
  wheel->rewardSlider = bar;
  wheel->rewardTimeText = text(cooldown, "Countdown", at({0.5f, 0}, {0, 0}, {420, 40}), "00:00", 34, colors::white,
                               sl::ui::TextAlign::Center, true);
  cooldown->setActive(false);
  wheel->rewardGameObject = cooldown;

  sl::ui::Button* back = button(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey);
  back->hotkey = sl::Key::Escape;
  back->onClick.add(call(&lottery::back));

  // The prize panel, over the wheel's screen.
  sl::Object* prize = &image(ui, "Prize Panel", fill(), colors::dim)->object();
  image(prize, "Box", at({0.5f, 0.5f}, {0, 0}, {560, 420}), glm::vec4(0.1f, 0.12f, 0.1f, 0.97f), "rounded");
  text(prize, "Title", at({0.5f, 0.5f}, {0, 150}, {520, 60}), "YOU WON", 48, colors::gold, sl::ui::TextAlign::Center,
       true);
  sl::ui::Image* picture = image(prize, "Prize Picture", at({0.5f, 0.5f}, {0, 50}, {110, 110}), colors::white);
  picture->raycastTarget = false;
  wheel->GiveRewardImage = picture;
  wheel->GiveRewardText = text(prize, "Prize Amount", at({0.5f, 0.5f}, {0, -50}, {520, 70}), "", 56, colors::white,
                               sl::ui::TextAlign::Center, true);
  sl::ui::Button* collect =
      button(prize, "Collect", at({0.5f, 0.5f}, {0, -145}, {260, 86}), "COLLECT", colors::orange, "rounded", 34);
  collect->hotkey = sl::Key::Enter;
  collect->onClick.add(call(&lottery::close));
  prize->setActive(false);
  wheel->rewardPanel = prize;

  buildCurrencyPanels(ui, actions, w);
  wheel->cashInappPanel = w.cashInappPanel;
  wheel->goldInappPanel = w.goldInappPanel;
  wheel->energyInappPanel = w.energyInappPanel;
}

}  // namespace content
