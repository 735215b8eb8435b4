// The leaderboard's entry points: signs the player in to the game services when first active,
// logs the services' events, and offers the two operations the board's buttons bind: show the
// leaderboard, and submit the stored score. The services are the local stand-in of
// engine/services; the online board, when one is set, is the BoardClient's.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/services/GameServices.h"

class LeaderboardManager : public sl::Component {
 public:
  static std::string leaderboard;

 private:
  sl::GameServices::SignInService* service_ = nullptr;
  sl::GameServices::Games* game = nullptr;

 public:
  void start() override;
  void Login();
  void onLatticeEvent(const std::string& eventName, const std::string& data);
  void OnShowLeaderBoard();
  static void OnAddScoreToLeaderBorad();

  bool signedIn() const { return game != nullptr; }
  std::string_view typeName() const override { return "LeaderboardManager"; }
  bool callOperation(std::string_view name) override;
};
