// A scene that shows what the renderer draws: soldiers in several poses, crates, containers,
// a sky and some UI text. Screenshot tests use it.
#pragma once

namespace sl {
class Engine;
}

namespace content {
void buildRenderDemoScene(sl::Engine& engine);
}
