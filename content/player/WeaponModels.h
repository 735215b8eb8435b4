// The player's weapon models, made of primitives: 7 rifles and 6 sniper rifles that differ in
// barrel, stock, magazine, sights, muzzle device and finish, one per model index of the store.
//
// Model frame: the butt of the stock at the origin, the bore along -Z at y = 0.01; every model
// has its pistol grip at (0, -0.075, -0.30) and its handguard around z = -0.58, where the hands
// take hold, and its muzzle near z = -1.
#pragma once

namespace sl {
class Engine;
class Object;
}  // namespace sl

namespace content {

inline constexpr int kRifleModelCount = 7;
inline constexpr int kSniperModelCount = 6;

// Builds rifle or sniper rifle `index` under `parent` and returns its root.
sl::Object* buildRifleModel(sl::Engine& engine, sl::Object* parent, int index);
sl::Object* buildSniperModel(sl::Engine& engine, sl::Object* parent, int index);

}  // namespace content
