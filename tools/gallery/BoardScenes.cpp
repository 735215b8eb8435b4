// The gallery's leaderboard set.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/GameServices.h"
#include "game/meta/CareerScore.h"
#include "game/services/BoardClient.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/PlayerName.h"
#include "tests/game/meta/MetaFixture.h"
#include "tools/gallery/Gallery.h"

namespace gallery {
namespace {

// A board service that answers at once with a made-up top ten.
class MadeUpBoard : public sl::HttpTransport {
 public:
  // The paths are tested in order and the first match answers; any other request gets an empty
  // success, so no call fails. The sign-in's player id is the one in the fifth entry, and the rank
  // answer repeats that entry's rank, score and name, so the pictures agree on who the player is.
  sl::HttpResponse send(const sl::HttpRequest& r) override {
    if (r.path == "/v1/signin")
      return {200, R"({"player":"00000000000000000000000000000007","token":")" + std::string(64, 'a') + "\"}"};
    if (r.path.find("/top") != std::string::npos)
      return {200, R"({"entries":[{"rank":1,"name":"Nightjar","score":58230,"player":"a1"},)"
                   R"({"rank":2,"name":"K. Okafor","score":55104,"player":"a2"},)"
                   R"({"rank":3,"name":"deadeye_77","score":51990,"player":"a3"},)"
                   R"({"rank":4,"name":"Marta V","score":47012,"player":"a4"},)"
                   R"({"rank":5,"name":"Sam the Sniper","score":40230,"player":"00000000000000000000000000000007"},)"
                   R"({"rank":6,"name":"lowcrawl","score":36021,"player":"a6"},)"
                   R"({"rank":7,"name":"Ghost-4","score":30550,"player":"a7"},)"
                   R"({"rank":8,"name":"Rook","score":24302,"player":"a8"},)"
                   R"({"rank":9,"name":"patience","score":18077,"player":"a9"},)"
                   R"({"rank":10,"name":"Ivo","score":9040,"player":"b0"}]})"};
    if (r.path.find("/rank/") != std::string::npos) return {200, R"({"rank":5,"score":40230,"name":"Sam the Sniper"})"};
    return {200, "{}"};
  }
};

// The board offline (this device's profiles on the local board), the name editor, and the board
// online with a made-up service.
class BoardSet : public Pictures<MetaFixture> {
  // The order matters: the offline pictures are taken before the client is started, and the online
  // one after it has its answer.
  void pictures() override {
    sl::GameServices& services = sl::GameServices::of(e());
    // Three profiles of this device submitted scores before.
    for (const auto& [name, score] :
         std::vector<std::pair<std::string, int>>{{"Dad", 12040}, {"Mia", 21075}, {"guest", 3010}}) {
      // The name is set before signing in and the score submitted after, so that each score
      // belongs to its own profile.
      services.setPlayerName(name);
      services.signInService().signIn();
      e().step();
      services.games()->submitScore(LeaderboardManager::leaderboard, score);
    }
    // The loop leaves its last profile's name set, so the name for the pictures is stored after
    // it. It matches the made-up service's entry for the player.
    PlayerName::store("Sam the Sniper");
    CareerScore::record(store(), {1, 3, 31});
    CareerScore::record(store(), {2, 3, 22});
    CareerScore::record(store(), {3, 2, 40});
    CareerScore::record(store(), {4, 3, 12});
    CareerScore::record(store(), {5, 2, 8});
    open(scene::Board);
    e().step();
    tapControl("Submit");
    seconds(0.3f);
    shot("board-offline");

    tapControl("Edit Name");
    seconds(0.2f);
    shot("board-name-editor");
    tapControl("Name Cancel");

    // The client takes ownership of the transport. Its two timing values are set very short to
    // keep the wait below brief.
    BoardClient::of(e()).start(e(), std::make_unique<MadeUpBoard>(), "", BoardClient::Timing{0.01, 0.05});
    // The scene is opened afresh so that the board is built with the client already running.
    open(scene::Board);
    // Up to 400 rounds with a 2 ms sleep give the answer at least 0.8 s of real time, which steps
    // alone would not, since they may run faster than the clock. The loop ends as soon as the
    // standing is fetched.
    for (int i = 0; i < 400 && !BoardClient::of(e()).standing().fetched; ++i) {
      e().step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    seconds(0.2f);
    // Without an answer no picture is taken, so a board still waiting is not saved as the online
    // one.
    if (!reached(BoardClient::of(e()).standing().fetched, "the made-up board's answer")) return;
    shot("board-online");
    BoardClient::of(e()).stop();
  }
};

// A plain function, so that the table below can hold it; each call builds a fresh set.
bool takeBoard(const std::string& dir) {
  BoardSet set;
  return set.take(dir);
}

}  // namespace

// The table is a static local, built on the first call and kept until the program ends, so the
// returned reference stays valid for callers.
const std::vector<Set>& boardSets() {
  static const std::vector<Set> sets = {
      {"board", "the leaderboard offline (this device's profiles), its name editor, and online (made-up data)",
       takeBoard},
  };
  return sets;
}

}  // namespace gallery
