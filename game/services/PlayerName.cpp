// The player's name.
#include "game/services/PlayerName.h"

#include <algorithm>

#include "engine/prefs/StoredText.h"
#include "engine/services/GameServices.h"
#include "game/meta/PrefKeys.h"

bool PlayerName::valid(std::string_view name) {
  // The size is tested before the scan, so an overlong text is refused without reading its
  // characters.
  return !name.empty() && name.size() <= kMaxLength && std::all_of(name.begin(), name.end(), allowed);
}

std::string PlayerName::stored() {
  std::string name = sl::prefs::getText(prefs(), kKey, kDefault);
  // Checked on reading as well as on writing, so callers get a valid name whatever the preference
  // store holds.
  return valid(name) ? name : std::string(kDefault);
}

bool PlayerName::store(std::string_view name) {
  if (!valid(name)) return false;
  sl::prefs::setText(prefs(), kKey, name);
  sl::GameServices::of(sl::Engine::current()).setPlayerName(std::string(name));
  return true;
}
