// What an animator reports about one of its states: which one, and how far it has played.
#pragma once

#include <string_view>

namespace sl {

struct StateInfo {
  std::string_view name;  // the controller's state name; empty before the first state is entered
  int index = -1;         // position among the controller's states
  // Seconds played in this state, scaled by the animator's and the state's speed.
  float time = 0.0f;
  // time / length. Not wrapped: a looping state counts its loops in the whole part, and a
  // one-shot state keeps counting past 1 while it holds its last pose.
  float normalizedTime = 0.0f;
  float length = 1.0f;
  float speed = 1.0f;
  bool loop = false;

  bool is(std::string_view stateName) const { return index >= 0 && name == stateName; }
  // How many times a looping state has wrapped around.
  int loopCount() const { return normalizedTime > 0.0f ? static_cast<int>(normalizedTime) : 0; }
};

}  // namespace sl
