// Clips keep float samples as the 16-bit samples they are played as, clipped to full scale, and
// silence as its length alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace sl {
namespace {

TEST(AudioClipTest, FloatSamplesAreKept16BitAndClippedAndSilenceIsItsLength) {
  const auto clip = AudioClip::fromFloat("tone", {0.0f, 0.5f, -0.25f, 1.0f, 1.5f, -2.0f}, 8000);
  EXPECT_EQ(clip->toPcm16(), (std::vector<int16_t>{0, 16384, -8192, 32767, 32767, -32767}));
  EXPECT_NEAR(clip->sample(1), 0.5f, 1e-4f);
  EXPECT_NEAR(clip->sample(4), 1.0f, 1e-4f) << "clipped";
  EXPECT_EQ(clip->sample(6), 0.0f) << "past the end";
  EXPECT_FLOAT_EQ(clip->length(), 6.0f / 8000.0f);

  const auto quiet = AudioClip::silence("quiet", 44100, 44100);
  EXPECT_EQ(quiet->sampleCount(), 44100u);
  EXPECT_FLOAT_EQ(quiet->length(), 1.0f);
  EXPECT_EQ(quiet->sample(100), 0.0f);
  const std::vector<int16_t> pcm = quiet->toPcm16();
  EXPECT_EQ(pcm.size(), 44100u);
  EXPECT_TRUE(std::all_of(pcm.begin(), pcm.end(), [](int16_t s) { return s == 0; }));
  EXPECT_NE(quiet->id(), clip->id());
}

}  // namespace
}  // namespace sl
