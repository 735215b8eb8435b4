// The ambient bed and the outcome sting.
#include "content/audio/LevelSounds.h"

#include <algorithm>
#include <array>
#include <string>

#include "content/audio/FeedbackSounds.h"
#include "content/levels/LevelTable.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "game/level/GamePlayScript.h"
#include "game/level/Level_Selection.h"

namespace content {
namespace {

// Plays the completion or the failure sting once, when the level controller first reports the
// outcome. It keeps playing through the pause the result panel brings.
class OutcomeSting : public sl::Component {
 public:
  void update() override {
    if (played_) return;
    GamePlayScript* gc = GamePlayScript::Instance();
    // While there is no controller or no outcome yet, played_ stays false, so the next update asks
    // again.
    if (!gc || !gc->ended()) return;
    // Set before the source is looked up, so the outcome is handled once even if no AudioSource is
    // found.
    played_ = true;
    auto* source = getComponent<sl::AudioSource>();
    if (source) source->playOneShot(feedbackSound(gc->completed() ? "sting-complete" : "sting-fail"), 0.9f);
  }
  std::string_view typeName() const override { return "OutcomeSting"; }

 private:
  bool played_ = false;
};

bool mentions(std::string_view place, std::initializer_list<std::string_view> words) {
  // A case-sensitive substring test, not a whole-word one: "port" also matches inside "airport".
  return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return place.find(w) != place.npos; });
}

}  // namespace

std::string_view ambientBedFor(std::string_view place, int sky) {
  // Night is tested before the place, so a city under sky 3 gets crickets, not traffic.
  if (sky == 3) return "ambient-night";
  // City words win over the industrial ones below: "port depot" gives "ambient-city".
  if (mentions(place, {"city", "town", "market", "harbour", "capital", "rooftops", "port"})) return "ambient-city";
  if (mentions(place, {"depot", "rail", "industrial", "refinery", "power", "bunker", "warehouse"}))
    return "ambient-fire";
  return "ambient-wind";
}

void addLevelSounds(sl::Engine& e) {
  // Levels count from 1 and rows from 0; the clamp keeps an out-of-range level inside the table,
  // so level 0 reads row 0.
  const size_t row =
      static_cast<size_t>(std::clamp(Level_Selection::currentLevel, 1, static_cast<int>(kLevels.size())) - 1);
  sl::Object* sounds = e.createObject("Level Sounds");
  auto* bed = sounds->addComponent<sl::AudioSource>(
      feedbackSoundForPlayback(sl::AudioSystem::of(e),
                               ambientBedFor(kLevels[row].place, Level_Selection::currentSkybox)),
      true);
  bed->loop = true;
  bed->volume = 0.55f;
  // The sting has its own child object, so that OutcomeSting's getComponent finds the one-shot
  // source added here and not the looping bed's.
  sl::Object* sting = e.createObject("Outcome Sting", sounds);
  sting->addComponent<sl::AudioSource>();
  sting->addComponent<OutcomeSting>();
}

}  // namespace content
