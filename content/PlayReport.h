// The line a headless run prints for every finished level, and the count of finished levels:
//   {"level":3,"mode":2,"outcome":"complete","stars":3,"clock":0.0,"cash":1100,"gold":17}
// `cash` and `gold` are the stored balances after the payout. The format is stable.
#pragma once

#include <cstdio>
#include <string>

class GamePlayScript;

namespace content {

std::string levelResultJson(const GamePlayScript& controller);

// Prints a line to `out` for every level that ends from now on.
void reportFinishedLevels(std::FILE* out);
int finishedLevelCount();

}  // namespace content
