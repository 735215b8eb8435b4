// The leaderboard's entry points.
#include "game/services/LeaderboardManager.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/meta/PrefKeys.h"
#include "game/services/BoardClient.h"
#include "game/services/PlayerName.h"

// The one board the game keeps: the career score.
std::string LeaderboardManager::leaderboard = "career";

// The order matters: service_ must be set before Login(), which does nothing while it is null, and
// the name and the event handler are in place by then, so an event raised during sign-in already
// reaches onLatticeEvent().
void LeaderboardManager::start() {
  sl::GameServices& services = sl::GameServices::of(engine());
  services.setPlayerName(PlayerName::stored());
  service_ = &services.signInService();
  sl::Ref<LeaderboardManager> self = this;
  service_->setEventHandler([self](const std::string& eventName, const std::string& data) {
    if (self) self->onLatticeEvent(eventName, data);
  });
  Login();
}

void LeaderboardManager::Login() {
  if (service_) service_->signIn();
}

void LeaderboardManager::onLatticeEvent(const std::string& eventName, const std::string& data) {
  sl::log::info(eventName + "----***-------" + data);
  // Only the success event fills the pointer behind signedIn(); other events are just logged and
  // leave it as it was.
  if (eventName == sl::GameServices::kSignInSucceeded) game = sl::GameServices::of(engine()).games();
}

void LeaderboardManager::OnShowLeaderBoard() {
  if (sl::GameServices::Games* games = sl::GameServices::of(engine()).games()) games->showLeaderboard(leaderboard);
}

// Being static, it has no component to ask for the engine and works on the current one. With no
// stored score it submits 0; with no games service the submission is skipped, but the online board
// is still refreshed.
void LeaderboardManager::OnAddScoreToLeaderBorad() {
  sl::Engine& e = sl::Engine::current();
  const auto score = static_cast<int64_t>(prefs().getInt(prefkeys::ScoreToPost, 0));
  if (sl::GameServices::Games* games = sl::GameServices::of(e).games()) games->submitScore(leaderboard, score);
  // The online board takes runs, not scores, and has them queued already: ask it where the
  // player stands now.
  if (BoardClient* online = BoardClient::find(e)) online->refresh();
}

bool LeaderboardManager::callOperation(std::string_view name) {
  // A static function has no pointer-to-member, so it cannot sit in the table below; the comma
  // expression calls it and reports the name as handled.
  if (name == "OnAddScoreToLeaderBorad") return OnAddScoreToLeaderBorad(), true;
  return sl::dispatch(
             this, name,
             {{"Login", &LeaderboardManager::Login}, {"OnShowLeaderBoard", &LeaderboardManager::OnShowLeaderBoard}}) ||
         Component::callOperation(name);
}
