// The menu scenes between start-up and gameplay: main menu, level select and mission briefing.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {
void buildMainMenuScene(sl::Engine& engine);
void buildLevelSelectScene(sl::Engine& engine);
void buildBriefingScene(sl::Engine& engine);
// The weapon store and the lottery wheel, until their screens are built.
void buildShopScene(sl::Engine& engine);
void buildLotteryScene(sl::Engine& engine);
// A menu screen's camera, canvas, backdrop and title; returns the canvas.
sl::Object* buildMenuScreen(sl::Engine& engine, const char* title);
}  // namespace content
