// The menu scenes between start-up and gameplay: main menu, level select and mission briefing.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {
// A menu screen's frame: the persistent objects, a camera, the canvas with its backdrop and the
// title band. Returns the canvas.
sl::Object* screen(sl::Engine& engine, const char* title);

void buildMainMenuScene(sl::Engine& engine);
void buildLevelSelectScene(sl::Engine& engine);
void buildBriefingScene(sl::Engine& engine);
// The weapon store, until its screen is built.
void buildShopScene(sl::Engine& engine);
// The lottery wheel (LotteryScene.cpp).
void buildLotteryScene(sl::Engine& engine);
// A menu screen's camera, canvas, backdrop and title; returns the canvas.
sl::Object* buildMenuScreen(sl::Engine& engine, const char* title);
}  // namespace content
