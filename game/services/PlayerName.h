// The player's name on the leaderboards: 1 to 16 printable ASCII characters (space to '~'),
// kept in the preference store under "board.name"; "Player" until the player chooses one.
#pragma once

#include <string>
#include <string_view>

class PlayerName {
 public:
  static constexpr size_t kMaxLength = 16;
  static constexpr std::string_view kKey = "board.name";
  static constexpr std::string_view kDefault = "Player";

  static bool valid(std::string_view name);
  // Whether the character may stand in a name.
  static bool allowed(char c) { return c >= ' ' && c <= '~'; }
  // The stored name; the default when none is stored or the stored one does not check out.
  static std::string stored();
  // Stores the name when it is valid (and tells the game services); false, storing nothing,
  // when it is not.
  static bool store(std::string_view name);
};
