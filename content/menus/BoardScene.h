// The leaderboard screen: the top 10 of the board (online when a board is set and answers, else
// this device's local board, labelled "offline"), the player's rank and score, a control that
// submits the score, and the player's name with its editor: typed keys on a keyboard, an
// on-screen key picker for a phone.
#pragma once

namespace sl {
class Engine;
}

namespace content {
void buildBoardScene(sl::Engine& engine);
// Lets the game services show their board as this screen.
void installBoardScreen(sl::Engine& engine);
}  // namespace content
