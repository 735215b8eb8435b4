// A local stand-in for the game-services platform the game is written against: a sign-in service
// that reports its events to a handler, and a games object that shows a leaderboard and takes
// scores. Nothing here talks to a platform: sign-in always succeeds, as this device's player,
// at the end of the frame it is asked in (a platform answers later, never inside the call), and the
// leaderboards are local boards of this device's profiles kept in the preference store: each
// player name keeps its best submitted score. Showing a board hands it to whatever the game set
// as onShowLeaderboard, which draws it and says plainly that it is a stand-in.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace sl {

class PreferenceStore;

class GameServices : public Subsystem {
 public:
  // The events the sign-in service reports, with their data.
  static constexpr std::string_view kSignInSucceeded = "SignInSucceeded";
  static constexpr std::string_view kSignInFailed = "SignInFailed";
  // Where the local boards live in the preference store.
  static constexpr std::string_view kKeyPrefix = "board.local.";
  static constexpr size_t kMaxLocalEntries = 100;

  using EventHandler = std::function<void(const std::string& eventName, const std::string& data)>;

  struct Entry {
    std::string name;
    int64_t score = 0;
  };

  class SignInService {
   public:
    void setEventHandler(EventHandler handler) { handler_ = std::move(handler); }
    // Signs this device's player in; the result comes as an event at the end of the frame.
    void signIn() { pending_ = true; }

   private:
    friend class GameServices;
    EventHandler handler_;
    bool pending_ = false;
  };

  class Games {
   public:
    void showLeaderboard(const std::string& leaderboardId);
    void submitScore(const std::string& leaderboardId, int64_t score);

   private:
    friend class GameServices;
    explicit Games(GameServices& services) : services_(services) {}
    GameServices& services_;
  };

  explicit GameServices(Engine& engine) : engine_(engine), games_(*this) {}
  static GameServices& of(Engine& engine) {
    if (auto* s = engine.subsystem<GameServices>()) return *s;
    return *engine.addSubsystem<GameServices>(engine);
  }

  SignInService& signInService() { return signIn_; }
  // The games object: null until the player has signed in.
  Games* games() { return signedIn_ ? &games_ : nullptr; }
  bool signedIn() const { return signedIn_; }

  // The name this device's player has on the local boards; the game sets it.
  void setPlayerName(std::string name) { playerName_ = std::move(name); }
  const std::string& playerName() const { return playerName_; }

  // A local board, best score first (ties: the name first in byte order).
  std::vector<Entry> localBoard(std::string_view leaderboardId) const;
  // The best score the name has on the local board, if any.
  std::optional<int64_t> localScore(std::string_view leaderboardId, std::string_view name) const;

  // Called when the game asks to show a board.
  std::function<void(const std::string& leaderboardId)> onShowLeaderboard;
  int submissions() const { return submissions_; }
  int64_t lastSubmitted() const { return lastSubmitted_; }

  // Delivers the sign-in result, after the game's components.
  int order() const override { return 90; }
  void endFrame(Engine& engine) override;

 private:
  PreferenceStore& store() const;
  void submit(const std::string& leaderboardId, int64_t score);

  Engine& engine_;
  SignInService signIn_;
  Games games_;
  bool signedIn_ = false;
  std::string playerName_ = "Player";
  int submissions_ = 0;
  int64_t lastSubmitted_ = 0;
};

}  // namespace sl
