// Pictures of the player's weapon models for the menus: each model is rendered once into a
// named texture by a camera of its own (a small studio far below the screen's view), and image
// widgets show the texture by name. The renderer keeps the textures for the whole run, so a
// later visit of a menu shows them without drawing them again.
#pragma once

#include <string>

#include "engine/ui/Image.h"
#include "game/meta/WeaponCatalogue.h"

namespace sl {
class Engine;
}

namespace content {

// The texture name of a weapon's picture.
std::string weaponPictureName(catalogue::Category category, int index);
// Builds the studio that renders every weapon picture into its texture (once per run).
void buildWeaponStudio(sl::Engine& engine);
// Makes the image show the weapon's picture, at the picture's proportions.
void showWeaponPicture(sl::ui::Image& image, catalogue::Category category, int index);

}  // namespace content
