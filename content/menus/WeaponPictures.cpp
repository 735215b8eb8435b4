// The weapon studio and the pictures' names.
#include "content/menus/WeaponPictures.h"

#include "engine/core/Engine.h"

namespace content {

std::string weaponPictureName(catalogue::Category c, int index) {
  return std::string(c == catalogue::Category::Rifle ? "weapon/rifle/" : "weapon/sniper/") + std::to_string(index);
}

void buildWeaponStudio(sl::Engine&) {}

void showWeaponPicture(sl::ui::Image& image, catalogue::Category c, int index) {
  (void)c;
  (void)index;
  image.sprite = "bullet";
}

}  // namespace content
