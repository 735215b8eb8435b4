// The ad networks' entry points. The real SDKs are not on this platform: these operations
// reach the local stand-ins of engine/services, which the game draws as labelled placeholders.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Subsystem.h"
#include "engine/services/AdNetworks.h"

class AdsIntegration : public sl::Component {
 public:
  std::string Quill_App_Id = "stand-in-app";
  static std::string Quill_Banner_Id;
  static std::string Quill_Interstitial_Id;
  static std::string Quill_Rewarded_Id;
  static std::string Quill_Native_Id;
  std::string Tandem_Ads_Id = "stand-in-game";
  static bool AdLoaded;
  static bool isQuit;

  void awake() override;
  void start() override;

  static void ShowQuillBannerTopCenter();
  static void ShowQuillBannerTopRight();
  static void ShowQuillBannerTopLeft();
  static void ShowQuillBannerBottomCenter();
  static void ShowQuillBannerBottomRight();
  static void ShowQuillBannerBottomLeft();
  static void ShowQuillBannerMiddleCenter();
  static void ShowQuillBannerMiddleRight();
  static void ShowQuillannerMiddleLeft();
  static void RemoveBanners();
  static void ShowQuillInterstitial();
  static void ShowQuillNative();
  static void RemoveQuillNative();
  static void ShowTandemInterstitial();
  static void ShowTandemRewardedAd();
  static void HandleShowResult(sl::AdNetworks::ShowResult result);
  static void PausePanelAds();
  static void CompletePanelAds();
  static void FailPanelAds();
  static void LoadingAds();

  // How often each operation ran this run, so tests can follow the ad calls of a screen.
  struct Calls {
    int removeQuillNative = 0;
    int removeBanners = 0;
    int showQuillNative = 0;
    int showQuillInterstitial = 0;
    int showQuillBannerTopLeft = 0;
    int pausePanelAds = 0;
    int showTandemRewardedAd = 0;
  };
  static Calls calls;

  // Stores 0 as "FirstTime" when the application quits, before the store's last write.
  class QuitHook : public sl::Subsystem {
   public:
    int order() const override { return 50; }
    void applicationQuitting(sl::Engine& engine) override;
  };

  std::string_view typeName() const override { return "AdsIntegration"; }
};
