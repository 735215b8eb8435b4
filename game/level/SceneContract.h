// The names the scenes and the code agree on: build indices and scene names, tags, object
// names, animation parameter names and the strings controls pass to operations.
#pragma once

#include <string_view>

namespace scene {

// Build indices and scene names. Relative loads rely on this order.
constexpr int StartUp = 0;
// Level_Selection::back loads this index directly, whatever scene is active.
constexpr int MainMenu = 1;
// The Next button in a level loads the active index minus 2, so this must stay two below GamePlay:
// 4 - 2 = 2.
constexpr int LevelSelect = 2;
// Choosing a level loads the active index plus 1, so the briefing must come straight after the
// level select: 2 + 1 = 3.
constexpr int Briefing = 3;
constexpr int GamePlay = 4;
// The scene's name differs from its constant: index 0 goes by "Loading".
constexpr std::string_view StartUpName = "Loading";
constexpr std::string_view MainMenuName = "MainMenu";
constexpr std::string_view LevelSelectName = "LevelSelection";
constexpr std::string_view BriefingName = "MissionBriefing";
constexpr std::string_view GamePlayName = "GamePlay";
// Shop and Lottery are given by name only and have no build index here.
constexpr std::string_view Shop = "Shop";
constexpr std::string_view Lottery = "Lottery";
// The leaderboard screen, after the render demo.
constexpr int Board = 8;
constexpr std::string_view BoardName = "Leaderboard";

}  // namespace scene

namespace tags {
// Comparing these strings is case-sensitive, and the tags do not share one style: "drone",
// "scripts", "obstacle", "block" and "bullet" start in lower case.
constexpr std::string_view EnemyBody = "EnemyBody";
constexpr std::string_view EnemyHead = "EnemyHead";
constexpr std::string_view Drone = "drone";
constexpr std::string_view EnemyVehicle = "EnemyVehicle";
constexpr std::string_view Player = "Player";
constexpr std::string_view VehiclePlayer = "VehiclePlayer";
constexpr std::string_view Scripts = "scripts";
constexpr std::string_view HidePoint = "HidePoint";
constexpr std::string_view DroneWaypoint = "DroneWaypoint";
constexpr std::string_view VehicleAI = "VehicleAI";
constexpr std::string_view Obstacle = "obstacle";
constexpr std::string_view Container = "Container";
constexpr std::string_view Block = "block";
constexpr std::string_view Humans = "Humans";
constexpr std::string_view Bullet = "bullet";
constexpr std::string_view MainCamera = "MainCamera";
// A live grenade on the ground, so that it can be found at once.
constexpr std::string_view Grenade = "Grenade";
}  // namespace tags

namespace names {
constexpr std::string_view Canvas = "Canvas";
constexpr std::string_view AudioSourceSniper = "Audio Source Sniper";
// The same text as params::HeadShot, but this one names an object; changing one does not call for
// changing the other.
constexpr std::string_view HeadShotSound = "headShot";
constexpr std::string_view CameraHolder = "Holder 2";
// Differs from params::Reload only in the case of its first letter.
constexpr std::string_view ReloadSound = "reload";
constexpr std::string_view BulletHoleTexture = "BulletHoleTexture";
}  // namespace names

// Animation state-machine parameters.
namespace params {
constexpr std::string_view State = "State";
constexpr std::string_view StartRunning = "StartRunning";
constexpr std::string_view Cover = "Cover";
// Only the first letter's case sets this apart from IsShooting below, so they are two parameters
// and cannot stand in for each other.
constexpr std::string_view IsShootingEnemy = "IsShooting";
constexpr std::string_view IsMuzzle = "isMuzzle";
constexpr std::string_view Dead = "Dead";
constexpr std::string_view ShowHealth = "ShowHealth";
constexpr std::string_view ThrowGrenade = "ThrowGrenade";
constexpr std::string_view Shock = "shock";
constexpr std::string_view Die = "die";
constexpr std::string_view IsFire = "isFire";
constexpr std::string_view IsShooting = "isShooting";
// Reload and Reloading are separate parameters, as are Switch and Switching; take care not to swap
// them.
constexpr std::string_view Reload = "Reload";
constexpr std::string_view Reloading = "Reloading";
constexpr std::string_view Switch = "Switch";
constexpr std::string_view Switching = "Switching";
constexpr std::string_view IsHiding = "isHiding";
constexpr std::string_view Roll = "roll";
constexpr std::string_view LeftHandIKWeightOverride = "LeftHandIKWeightOverride";
constexpr std::string_view DeadR = "DeadR";
constexpr std::string_view DeadS = "DeadS";
constexpr std::string_view DeadP = "DeadP";
constexpr std::string_view BloodSplatter = "BloodSplatter";
constexpr std::string_view BodyShot = "bodyShot";
constexpr std::string_view HeadShot = "headShot";
constexpr std::string_view IsVictory = "IsVictory";
constexpr std::string_view IsShield = "isShield";
constexpr std::string_view Start = "start";
constexpr std::string_view NotEnough = "notEnough";
constexpr std::string_view Prize = "prize";
}  // namespace params

// Strings that buttons and animation events pass to operations.
namespace controls {
// GamePlayScript::Buttons compares its argument with this and the next two; text that matches none
// of them does nothing.
constexpr std::string_view Restart = "restart";
constexpr std::string_view Next = "next";
constexpr std::string_view Home = "home";
// These two turn the pages of the level select and are distinct from Next, which leaves a finished
// level.
constexpr std::string_view LevelNext = "LevelNext";
constexpr std::string_view LevelPrevious = "LevelPrevious";
constexpr std::string_view Back = "back";
constexpr std::string_view Play = "play";
constexpr std::string_view QuitYes = "quitYes";
constexpr std::string_view Store = "store";
constexpr std::string_view RateUs = "rateUs";
constexpr std::string_view Sound = "sound";
constexpr std::string_view Left = "left";
constexpr std::string_view Right = "right";
constexpr std::string_view Snipers = "snipers";
constexpr std::string_view Rifles = "rifles";
constexpr std::string_view ElitePackage = "elitePackage";
// The value is spelled without the first "n". Whatever passes it must use the same letters, so it
// cannot be changed here alone.
constexpr std::string_view SniperPanel = "siperPanel";
constexpr std::string_view RiflePanel = "riflePanel";
constexpr std::string_view OtherPanel = "otherPanel";
// One letter short of Snipers above; an exact comparison keeps the two apart.
constexpr std::string_view SniperSound = "sniper";
}  // namespace controls
