// The gameplay scene (build index 4): the level controller with every reference it uses, the
// 20 levels' environments and per-level containers, the skies, both player rigs, both HUDs and
// the pause, completion and failure panels.
#pragma once

namespace sl {
class Engine;
}

namespace content {
void buildGamePlayScene(sl::Engine& engine);
}
