// Local stand-ins for the two ad networks the game is written against: a banner network
// (banners, one native panel, interstitials) and a video network (placements with a result
// callback). Nothing here fetches or shows an advert: the stand-ins keep what a real SDK would
// have on screen, so the game can draw clearly labelled placeholders, and they answer with the
// fill chosen for the run (ready, none, or fail) so every path of the game's ad code can be seen.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Subsystem.h"

namespace sl {

class AdNetworks : public Subsystem {
 public:
  enum class Fill { Ready, None, Fail };
  enum class ShowResult { Failed, Skipped, Finished };
  enum class Position {
    TopCenter,
    TopLeft,
    TopRight,
    MiddleCenter,
    MiddleLeft,
    MiddleRight,
    BottomCenter,
    BottomLeft,
    BottomRight
  };

  static AdNetworks& of(Engine& engine) { return engine.subsystemOrAdd<AdNetworks>(); }

  // How long a stand-in interstitial stays before it can be closed, and a stand-in video runs.
  static constexpr float kInterstitialLock = 2.0f;
  static constexpr float kVideoLength = 5.0f;

  Fill fill = Fill::Ready;

  // ---- banner network
  void initBannerNetwork(const std::string& appId) { bannerAppId_ = appId; }
  void loadInterstitial(const std::string& unitId);
  bool interstitialReady() const { return interstitialLoaded_ && fill != Fill::None; }
  void showInterstitial();
  void showBanner(const std::string& name, Position position, bool smartSize);
  void removeBanner(const std::string& name);
  void showNative(const std::string& name, int width, int height, Position position);
  void removeNative(const std::string& name);

  // ---- video network
  void initVideoNetwork(const std::string& gameId) { videoGameId_ = gameId; }
  bool isReady(const std::string& placement = "video") const;
  // Shows the placement; `onResult` runs once, when the video ends, is skipped or fails.
  void show(const std::string& placement, std::function<void(ShowResult)> onResult = {});

  // ---- what is on screen, for the game to draw
  struct Banner {
    bool shown = false;
    std::string name;
    Position position = Position::TopCenter;
    bool smartSize = false;
  };
  struct Native {
    bool shown = false;
    std::string name;
    int width = 0;
    int height = 0;
    Position position = Position::TopLeft;
  };
  struct FullScreen {
    bool shown = false;
    bool video = false;     // a video placement, else an interstitial
    bool rewarded = false;  // a placement that pays when finished
    float age = 0;          // seconds on screen, unscaled time
  };
  const Banner& banner() const { return banner_; }
  const Native& native() const { return native_; }
  const FullScreen& fullScreen() const { return full_; }
  bool interstitialClosable() const { return full_.shown && !full_.video && full_.age >= kInterstitialLock; }
  float videoSecondsLeft() const { return full_.shown && full_.video ? kVideoLength - full_.age : 0; }

  // The player's answers to a full-screen ad.
  void closeInterstitial();
  void skipVideo();

  // How many full-screen ads and videos were shown this run.
  int interstitialsShown() const { return interstitialsShown_; }
  int videosShown() const { return videosShown_; }

  // After the game's components, so a result callback sees the frame's state.
  int order() const override { return 90; }
  void endFrame(Engine& engine) override;

 private:
  void finishVideo(ShowResult result);

  std::string bannerAppId_;
  std::string videoGameId_;
  std::string interstitialUnit_;
  bool interstitialLoaded_ = false;
  Banner banner_;
  Native native_;
  FullScreen full_;
  std::function<void(ShowResult)> onResult_;
  int interstitialsShown_ = 0;
  int videosShown_ = 0;
};

}  // namespace sl
