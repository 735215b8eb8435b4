// The weapon catalogue's tables.
#include "game/meta/WeaponCatalogue.h"

#include <algorithm>

#include "game/meta/PrefKeys.h"

namespace catalogue {
namespace {

// The position in the table is the weapon's index, and an empty entry means not for sale. The size
// must keep up with count, which is the only bound price checks before reading.
constexpr std::array<std::optional<Price>, 7> kRiflePrices = {{
    std::nullopt,
    Price{4500, Currency::Cash},
    Price{380, Currency::Gold},
    Price{10500, Currency::Cash},
    Price{18000, Currency::Cash},
    Price{25000, Currency::Cash},
    Price{750, Currency::Gold},
}};
constexpr std::array<std::optional<Price>, 6> kSniperPrices = {{
    std::nullopt,
    Price{7500, Currency::Cash},
    Price{15500, Currency::Cash},
    Price{450, Currency::Gold},
    Price{30000, Currency::Cash},
    Price{1500, Currency::Gold},
}};

// The first row's first bar is half full although it reads 2/10, and the last row's last bar
// 0.9 although it reads 10/10: the bars are drawn as the store has always drawn them.
constexpr std::array<PowerRow, kPowerRows> kPower = {{
    {{"2/10", "3/10", "4/10", "3/10"}, {0.5f, 0.3f, 0.4f, 0.3f}},
    {{"4/10", "5/10", "4/10", "5/10"}, {0.4f, 0.5f, 0.4f, 0.5f}},
    {{"6/10", "4/10", "5/10", "6/10"}, {0.6f, 0.4f, 0.5f, 0.6f}},
    {{"8/10", "5/10", "7/10", "8/10"}, {0.8f, 0.5f, 0.7f, 0.8f}},
    {{"7/10", "8/10", "8/10", "9/10"}, {0.7f, 0.8f, 0.8f, 0.9f}},
    {{"9/10", "8/10", "9/10", "8/10"}, {0.9f, 0.8f, 0.9f, 0.8f}},
    {{"9/10", "10/10", "9/10", "10/10"}, {0.9f, 1.0f, 0.9f, 0.9f}},
}};

}  // namespace

int count(Category c) { return c == Category::Rifle ? prefkeys::rifleModels : prefkeys::sniperModels; }

// The range check comes first because both tables are indexed directly: price(Rifle, 2) gives 380
// gold, while index 6 is a rifle but gives none for sniper rifles.
std::optional<Price> price(Category c, int index) {
  if (index < 0 || index >= count(c)) return std::nullopt;
  return c == Category::Rifle ? kRiflePrices[static_cast<size_t>(index)] : kSniperPrices[static_cast<size_t>(index)];
}

std::string_view currencyKey(Currency currency) { return currency == Currency::Cash ? prefkeys::cash : prefkeys::gold; }

std::string ownedKey(Category c, int index) {
  return c == Category::Rifle ? prefkeys::rifleOwned(index) : prefkeys::sniperOwned(index);
}

std::string_view equipKey(Category c) { return c == Category::Rifle ? prefkeys::rifle : prefkeys::sniper; }

// Only a stored 1 counts as owned; any other value does not.
bool owned(Category c, int index) {
  return prefs().getInt(ownedKey(c, index), index == 0 ? prefkeys::firstModelOwnedDefault : 0) == 1;
}

int equipped(Category c) { return c == Category::Rifle ? equippedRifle() : equippedSniper(); }

// The length is tested first, so both characters exist when read. "_6" gives 6 for rifles and none
// for sniper rifles; "_10" fails on length, so a category can have at most ten models reachable by
// name.
std::optional<int> indexFromName(Category c, std::string_view name) {
  if (name.size() != 2 || name[0] != '_' || name[1] < '0' || name[1] > '9') return std::nullopt;
  const int i = name[1] - '0';
  if (i >= count(c)) return std::nullopt;
  return i;
}

Package package(Category c) {
  return c == Category::Rifle ? Package{2000, prefkeys::allRifles} : Package{2500, prefkeys::allSnipers};
}

// Reads the stored flags on each call, so the answer changes as soon as the last missing weapon is
// bought. Index 0 is left out, as in the package purchase itself.
bool packageAddsNothing(Category c) {
  for (int i = 1; i < count(c); ++i)
    if (!owned(c, i)) return false;
  return true;
}

// The pointer leads into a constant table that lasts as long as the program, so callers may keep
// it and must not free it.
const PowerRow* powerRow(int index) {
  if (index < 0 || index >= kPowerRows) return nullptr;
  return &kPower[static_cast<size_t>(index)];
}

}  // namespace catalogue
