// The weapon catalogue: two categories (7 rifles, 6 sniper rifles), what each index costs and in
// which currency, the stored ownership and equip keys, the two package offers and the four power
// values the store shows for an index. Every screen that prices, owns or equips a weapon asks
// here, so a price or a key lives in one place.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace catalogue {

enum class Category { Rifle, Sniper };
enum class Currency { Cash, Gold };

struct Price {
  int amount = 0;
  Currency currency = Currency::Cash;
};

// How many models a category has: indices 0 .. count − 1.
int count(Category category);
// The price of an index; none for index 0 (owned from the start) or an index out of range.
std::optional<Price> price(Category category, int index);
// The stored key of a currency: "cash" or "gold".
std::string_view currencyKey(Currency currency);

// "r_" + index or "s_" + index.
std::string ownedKey(Category category, int index);
// "rifle" or "sniper": the stored equipped index.
std::string_view equipKey(Category category);
// Whether the index is owned: its flag is 1, index 0 reading as owned while never stored.
bool owned(Category category, int index);
// The stored equipped index, clamped to the models that exist.
int equipped(Category category);

// A control's argument "_i" as index i of the category; none for any other string.
std::optional<int> indexFromName(Category category, std::string_view name);

// The package offers: every model but the first for gold.
struct Package {
  int gold = 0;
  std::string_view boughtKey;  // "allRifles" or "allSnipers"
};
Package package(Category category);
// True when a package would add no model: every index 1 .. count − 1 is owned already.
bool packageAddsNothing(Category category);

// The four power values shown for a carousel index (the same row for both categories).
struct PowerRow {
  std::array<std::string_view, 4> label;
  std::array<float, 4> bar;
};
inline constexpr int kPowerRows = 7;
// Row `index`, or none outside 0 .. 6.
const PowerRow* powerRow(int index);

}  // namespace catalogue
