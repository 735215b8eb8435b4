// The weapon store: buying with the weapon's currency or being refused, equipping, the package
// offers, the category tabs and the carousel that centres an entry; and the equipped weapon in
// the player's hands in the next level.
#include <string>
#include <vector>

#include "MetaFixture.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Scrollbar.h"
#include "game/meta/SliderMenu.h"
#include "game/meta/Store.h"
#include "game/meta/WeaponCatalogue.h"

namespace {

using catalogue::Category;

// The helpers rely on the layout of a store entry: child 0 is the buy control, child 1 is the
// equip control, and the equip control's first child holds the label. A change to the entry's
// children has to be carried over here.
class StoreTest : public MetaFixture {
 protected:
  void SetUp() override {
    MetaFixture::SetUp();
    // The carousel's index is static and outlives a test's scene, so a test that scrolled would
    // otherwise leave its entry centred for the next one.
    SliderMenu::currentweapon = 0;
    holdRegeneration();
  }
  // The load is requested and not done on the spot as in open(), hence two frames instead of one.
  // The reference belongs to the loaded scene: after anything that reloads the store, find the
  // component again.
  Store& openStore() {
    e().loadScene("Shop");
    e().step();
    e().step();
    Store* s = e().findComponent<Store>();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // The index counts from 0 and must be below catalogue::count(c).
  static sl::Object* entry(Store& s, Category c, int i) {
    return c == Category::Rifle ? s.RiflesObjs[static_cast<size_t>(i)].get()
                                : s.SnipersObjs[static_cast<size_t>(i)].get();
  }
  // The label can be read while the equip control is hidden, which lets tests check entries that
  // are not owned yet.
  static std::string label(Store& s, Category c, int i) {
    return entry(s, c, i)->child(1)->child(0)->getComponent<sl::ui::Text>()->text;
  }
  // Both helpers read the control's own switch and not whether its parents show, so they also
  // answer for the category whose tab is closed.
  static bool buyShown(Store& s, Category c, int i) { return entry(s, c, i)->child(0)->activeSelf(); }
  static bool equipShown(Store& s, Category c, int i) { return entry(s, c, i)->child(1)->activeSelf(); }
  // This advances the game by a frame, because the animator enters its state when it is stepped.
  // Check anything that must hold right after the purchase before calling it.
  bool notEnoughPlayed(Store& s) {
    e().step();
    return s.NotEnoughCoinsPanel->getComponent<sl::Animator>()->isInState("NotEnough");
  }
  // Taps the middle of an object's rect.
  void tapObject(sl::Object* o) {
    // A scroll or a tab change may have moved the object since the last layout, and the tap needs
    // its present place. The tap then goes through the input, so whatever covers the object can
    // take it, unlike a direct call to RifleBuy.
    sl::ui::UiSystem::of(e()).layoutNow();
    const sl::ui::Rect r = o->getComponent<sl::ui::RectLayout>()->screenRect();
    const glm::vec2 at{r.x + r.w / 2, r.y + r.h / 2};
    in().pressTouch(1, at);
    e().step();
    in().releaseTouch(1, at);
    e().step();
  }
};

TEST_F(StoreTest, AFreshInstallOwnsAndEquipsTheFirstOfEachCategoryAndShowsIndexZerosPower) {
  Store& s = openStore();
  for (Category c : {Category::Rifle, Category::Sniper})
    for (int i = 0; i < catalogue::count(c); ++i) {
      EXPECT_EQ(equipShown(s, c, i), i == 0) << i;
      EXPECT_EQ(buyShown(s, c, i), i != 0) << i;
    }
  EXPECT_EQ(label(s, Category::Rifle, 0), "Equiped");
  EXPECT_EQ(label(s, Category::Sniper, 0), "Equiped");
  // The fill is not the ratio in the text: 2/10 stands beside a bar at 0.5.
  EXPECT_EQ(s.PowerText[0]->text, "2/10");
  EXPECT_FLOAT_EQ(s.PowerImage[0]->fillAmount(), 0.5f);
  EXPECT_TRUE(s.OwnedImage->object().activeSelf());
}

// One purchase: the string the buy control passes, the currency and balance to start with, and
// whether it succeeds. The name becomes part of the test's name, so it must be unique and hold
// letters, digits or underscores.
struct BuyCase {
  const char* name;
  Category category;
  const char* arg;
  std::string_view currency;
  int balance;
  bool bought;
};

class StoreBuyTest : public StoreTest, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(StoreBuyTest, BuysWithEnoughOfItsCurrencyElseOpensThatCurrencysPanel) {
  const BuyCase& k = GetParam();
  store().setInt(k.currency, k.balance);
  Store& s = openStore();
  // The index is the single digit after the underscore, so "_4" gives 4. An index of two digits
  // would not fit this form.
  const int i = k.arg[1] - '0';
  if (k.category == Category::Rifle)
    s.RifleBuy(k.arg);
  else
    s.SniperBuy(k.arg);
  // The result is dereferenced, so a case must name an entry that has a price; index 0 has none.
  const int price = catalogue::price(k.category, i)->amount;
  EXPECT_EQ(stored(catalogue::ownedKey(k.category, i)), k.bought ? 1 : 0);
  EXPECT_EQ(stored(k.currency), k.bought ? k.balance - price : k.balance);
  // A purchase also equips the weapon at once. A refusal leaves the key unset, which reads as 0,
  // the free first weapon.
  EXPECT_EQ(stored(catalogue::equipKey(k.category)), k.bought ? i : 0);
  EXPECT_EQ(equipShown(s, k.category, i), k.bought);
  EXPECT_EQ(buyShown(s, k.category, i), !k.bought);
  // One label in the category reads as equipped: the new weapon's after a purchase, entry 0's
  // after a refusal.
  for (int j = 0; j < catalogue::count(k.category); ++j)
    EXPECT_EQ(label(s, k.category, j), j == (k.bought ? i : 0) ? "Equiped" : "Equip") << j;
  const bool cash = k.currency == prefkeys::cash;
  EXPECT_EQ(s.cashInappPanel->activeSelf(), !k.bought && cash);
  EXPECT_EQ(s.goldInappPanel->activeSelf(), !k.bought && !cash);
  EXPECT_EQ(notEnoughPlayed(s), !k.bought);
  const sl::ui::Text* shown = (cash ? s.cashText : s.GoldText).get();
  EXPECT_EQ(shown->text, std::to_string(stored(k.currency)));
}

// The balances sit at the edges: 30000 cash is exactly enough for sniper 4, while 4499 is one
// short of rifle 1's 4500.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBuyTest,
    ::testing::Values(BuyCase{"Sniper4WithExactly30000Cash", Category::Sniper, "_4", prefkeys::cash, 30000, true},
                      BuyCase{"Rifle2With379Gold", Category::Rifle, "_2", prefkeys::gold, 379, false},
                      BuyCase{"Rifle6With750Gold", Category::Rifle, "_6", prefkeys::gold, 750, true},
                      BuyCase{"Rifle1With4499Cash", Category::Rifle, "_1", prefkeys::cash, 4499, false},
                      BuyCase{"Sniper3With451Gold", Category::Sniper, "_3", prefkeys::gold, 451, true}),
    [](const ::testing::TestParamInfo<BuyCase>& c) { return std::string(c.param.name); });

// Back on a panel over the store closes the panel and leaves the store where it was.
TEST_F(StoreTest, BackClosesThePanelOverTheStoreNotTheStore) {
  // Far less than rifle 1 costs, so the purchase below is refused and opens the cash panel.
  store().setInt(prefkeys::cash, 10);
  Store& s = openStore();
  s.RifleBuy("_1");
  e().step();
  ASSERT_TRUE(s.cashInappPanel->activeSelf());
  in().pressKey(sl::Key::Escape);
  e().step();
  in().releaseKey(sl::Key::Escape);
  e().runFrames(30);
  // This has to stop the test on failure: had the scene changed, s would refer to a destroyed
  // store in the next check.
  ASSERT_EQ(e().findComponent<Store>(), &s) << "back left the store";
  EXPECT_FALSE(s.cashInappPanel->activeSelf());
}

TEST_F(StoreTest, ANameWithNoPriceBuysAndEquipsNothing) {
  // Both balances are high, so a lack of money cannot be what stops these purchases.
  store().setInt(prefkeys::cash, 100000);
  store().setInt(prefkeys::gold, 100000);
  Store& s = openStore();
  // "_0" is the free first weapon, "_7" is one past the last rifle, and "7" and "rifle" lack the
  // underscore form.
  for (const char* name : {"_0", "_7", "7", "rifle", ""}) {
    s.RifleBuy(name);
    s.SniperBuy(name);
  }
  s.SniperEquip("_6");
  s.RiflesEquip("_9");
  EXPECT_EQ(stored(prefkeys::cash), 100000);
  EXPECT_EQ(stored(prefkeys::gold), 100000);
  // A stored 0 would read the same as a missing key, so hasKey is what proves that nothing was
  // written.
  EXPECT_FALSE(store().hasKey(prefkeys::rifle));
  EXPECT_FALSE(store().hasKey(prefkeys::sniper));
  EXPECT_FALSE(store().hasKey("r_0"));
  EXPECT_FALSE(s.cashInappPanel->activeSelf());
}

TEST_F(StoreTest, TheRiflePackageWithRiflesOneAndThreeOwnedStillCostsItsFullPriceAndShowsOwnedNextVisit) {
  store().setInt(prefkeys::gold, 2000);
  store().setInt("r_1", 1);
  store().setInt("r_3", 1);
  // A rifle other than 0 is equipped, to show that the package adds weapons without changing the
  // one in use.
  store().setInt(prefkeys::rifle, 3);
  openStore().BuyAllRifles();
  EXPECT_EQ(stored(prefkeys::gold), 0);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(stored(prefkeys::rifleOwned(i)), 1) << i;
  EXPECT_EQ(stored(prefkeys::allRifles), 1);
  EXPECT_EQ(stored(prefkeys::rifle), 3);
  // The package reloads the store.
  e().step();
  e().step();
  // The reload replaced the store that sold the package, so the new one is looked up. In both
  // button lists index 0 is the rifle package and index 1 the sniper package.
  Store& again = *e().findComponent<Store>();
  EXPECT_FALSE(again.goldButtonForEllitePackage[0]->activeSelf());
  EXPECT_TRUE(again.OwnedgoldButtonForEllitePackage[0]->activeSelf());
  EXPECT_TRUE(again.goldButtonForEllitePackage[1]->activeSelf());
  for (int i = 0; i < 7; ++i) EXPECT_TRUE(equipShown(again, Category::Rifle, i)) << i;
  EXPECT_EQ(label(again, Category::Rifle, 3), "Equiped");
}

TEST_F(StoreTest, APackageThatWouldAddNothingShowsOwnedAndChargesNothing) {
  store().setInt(prefkeys::gold, 5000);
  // Snipers 1 to 5 are all the ones with a price, so owning them singly equals owning the package.
  // The package's own key ends up as 1 as well, though no gold was paid.
  for (int i = 1; i <= 5; ++i) store().setInt(prefkeys::sniperOwned(i), 1);
  Store& s = openStore();
  EXPECT_FALSE(s.goldButtonForEllitePackage[1]->activeSelf());
  EXPECT_TRUE(s.OwnedgoldButtonForEllitePackage[1]->activeSelf());
  s.BuyAllSniper();
  EXPECT_EQ(stored(prefkeys::gold), 5000);
  EXPECT_EQ(stored(prefkeys::allSnipers), 1);
}

TEST_F(StoreTest, BuyingTheLastMissingRifleTurnsThePackageIntoItsOwnedMarker) {
  // Exactly the price of rifle 1, the one rifle missing. The swap to the owned marker is expected
  // straight after the purchase, on the same store and without a reload.
  store().setInt(prefkeys::cash, 4500);
  for (int i = 2; i <= 6; ++i) store().setInt(prefkeys::rifleOwned(i), 1);
  Store& s = openStore();
  EXPECT_TRUE(s.goldButtonForEllitePackage[0]->activeSelf());
  s.RifleBuy("_1");
  EXPECT_FALSE(s.goldButtonForEllitePackage[0]->activeSelf());
  EXPECT_TRUE(s.OwnedgoldButtonForEllitePackage[0]->activeSelf());
}

TEST_F(StoreTest, APackageWithTooLittleGoldPlaysNotEnoughAndOpensTheGoldPanel) {
  // Enough for the rifle package at 2000, but too little for the sniper one. The refusal closes
  // the package panel and puts the gold panel in its place.
  store().setInt(prefkeys::gold, 2499);
  Store& s = openStore();
  s.ChangePanel("elitePackage");
  EXPECT_TRUE(s.elitePackagePanel->activeSelf());
  s.BuyAllSniper();
  EXPECT_EQ(stored(prefkeys::gold), 2499);
  EXPECT_FALSE(store().hasKey(prefkeys::allSnipers));
  EXPECT_FALSE(s.elitePackagePanel->activeSelf());
  EXPECT_TRUE(s.goldInappPanel->activeSelf());
  EXPECT_TRUE(notEnoughPlayed(s));
}

TEST_F(StoreTest, TheTabsSwitchTheCategoryAndOnlyThePressedTabIsNotInteractable) {
  Store& s = openStore();
  sl::Object* rifles = control("Rifles Tab");
  sl::Object* snipers = control("Snipers Tab");
  tapControl("Snipers Tab");
  EXPECT_FALSE(s.isRifle());
  EXPECT_FALSE(snipers->getComponent<sl::ui::Button>()->interactable());
  EXPECT_TRUE(s.SniperElementsToEnable[0]->activeSelf());
  EXPECT_FALSE(s.rifleElementsToEnable[0]->activeSelf());
  tapControl("Rifles Tab");
  EXPECT_TRUE(s.isRifle());
  EXPECT_TRUE(snipers->getComponent<sl::ui::Button>()->interactable());
  EXPECT_FALSE(rifles->getComponent<sl::ui::Button>()->interactable());
  EXPECT_TRUE(s.rifleElementsToEnable[0]->activeSelf());
  EXPECT_FALSE(s.SniperElementsToEnable[0]->activeSelf());
}

TEST_F(StoreTest, ShopBackDoesNothingWhileBackAndEscapeOpenTheMainMenu) {
  Store& s = openStore();
  // This call does nothing by itself. Escape leaves the store here because no panel is open; with
  // one open it would close the panel instead.
  s.Shop("back");
  e().step();
  EXPECT_EQ(e().activeSceneName(), "Shop");
  in().pressKey(sl::Key::Escape);
  e().step();
  in().releaseKey(sl::Key::Escape);
  e().step();
  EXPECT_EQ(e().activeSceneIndex(), scene::MainMenu);
}

TEST_F(StoreTest, ASevenItemCarouselStepsBySixthsAndAHalfCentresItemThree) {
  Store& s = openStore();
  auto* menu = s.rifleElementsToEnable[0]->getComponent<SliderMenu>();
  // Seven entries have six gaps, so a step is 1/6 of the bar, and the value 0.5 is three steps,
  // which centres index 3.
  EXPECT_FLOAT_EQ(menu->ScrollSteps, 1.0f / 6.0f);
  EXPECT_FLOAT_EQ(menu->n, 6.0f);
  menu->HorizontalScrollBar->setValue(0.5f);
  e().step();
  EXPECT_EQ(SliderMenu::currentweapon, 3);
  sl::Object* item = menu->LevelThumbnails[3].get();
  // The centred entry is moved behind its siblings in the child order and enlarged, so a child's
  // position does not tell its weapon index; LevelThumbnails keeps the index order.
  EXPECT_EQ(item->siblingIndex(), item->parent()->childCount() - 1);
  EXPECT_GT(item->localScale().x, 1.0f);
  e().runFrames(60);
  EXPECT_EQ(s.PowerText[0]->text, "8/10");
  EXPECT_FALSE(s.OwnedImage->object().activeSelf());
}

TEST_F(StoreTest, TheNextArrowCentresTheNextEntryAndLetsItsBuyControlBeTapped) {
  store().setInt(prefkeys::cash, 5000);
  Store& s = openStore();
  auto* menu = s.rifleElementsToEnable[0]->getComponent<SliderMenu>();
  tapControl("Next Arrow");
  // The arrow scrolls over several frames. The buy control can be tapped reliably once the bar has
  // settled at 1/6, the place of entry 1.
  e().runFrames(90);
  EXPECT_EQ(SliderMenu::currentweapon, 1);
  EXPECT_NEAR(menu->HorizontalScrollBar->value(), 1.0f / 6.0f, 1e-3f);
  tapObject(entry(s, Category::Rifle, 1)->child(0));
  EXPECT_EQ(stored("r_1"), 1);
  EXPECT_EQ(stored(prefkeys::rifle), 1);
  // Rifle 1 costs 4500, so 5000 leaves 500.
  EXPECT_EQ(stored(prefkeys::cash), 500);
}

TEST_F(StoreTest, AnEntryHiddenBesideTheCarouselTakesNoTap) {
  // Plenty for rifle 1, so an unchanged balance means that the tap never reached its buy control.
  store().setInt(prefkeys::cash, 100000);
  Store& s = openStore();
  s.rifleElementsToEnable[0]->getComponent<SliderMenu>()->HorizontalScrollBar->setValue(0.5f);
  e().runFrames(30);
  // Rifle 1 lies two entries left of the centred rifle 3, under the left curtain.
  tapObject(entry(s, Category::Rifle, 1)->child(0));
  EXPECT_FALSE(store().hasKey("r_1"));
  EXPECT_EQ(stored(prefkeys::cash), 100000);
}

TEST_F(StoreTest, TheBoughtRifleIsTheOneInThePlayersHandsNextLevel) {
  store().setInt(prefkeys::cash, 4500);
  openStore().RifleBuy("_1");
  GamePlayScript& gc = playLevel({.level = 1});
  // Holders 0 and 2 both carry the seven rifle models, so both must show model 1 and hide the
  // other six. Holder 1 is the snipers'.
  for (size_t holder : {size_t{0}, size_t{2}})
    for (int m = 0; m < 7; ++m) EXPECT_EQ(gc.playerWeapons[holder]->child(m)->activeSelf(), m == 1) << holder;
}

TEST_F(StoreTest, AnEquippedIndexOutOfRangeHoldsTheLastModel) {
  // An index past either end moves to the nearest model: rifle 9 becomes 6, the last, and sniper
  // -2 becomes 0, the first. The store must mark the same entries as equipped, or it would
  // disagree with the weapon in hand.
  store().setInt(prefkeys::rifle, 9);
  store().setInt(prefkeys::sniper, -2);
  GamePlayScript& gc = playLevel({.level = 1});
  EXPECT_TRUE(gc.playerWeapons[0]->child(6)->activeSelf());
  EXPECT_TRUE(gc.playerWeapons[1]->child(0)->activeSelf());
  Store& s = openStore();
  EXPECT_EQ(label(s, Category::Rifle, 6), "Equiped");
  EXPECT_EQ(label(s, Category::Sniper, 0), "Equiped");
}

}  // namespace
