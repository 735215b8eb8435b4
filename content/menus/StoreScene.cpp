// The weapon store scene: the rifle and sniper rifle carousels with their buy and equip
// controls, the power bars and owned marker, the category tabs, the package offers, the shared
// balance bar and currency panels, and the not-enough panel.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/menus/CurrencyPanels.h"
#include "content/menus/MenuScenes.h"
#include "content/menus/StartUpScene.h"
#include "content/menus/WeaponPictures.h"
#include "content/ui/HudLayout.h"
#include "content/ui/UiKit.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SnapCarousel.h"
#include "game/meta/MainMenu.h"
#include "game/meta/SliderMenu.h"
#include "game/meta/Store.h"
#include "game/meta/WeaponCatalogue.h"

namespace content {
namespace {
using namespace kit;
using catalogue::Category;

constexpr float kItemWidth = 280, kItemHeight = 180, kItemMargin = 20;
// The distance between the centres of neighbouring items: 280 + 2 * 20 = 320, which makes the
// viewport below 960 wide.
constexpr float kPitch = kItemWidth + 2 * kItemMargin;
// Three pitches: the centred item and one neighbour on each side.
constexpr float kViewportWidth = 3 * kPitch;
constexpr float kCarouselY = 15;  // the carousel's centre above the screen's centre
// The order is a contract with Store: entry v labels the row whose bar and value go into
// PowerImage[v] and PowerText[v].
constexpr const char* kPowerNames[4] = {"DAMAGE", "FIRE RATE", "ACCURACY", "RANGE"};
// Shared by the shelf and the side curtains, so the curtains blend into the shelf instead of
// showing as boxes.
constexpr glm::vec4 kShelf{0.07f, 0.09f, 0.08f, 1};
// How long the not-enough banner shows.
constexpr float kNotEnoughSeconds = 1.6f;

// Shows child 0 of its object (the banner) while the animation state machine plays
// "NotEnough", popping in and fading out over the state.
class NotEnoughBanner : public sl::Component {
 public:
  void update() override {
    auto* a = getComponent<sl::Animator>();
    // Relies on notEnoughPanel creating the banner before the help sub-panel; a child put in front
    // of it would be shown and faded in its place.
    sl::Object* banner = object().child(0);
    if (!a || !banner) return;
    const bool playing = a->isInState("NotEnough");
    // Set on each update from the state alone, so activating the banner from elsewhere lasts no
    // longer than the next update.
    banner->setActive(playing);
    if (!playing) return;
    const float t = a->currentState().normalizedTime;
    // Grows from 0.8 to full size over the first tenth of the state, 0.16 s of its 1.6 s: at t =
    // 0.05 the scale is 0.9.
    const float pop = t < 0.1f ? 0.8f + 2.0f * t : 1.0f;
    banner->setLocalScale({pop, pop, 1});
    // The fade covers the last quarter and joins without a jump: at t = 0.75 the formula still
    // gives 0.95, at 0.875 it gives 0.475 and at 1 it reaches 0.
    if (auto* img = banner->getComponent<sl::ui::Image>()) img->color.a = t > 0.75f ? (1 - t) * 4 * 0.95f : 0.95f;
  }
  std::string_view typeName() const override { return "NotEnoughBanner"; }
};

// An amount of 500 in cash reads "500 CASH"; a currency other than Cash is labelled as gold.
std::string priceLabel(const catalogue::Price& p) {
  return std::to_string(p.amount) + (p.currency == catalogue::Currency::Cash ? " CASH" : " GOLD");
}

// What buildCarousel hands back. The shop scene shows or hides a whole category through root,
// since the shelf, cards, curtains, arrows and scrollbar all hang under it.
struct Carousel {
  sl::Object* root = nullptr;  // the viewport with its arrows and scrollbar
  SliderMenu* menu = nullptr;
};

// One category's carousel, its entries filled into `entries` by index.
Carousel buildCarousel(sl::Object* ui, Category c, const sl::Ref<Store>& store, std::vector<sl::Object*>& entries) {
  // One builder serves both categories; this flag picks the object names, the card labels and
  // which Store methods the controls call.
  const bool rifles = c == Category::Rifle;
  Carousel out;
  out.root = node(ui, rifles ? "Rifles" : "Snipers", fill());
  // The shelf the entries stand on, the width of the screen.
  image(out.root, "Shelf", {{0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, kCarouselY}, {0, kItemHeight * 1.3f}}, kShelf)
      ->raycastTarget = false;
  sl::Object* view =
      node(out.root, "Carousel", at({0.5f, 0.5f}, {0, kCarouselY}, {kViewportWidth, kItemHeight * 1.3f}));
  // A clear image catches the drags over the strip's gaps.
  view->addComponent<sl::ui::Image>()->color = colors::clear;
  auto* drag = view->addComponent<sl::ui::SnapCarousel>();
  // SliderMenu gets the strip, the item sizes and the drag events below, so the carousel's own
  // layout and snapping are off and two components don't place the same cards.
  drag->autoLayout = false;
  drag->snapping = false;
  drag->itemSize = {kItemWidth, kItemHeight};
  // Here the spacing is the whole gap between two items, while SliderMenu takes the margin on one
  // side. Both come to the same pitch: 280 + 40 = 320.
  drag->spacing = 2 * kItemMargin;
  sl::Object* strip = node(view, "Content", at({0, 0.5f}, {0, 0}, {kPitch * 9, kItemHeight}));
  drag->content = strip;

  auto* menu = out.root->addComponent<SliderMenu>();
  out.menu = menu;
  menu->Element_Width = kItemWidth;
  menu->Element_Height = kItemHeight;
  menu->Element_Margin = kItemMargin;
  // At this scale a card measures 350 by 225. That fits the 234 high shelf, and its edge at 175
  // from the centre stops short of an unscaled neighbour's, which begins at 320 - 140 = 180.
  menu->Element_Scale = 1.25f;
  menu->Transition_In = 0.2f;
  menu->Transition_Out = 0.2f;
  menu->ScrollContent = strip->getComponent<sl::ui::RectLayout>();

  const int count = catalogue::count(c);
  for (int i = 0; i < count; ++i) {
    const std::string name = (rifles ? "Rifle " : "Sniper ") + std::to_string(i);
    sl::Object* card = &image(strip, name, at({0, 0.5f}, {0, 0}, {kItemWidth, kItemHeight}),
                              glm::vec4(0.13f, 0.16f, 0.14f, 0.96f), "rounded")
                            ->object();
    // The control's argument "_i" (appended, as GCC 12 misreads "_" + a short string).
    std::string arg = "_";
    // The index counts from 0 while the card's label counts from 1, so the card that reads "RIFLE
    // 4" sends "_3".
    arg += std::to_string(i);
    // Child 0: the buy control; child 1: the equip control, its label first.
    const std::optional<catalogue::Price> price = catalogue::price(c, i);
    // An entry without a price falls to orange along with the cash ones, and its control reads
    // "OWNED" instead of a price.
    const glm::vec4 buyColor = price && price->currency == catalogue::Currency::Gold ? colors::gold : colors::orange;
    sl::ui::Button* buy = button(card, "Buy", at({0.5f, 0}, {0, 10}, {220, 44}),
                                 price ? "BUY " + priceLabel(*price) : "OWNED", buyColor, "rounded", 22);
    // The handler outlives this loop pass, so it copies arg, and it holds a Ref that it tests on
    // each press in case the Store is gone.
    buy->onClick.add([store, rifles, arg] {
      if (!store) return;
      if (rifles)
        store->RifleBuy(arg);
      else
        store->SniperBuy(arg);
    });
    sl::ui::Button* equip =
        button(card, "Equip", at({0.5f, 0}, {0, 10}, {220, 44}), "Equip", colors::olive, "rounded", 24);
    equip->onClick.add([store, rifles, arg] {
      if (!store) return;
      if (rifles)
        store->RiflesEquip(arg);
      else
        store->SniperEquip(arg);
    });
    // Buy and Equip fill the same rectangle, so one of them has to be hidden; a new card starts
    // with Buy showing.
    equip->object().setActive(false);
    text(card, "Name", at({0, 1}, {14, -6}, {200, 28}), (rifles ? "RIFLE " : "SNIPER ") + std::to_string(i + 1), 22,
         colors::khaki, sl::ui::TextAlign::Left, true);
    // At 250 by 94 the frame has nearly the proportions of the 512 by 192 picture texture (2.66
    // against 2.67), so keeping the aspect wastes almost no room.
    sl::ui::Image* picture = image(card, "Picture", at({0.5f, 0.5f}, {0, 12}, {250, 94}), colors::white);
    showWeaponPicture(*picture, c, i);
    // Lets presses and drags pass through the picture to what lies under it.
    picture->raycastTarget = false;
    // Both lists grow in catalogue order, so a position in either one is the weapon's index.
    menu->LevelThumbnails.emplace_back(card);
    entries.push_back(card);
  }
  if (!entries.empty()) drag->items = {entries.begin(), entries.end()};

  // Side curtains over the strip's items beyond the centred one's neighbours (the UI does not
  // clip), under the arrows.
  for (int side = 0; side < 2; ++side) {
    // With a = 0 the pivot is the curtain's right edge at x = -480, with a = 1 its left edge at x
    // = 480. Each curtain thus starts at the viewport's border and runs 1000 outwards.
    const float a = static_cast<float>(side);
    sl::Object* curtain = node(out.root, side == 0 ? "Curtain Left" : "Curtain Right",
                               {{0.5f, 0.5f},
                                {0.5f, 0.5f},
                                {1 - a, 0.5f},
                                {(a - 0.5f) * kViewportWidth, kCarouselY},
                                {1000, kItemHeight * 1.3f}});
    auto* img = curtain->addComponent<sl::ui::Image>();
    img->color = kShelf;  // and it takes the touches, so a hidden entry's controls cannot be pressed
  }

  // The arrows, and the thin scrollbar under the carousel that shows where it is.
  sl::ui::Button* prev =
      button(out.root, "Previous Arrow", at({0, 0.5f}, {80, kCarouselY}, {90, 120}), "", colors::grey, "rounded");
  // The icon covers most of the button and must not take the press from it.
  image(&prev->object(), "Arrow", fill(18), colors::white, "arrow-left")->raycastTarget = false;
  sl::ui::Button* next =
      button(out.root, "Next Arrow", at({1, 0.5f}, {-80, kCarouselY}, {90, 120}), "", colors::grey, "rounded");
  image(&next->object(), "Arrow", fill(18), colors::white, "arrow-right")->raycastTarget = false;
  // The handlers below keep this Ref instead of the raw pointer, so an event that arrives after
  // the SliderMenu is destroyed does nothing.
  sl::Ref<SliderMenu> m = menu;
  prev->onClick.add([m] {
    if (m) m->PreviousButton();
  });
  next->onClick.add([m] {
    if (m) m->NextButton();
  });
  drag->onDrag.add([m] {
    if (m) m->ContentDrag();
  });
  // Centred at 15 - 128 = -113, so its top edge at -108 lies 6 below the shelf, which ends at 15 -
  // 117 = -102.
  sl::ui::Image* track = image(out.root, "Scrollbar", at({0.5f, 0.5f}, {0, kCarouselY - 128}, {420, 10}),
                               glm::vec4(1, 1, 1, 0.12f), "rounded");
  auto* bar = track->object().addComponent<sl::ui::Scrollbar>();
  // The handle covers one item's share of the track, a tenth of it for ten entries. This needs a
  // category with at least one entry.
  bar->setSize(1.0f / static_cast<float>(count));
  sl::ui::Image* handle = image(&track->object(), "Handle", fill(), colors::khaki, "rounded");
  handle->raycastTarget = false;
  bar->handle = &handle->object();
  // SliderMenu and the drag component share this one scrollbar, so both work on the same scroll
  // position.
  menu->HorizontalScrollBar = bar;
  drag->scrollbar = bar;
  return out;
}

// Builds the four rows and hands their bars and value texts to the Store. The values start as
// empty text, because nothing here knows which weapon is selected.
void powerPanel(sl::Object* ui, Store& store) {
  sl::Object* panel = &image(ui, "Power", at({0.5f, 0}, {40, 90}, {700, 140}), colors::panel, "rounded")->object();
  for (int v = 0; v < 4; ++v) {
    // Gives 48, 16, -16 and -48: rows 32 apart, centred on the panel's middle.
    const float y = 48 - 32.0f * static_cast<float>(v);
    text(panel, std::string(kPowerNames[v]) + " Name", at({0, 0.5f}, {24, y}, {180, 30}), kPowerNames[v], 22,
         colors::khaki, sl::ui::TextAlign::Left, true);
    image(panel, std::string(kPowerNames[v]) + " Track", at({0, 0.5f}, {200, y}, {380, 14}), glm::vec4(1, 1, 1, 0.12f),
          "rounded")
        ->raycastTarget = false;
    // Has the same rectangle as the track behind it, so the filled part reads directly as a share
    // of the full track.
    sl::ui::Image* fillBar = image(panel, std::string(kPowerNames[v]) + " Bar", at({0, 0.5f}, {200, y}, {380, 14}),
                                   colors::orange, "rounded");
    fillBar->fillMethod = sl::ui::FillMethod::Horizontal;
    fillBar->raycastTarget = false;
    store.PowerImage[static_cast<size_t>(v)] = fillBar;
    store.PowerText[static_cast<size_t>(v)] =
        text(panel, std::string(kPowerNames[v]) + " Value", at({1, 0.5f}, {-20, y}, {90, 30}), "", 22, colors::white,
             sl::ui::TextAlign::Right, true);
  }
  // Spans 405 to 555 from the screen's middle, clear of the power panel, whose right edge is at 40
  // + 350 = 390.
  sl::ui::Image* owned = image(ui, "Owned", at({0.5f, 0}, {480, 140}, {150, 50}), colors::green, "rounded");
  owned->raycastTarget = false;
  text(&owned->object(), "Label", fill(), "OWNED", 26, colors::white, sl::ui::TextAlign::Center, true);
  store.OwnedImage = owned;
}

// The package panel: one offer per category, each a gold buy control with its owned marker.
sl::Object* packagePanel(sl::Object* ui, Store& store, const sl::Ref<Store>& ref) {
  // The full-screen image darkens the store and also takes the touches, so the controls behind it
  // can't be pressed while the panel is open.
  sl::Object* dim = &image(ui, "Package Panel", fill(), colors::dim)->object();
  image(dim, "Box", at({0.5f, 0.5f}, {0, 0}, {760, 440}), glm::vec4(0.1f, 0.12f, 0.1f, 0.97f), "rounded");
  text(dim, "Title", at({0.5f, 0.5f}, {0, 170}, {700, 60}), "WEAPON PACKAGES", 44, colors::gold,
       sl::ui::TextAlign::Center, true);
  for (Category c : {Category::Rifle, Category::Sniper}) {
    // Slot 0 is rifles and slot 1 snipers in both Store arrays filled below; a buy control and its
    // owned marker must share a slot.
    const size_t slot = c == Category::Rifle ? 0 : 1;
    const float y = c == Category::Rifle ? 70.0f : -40.0f;
    const catalogue::Package offer = catalogue::package(c);
    const std::string what = c == Category::Rifle ? "ALL RIFLES" : "ALL SNIPER RIFLES";
    text(dim, what + " Offer", at({0.5f, 0.5f}, {-150, y}, {380, 40}), what, 30, colors::white, sl::ui::TextAlign::Left,
         true);
    sl::ui::Button* buy = button(dim, what + " Buy", at({0.5f, 0.5f}, {200, y}, {240, 70}),
                                 std::to_string(offer.gold) + " GOLD", colors::gold, "rounded", 28);
    buy->onClick.add([ref, c] {
      if (!ref) return;
      if (c == Category::Rifle)
        ref->BuyAllRifles();
      else
        ref->BuyAllSniper();
    });
    // Lies exactly over the buy control and is created after it, so it covers the price once it is
    // made active.
    sl::ui::Image* owned = image(dim, what + " Owned", at({0.5f, 0.5f}, {200, y}, {240, 70}), colors::green, "rounded");
    text(&owned->object(), "Label", fill(), "OWNED", 28, colors::white, sl::ui::TextAlign::Center, true);
    owned->object().setActive(false);
    store.goldButtonForEllitePackage[slot] = &buy->object();
    store.OwnedgoldButtonForEllitePackage[slot] = &owned->object();
  }
  sl::ui::Button* close = button(dim, "Close Packages", at({0.5f, 0.5f}, {0, -160}, {240, 70}), "CLOSE", colors::grey);
  close->hotkey = sl::Key::Escape;
  close->onClick.add([ref] {
    if (ref) ref->BackInapp();
  });
  // The panel is built complete and then hidden; it stays so until something makes it active
  // through the Store's elitePackagePanel.
  dim->setActive(false);
  return dim;
}

// The not-enough panel: child 0 the banner its animation shows, child 1 the sub-panel that
// says how to earn more, opened from the banner.
sl::Object* notEnoughPanel(sl::Object* ui, const sl::Ref<Store>& ref) {
  sl::Object* panel = node(ui, "Not Enough", fill());
  // Under the currency panels' boxes, which open with it.
  sl::ui::Image* banner = image(panel, "Banner", at({0.5f, 0}, {0, 66}, {560, 66}), colors::red, "rounded");
  text(&banner->object(), "Label", at({0, 0.5f}, {24, 0}, {380, 50}), "NOT ENOUGH COINS", 30, colors::white,
       sl::ui::TextAlign::Left, true);
  // A child of the banner, so it can be pressed only during the 1.6 s the banner shows. The help
  // it opens is a sibling and stays when the banner goes.
  sl::ui::Button* why =
      button(&banner->object(), "Why", at({1, 0.5f}, {-14, 0}, {110, 50}), "HOW?", colors::grey, "rounded", 24);
  why->onClick.add([ref] {
    if (ref) ref->Shop("notEnoughCoins");
  });
  banner->object().setActive(false);
  sl::Object* help = &image(panel, "Earn More", fill(), colors::dim)->object();
  image(help, "Box", at({0.5f, 0.5f}, {0, 0}, {640, 300}), glm::vec4(0.1f, 0.12f, 0.1f, 0.97f), "rounded");
  text(help, "Line", at({0.5f, 0.5f}, {0, 60}, {600, 100}),
       "Win missions for cash and gold,\nor watch a video from the balance bar.", 28, colors::white);
  sl::ui::Button* close = button(help, "Close Help", at({0.5f, 0.5f}, {0, -80}, {240, 70}), "CLOSE", colors::grey);
  close->hotkey = sl::Key::Escape;
  close->onClick.add([ref] {
    if (ref) ref->Shop("close");
  });
  help->setActive(false);
  auto states = std::make_shared<sl::AnimatorController>();
  states->addTrigger("notEnough");
  states->state("Idle");
  states->state("NotEnough").length(kNotEnoughSeconds).loop(false);
  // Allowing the move to itself means a second failed purchase while the banner is up restarts it
  // from the beginning instead of being ignored.
  states->anyState("NotEnough").whenTrigger("notEnough").canTransitionToSelf();
  // Leaves after the full length, just when the banner's fade has reached 0, so hiding it isn't
  // seen as a jump.
  states->transition("NotEnough", "Idle").exitTime(1.0f);
  panel->addComponent<sl::Animator>(states);
  // Has to sit on the panel itself: it looks for the Animator on its own object and for the banner
  // as its first child.
  panel->addComponent<NotEnoughBanner>();
  return panel;
}

// Callers space the tabs by x in steps of 130, the 120 width plus a gap of 10.
sl::ui::Button* tab(sl::Object* ui, const char* name, float x, const char* label, const std::function<void()>& act) {
  sl::ui::Button* b = button(ui, name, at({0, 1}, {x, -132}, {120, 60}), label, colors::olive, "rounded", 20);
  b->onClick.add(act);
  return b;
}
}  // namespace

void buildShopScene(sl::Engine& e) {
  sl::Object* ui = screen(e, "WEAPON STORE", TitleBand::Narrow);
  // Lights the weapon models that the studio renders into pictures.
  e.createObject("Sun")->addComponent<sl::Light>();
  buildWeaponStudio(e);

  auto* store = ui->addComponent<Store>();
  sl::Ref<Store> s = store;
  // Turns a Store method without arguments into a click handler that does nothing once the Store
  // is gone.
  const auto call = [s](void (Store::*op)()) {
    return [s, op] {
      if (s) (s.get()->*op)();
    };
  };
  CurrencyActions actions = currencyActionsOf(s);

  std::vector<sl::Object*> rifles, snipers;
  Carousel rifleCarousel = buildCarousel(ui, Category::Rifle, s, rifles);
  Carousel sniperCarousel = buildCarousel(ui, Category::Sniper, s, snipers);
  // Copies the cards by catalogue index, so RiflesObjs and SnipersObjs need at least as many slots
  // as their category has entries.
  for (size_t i = 0; i < rifles.size(); ++i) store->RiflesObjs[i] = rifles[i];
  for (size_t i = 0; i < snipers.size(); ++i) store->SnipersObjs[i] = snipers[i];
  // Both categories are built up front and the snipers hidden, which matches the rifles being the
  // first category shown.
  sniperCarousel.root->setActive(false);
  store->RiflesPanel = node(ui, "Weapons", fill());
  powerPanel(ui, *store);

  CurrencyWidgets w = buildBalanceBar(ui, actions);
  store->cashText = w.cashText;
  store->GoldText = w.goldText;
  store->energyText = w.energyText;
  store->energyWaitPanel = w.energyWaitPanel;

  // The category tabs, top left under the title; the rifles' tab starts pressed.
  tab(ui, "Rifles Tab", 20, "RIFLES", [s] {
    if (s) s->ChangePanel("rifles");
  });
  tab(ui, "Snipers Tab", 150, "SNIPERS", [s] {
    if (s) s->ChangePanel("snipers");
  });
  tab(ui, "Packages Tab", 280, "PACKAGES", [s] {
    if (s) s->ChangePanel("elitePackage");
  });
  // These lists hold the carousel roots, so enabling or disabling an element takes its category's
  // arrows, curtains and scrollbar along.
  store->rifleElementsToEnable = {rifleCarousel.root};
  store->SniperElementsToEnable = {sniperCarousel.root};

  sl::ui::Button* back = button(ui, "Back", at({0, 0}, {110, 60}, {180, 80}), "BACK", colors::grey);
  back->onClick.add(call(&Store::back));
  back->hotkey = sl::Key::Escape;

  // The panels come after the carousels, tabs and Back control, so that their dim backdrops lie on
  // top of them.
  store->elitePackagePanel = packagePanel(ui, *store, s);
  buildCurrencyPanels(ui, actions, w);
  // Read only after buildCurrencyPanels has been given w, unlike the texts and the energy wait
  // panel, which are taken straight from the balance bar.
  store->cashInappPanel = w.cashInappPanel;
  store->goldInappPanel = w.goldInappPanel;
  store->energyInappPanel = w.energyInappPanel;
  store->NotEnoughCoinsPanel = notEnoughPanel(ui, s);
}

}  // namespace content
