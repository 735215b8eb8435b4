// Ad operations over the network stand-ins, and the rewarded-video payout.
#include "game/services/AdsIntegration.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/meta/MainMenu.h"
#include "game/meta/PrefKeys.h"

using Net = sl::AdNetworks;

std::string AdsIntegration::Quill_Banner_Id = "stand-in/0000000000000000/0000000001";
std::string AdsIntegration::Quill_Interstitial_Id = "stand-in/0000000000000000/0000000002";
std::string AdsIntegration::Quill_Rewarded_Id = "Insert Your Id Here";
std::string AdsIntegration::Quill_Native_Id = "stand-in/0000000000000000/0000000003";
// Lets the loading, complete and fail screens show their ads once between them: start sets it, and
// the first of LoadingAds or CompletePanelAds to run clears it.
bool AdsIntegration::AdLoaded = true;
bool AdsIntegration::isQuit = false;
AdsIntegration::Calls AdsIntegration::calls;

namespace {
// The show operations are static and have no component to ask for its engine, hence the current
// one.
Net& net() { return Net::of(sl::Engine::current()); }
constexpr const char* kBanner = "defaultBanner";
constexpr const char* kNative = "defaultNativeBanner";
constexpr const char* kRewarded = "rewardedVideo";

// Every position uses the same banner name, which is why RemoveBanners needs no position.
void banner(Net::Position p, bool smart = false) { net().showBanner(kBanner, p, smart); }

// The video network's default placement when it is ready, else a banner-network interstitial.
void videoOrInterstitial() {
  if (net().isReady()) {
    net().show("video");
  } else if (net().interstitialReady()) {
    net().showInterstitial();
    // Showing uses up the loaded interstitial, so the next one is requested straight away for a
    // later call to find ready.
    net().loadInterstitial(AdsIntegration::Quill_Interstitial_Id);
  }
}
}  // namespace

void AdsIntegration::awake() {
  net().initBannerNetwork(Quill_App_Id);
  net().loadInterstitial(Quill_Interstitial_Id);
  net().initVideoNetwork(Tandem_Ads_Id);
  // Asks for an existing hook before adding one, so a second AdsIntegration does not add another.
  engine().subsystemOrAdd<QuitHook>();
}

void AdsIntegration::start() { AdLoaded = true; }

void AdsIntegration::QuitHook::applicationQuitting(sl::Engine& engine) {
  // Makes the first LoadingAds of the next run take its video branch again.
  sl::Preferences::store(engine).setInt(prefkeys::FirstTime, 0);
}

void AdsIntegration::ShowQuillBannerTopCenter() { banner(Net::Position::TopCenter, true); }
void AdsIntegration::ShowQuillBannerTopRight() { banner(Net::Position::TopRight); }
void AdsIntegration::ShowQuillBannerTopLeft() {
  ++calls.showQuillBannerTopLeft;
  banner(Net::Position::TopLeft);
}
void AdsIntegration::ShowQuillBannerBottomCenter() { banner(Net::Position::BottomCenter); }
void AdsIntegration::ShowQuillBannerBottomRight() { banner(Net::Position::BottomRight); }
void AdsIntegration::ShowQuillBannerBottomLeft() { banner(Net::Position::BottomLeft); }
void AdsIntegration::ShowQuillBannerMiddleCenter() { banner(Net::Position::MiddleCenter); }
void AdsIntegration::ShowQuillBannerMiddleRight() { banner(Net::Position::MiddleRight); }
void AdsIntegration::ShowQuillannerMiddleLeft() { banner(Net::Position::MiddleLeft); }

void AdsIntegration::RemoveBanners() {
  ++calls.removeBanners;
  net().removeBanner(kBanner);
}

void AdsIntegration::ShowQuillInterstitial() {
  // Counted before the ready test, so the number tells of requests, not of ads shown.
  ++calls.showQuillInterstitial;
  if (!net().interstitialReady()) return;
  net().showInterstitial();
  net().loadInterstitial(Quill_Interstitial_Id);
}

void AdsIntegration::ShowQuillNative() {
  ++calls.showQuillNative;
  net().showNative(kNative, 280, 220, Net::Position::TopLeft);
}

void AdsIntegration::RemoveQuillNative() {
  ++calls.removeQuillNative;
  net().removeNative(kNative);
}

void AdsIntegration::ShowTandemInterstitial() {
  if (net().isReady()) net().show("video");
}

void AdsIntegration::ShowTandemRewardedAd() {
  ++calls.showTandemRewardedAd;
  // When no rewarded video is ready nothing is shown and no result arrives, so nothing is paid.
  if (net().isReady(kRewarded)) net().show(kRewarded, HandleShowResult);
}

// Pays only for a video watched to its end. What it pays depends on the MainMenu flag that is set,
// tested in the order energy, gold, cash; one video pays one reward, and with no flag set it pays
// nothing.
void AdsIntegration::HandleShowResult(Net::ShowResult result) {
  if (result == Net::ShowResult::Failed) {
    sl::log::error("The ad failed to be shown.");
    return;
  }
  if (result == Net::ShowResult::Skipped) {
    sl::log::info("The ad was skipped before reaching the end.");
    return;
  }
  sl::log::info("The ad was successfully shown.");
  sl::PreferenceStore& p = prefs();
  sl::Engine& e = sl::Engine::current();
  if (MainMenu::isEnergy) {
    // Adds to the stored count: 10 becomes 15.
    p.setInt(prefkeys::energy, storedCount(prefkeys::energy) + 5);
    // The flag is static and outlives the scene reload below; left set, it would make the next
    // video pay energy again.
    MainMenu::isEnergy = false;
    sl::log::info("energy: +5 from a rewarded video, now ", storedCount(prefkeys::energy));
    e.loadScene(e.activeSceneIndex());
  } else if (MainMenu::isGold) {
    addToBalance(prefkeys::gold, 1);
    MainMenu::isGold = false;
    e.loadScene(e.activeSceneIndex());
  } else if (MainMenu::isCash) {
    addToBalance(prefkeys::cash, 200);
    MainMenu::isCash = false;
    e.loadScene(e.activeSceneIndex());
  }
}

// Does not look at AdLoaded, so every pause may show an ad, unlike the complete and fail panels.
void AdsIntegration::PausePanelAds() {
  ++calls.pausePanelAds;
  videoOrInterstitial();
}

// Runs once until start sets AdLoaded again; repeated calls return at the first line. The native
// ad goes up and the banners come down before any full-screen ad is asked for.
void AdsIntegration::CompletePanelAds() {
  if (!AdLoaded) return;
  ShowQuillNative();
  RemoveBanners();
  videoOrInterstitial();
  AdLoaded = false;
}

// Shares the once-only flag with the complete panel, so only one of the two shows ads.
void AdsIntegration::FailPanelAds() { CompletePanelAds(); }

// The first call of a run asks for a video and later ones for an interstitial, told apart by
// FirstTime, which QuitHook sets back to 0 on quitting.
void AdsIntegration::LoadingAds() {
  if (!AdLoaded) return;
  if (prefs().getInt(prefkeys::FirstTime, 0) <= 0) {
    ShowTandemInterstitial();
    // Stored even if no video was ready, so the next loading screen goes on to the interstitial.
    prefs().setInt(prefkeys::FirstTime, 1);
  } else if (net().interstitialReady()) {
    net().showInterstitial();
    net().loadInterstitial(Quill_Interstitial_Id);
  }
  // Cleared even if nothing was shown, so a CompletePanelAds before the next start shows nothing
  // either.
  AdLoaded = false;
}
