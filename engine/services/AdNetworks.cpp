// The ad network stand-ins.
#include "engine/services/AdNetworks.h"

#include "engine/core/Engine.h"

namespace sl {

// Keeps what a banner network and a video network would have on screen as plain state, gated by
// fill. Interstitials and videos share the one full_ slot, so while either is up the other cannot
// start, until closeInterstitial or finishVideo empties it. An interstitial has to be loaded again
// before each show. endFrame ages whatever fills the slot and finishes a video that has run its
// length.
void AdNetworks::loadInterstitial(const std::string& unitId) {
  interstitialUnit_ = unitId;
  interstitialLoaded_ = true;
}

void AdNetworks::showInterstitial() {
  if (!interstitialReady() || full_.shown) return;
  interstitialLoaded_ = false;
  full_ = FullScreen{true, false, false, 0};
  ++interstitialsShown_;
}

void AdNetworks::showBanner(const std::string& name, Position position, bool smartSize) {
  if (fill == Fill::None) return;
  banner_ = Banner{true, name, position, smartSize};
}

void AdNetworks::removeBanner(const std::string& name) {
  if (banner_.name == name) banner_ = Banner{};
}

void AdNetworks::showNative(const std::string& name, int width, int height, Position position) {
  if (fill == Fill::None) return;
  native_ = Native{true, name, width, height, position};
}

void AdNetworks::removeNative(const std::string& name) {
  if (native_.name == name) native_ = Native{};
}

bool AdNetworks::isReady(const std::string& placement) const {
  (void)placement;
  return fill != Fill::None && !full_.shown;
}

void AdNetworks::show(const std::string& placement, std::function<void(ShowResult)> onResult) {
  if (!isReady(placement)) return;
  // Fill::Fail gets past isReady, so the failure is reported here, inside the call, with full_ and
  // videosShown_ untouched.
  if (fill == Fill::Fail) {
    if (onResult) onResult(ShowResult::Failed);
    return;
  }
  full_ = FullScreen{true, true, placement == "rewardedVideo", 0};
  onResult_ = std::move(onResult);
  ++videosShown_;
}

void AdNetworks::closeInterstitial() {
  if (interstitialClosable()) full_ = FullScreen{};
}

void AdNetworks::skipVideo() {
  if (full_.shown && full_.video) finishVideo(ShowResult::Skipped);
}

void AdNetworks::finishVideo(ShowResult result) {
  full_ = FullScreen{};
  // The callback is moved out and the slot emptied before the call, so a callback that shows
  // another video keeps its new onResult_.
  auto callback = std::move(onResult_);
  onResult_ = nullptr;
  if (callback) callback(result);
}

void AdNetworks::endFrame(Engine& engine) {
  if (!full_.shown) return;
  full_.age += engine.time().unscaledDeltaTime();
  if (full_.video && full_.age >= kVideoLength) finishVideo(ShowResult::Finished);
}

}  // namespace sl
