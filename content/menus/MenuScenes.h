// The menu scenes between start-up and gameplay: main menu, level select and mission briefing.
#pragma once

namespace sl {
class Engine;
}

namespace content {
void buildMainMenuScene(sl::Engine& engine);
void buildLevelSelectScene(sl::Engine& engine);
void buildBriefingScene(sl::Engine& engine);
// The weapon store (StoreScene.cpp).
void buildShopScene(sl::Engine& engine);
// The lottery wheel, until its screen is built.
void buildLotteryScene(sl::Engine& engine);
}  // namespace content
