// The ad networks' entry points. The real SDKs are not on this platform: these operations
// reach local stand-ins, which are labelled as such wherever they show anything.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

class AdsIntegration : public sl::Component {
 public:
  static void RemoveQuillNative();
  static void RemoveBanners();
  static void ShowQuillNative();
  static void ShowQuillInterstitial();
  static void ShowQuillBannerTopLeft();
  static void PausePanelAds();

  // How often each operation ran this run; the stand-ins report to it so tests can follow
  // the ad calls of a screen.
  struct Calls {
    int removeQuillNative = 0;
    int removeBanners = 0;
    int showQuillNative = 0;
    int showQuillInterstitial = 0;
    int showQuillBannerTopLeft = 0;
    int pausePanelAds = 0;
  };
  static Calls calls;

  std::string_view typeName() const override { return "AdsIntegration"; }
};
