// Draws what the ad network stand-ins have on screen as plainly labelled placeholders: a banner
// strip, the native panel, and the full-screen interstitial and video cards with their close
// and skip controls. It lives on a persistent object of the start-up scene, over every screen.
#pragma once

namespace sl {
class Object;
}

namespace content {
void addAdStandIns(sl::Object* persistent);
}
