// What Input takes in before each frame can be recorded and fed back: a second engine given the
// recorded feed sees the same touches, keys and focus cancels frame by frame, and what hosts feed
// during playback is ignored.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace sl {
namespace {

struct Seen {
  std::vector<int> fingers;
  std::vector<TouchPhase> phases;
  std::vector<glm::vec2> positions;
  bool space = false;
  bool operator==(const Seen&) const = default;
};

Seen seen(const Input& in) {
  Seen s;
  for (const Touch& t : in.touches()) {
    s.fingers.push_back(t.fingerId);
    s.phases.push_back(t.phase);
    s.positions.push_back(t.position);
  }
  s.space = in.keyDown(Key::Space);
  return s;
}

// A short session: taps, a drag, a key, a touch that begins and ends between two frames (its
// end is held over to the next frame), and a focus loss while a finger and the key are down.
void play(Engine& e, Input& in, int frame) {
  switch (frame) {
    case 1:
      in.pressTouch(1, {10, 10});
      break;
    case 2:
      in.moveTouch(1, {20, 15}), in.pressKey(Key::Space);
      break;
    case 3:
      in.pressTouch(2, {300, 200}), in.releaseTouch(2, {310, 200});
      break;
    case 5:
      in.moveTouch(1, {40, 30});
      break;
    case 6:
      e.setApplicationPaused(true), e.setApplicationPaused(false);
      break;
    case 8:
      in.pressTouch(1, {50, 50});
      break;
    case 9:
      in.releaseTouch(1, {55, 50});
      break;
    default:
      break;
  }
}

TEST(InputPlaybackTest, ARecordedFeedPlaysBackToTheSameInputEveryFrame) {
  constexpr int kFrames = 12;
  std::map<uint64_t, Input::FrameFeed> recorded;
  std::vector<Seen> original;
  {
    Engine e;
    Input& in = Input::of(e);
    in.onFrameFed = [&](const Input::FrameFeed& feed) { recorded[e.time().frameCount()] = feed; };
    for (int f = 1; f <= kFrames; ++f) {
      play(e, in, f);
      e.step();
      original.push_back(seen(in));
    }
  }
  ASSERT_EQ(recorded.at(6).focusChanges, (std::vector<bool>{true, false}));

  Engine e;
  Input& in = Input::of(e);
  in.playbackFeed = [&] {
    auto it = recorded.find(e.time().frameCount());
    return it == recorded.end() ? std::vector<Input::Event>{} : it->second.events;
  };
  for (int f = 1; f <= kFrames; ++f) {
    // A host feeding its own events during playback changes nothing.
    in.pressTouch(9, {1, 1});
    const auto it = recorded.find(static_cast<uint64_t>(f));
    if (it != recorded.end())
      for (bool lost : it->second.focusChanges) e.setApplicationPaused(lost);
    e.step();
    EXPECT_EQ(seen(in), original[static_cast<size_t>(f - 1)]) << "frame " << f;
  }
}

TEST(InputPlaybackTest, EventsFromOutsideAreCheckedBeforeTheyAreApplied) {
  using T = Input::EventType;
  EXPECT_TRUE(Input::validEvent({T::ButtonPress, 0, {}, {}}));
  EXPECT_FALSE(Input::validEvent({T::ButtonPress, -1, {}, {}}));
  EXPECT_FALSE(Input::validEvent({T::ButtonRelease, static_cast<int>(Input::kButtonCount), {}, {}}));
  EXPECT_FALSE(Input::validEvent({static_cast<T>(Input::kEventTypeCount), 0, {}, {}}));
  EXPECT_FALSE(Input::validEvent({T::TouchMove, 1, {std::numeric_limits<float>::quiet_NaN(), 0}, {}}));
  EXPECT_FALSE(Input::validEvent({T::MouseMove, 0, {}, {std::numeric_limits<float>::infinity(), 0}}));
}

}  // namespace
}  // namespace sl
