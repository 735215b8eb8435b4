// What the browser test reads of a running game in the page (the web build only): the scene, the
// ammunition, the view's direction, a few stored balances, and where a named control is on the
// page. It only reads; it changes nothing in the game.
#pragma once

namespace sl {
class Engine;
}

namespace app {

// Makes `engine` the one the page's probe reads (nullptr: none).
void setWebProbeEngine(sl::Engine* engine);

}  // namespace app
