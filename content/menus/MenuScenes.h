// The menu scenes between start-up and gameplay: main menu, level select and mission briefing.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {
// A menu screen's frame: the persistent objects, a camera, the canvas with its backdrop and the
// title band (a narrower one for a screen that needs the height). Returns the canvas.
enum class TitleBand { Full, Narrow };
sl::Object* screen(sl::Engine& engine, const char* title, TitleBand band = TitleBand::Full);

void buildMainMenuScene(sl::Engine& engine);
void buildLevelSelectScene(sl::Engine& engine);
void buildBriefingScene(sl::Engine& engine);
// The weapon store (StoreScene.cpp).
void buildShopScene(sl::Engine& engine);
// The lottery wheel (LotteryScene.cpp).
void buildLotteryScene(sl::Engine& engine);
}  // namespace content
