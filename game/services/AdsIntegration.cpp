// Ad operations. For now they only count their calls; the ad stand-ins come with the
// advertising work.
#include "game/services/AdsIntegration.h"

AdsIntegration::Calls AdsIntegration::calls;

void AdsIntegration::RemoveQuillNative() { ++calls.removeQuillNative; }
void AdsIntegration::RemoveBanners() { ++calls.removeBanners; }
void AdsIntegration::ShowQuillNative() { ++calls.showQuillNative; }
void AdsIntegration::ShowQuillInterstitial() { ++calls.showQuillInterstitial; }
void AdsIntegration::ShowQuillBannerTopLeft() { ++calls.showQuillBannerTopLeft; }
void AdsIntegration::PausePanelAds() { ++calls.pausePanelAds; }
