// The weapon studio: every model on a layer of its own far below the menus' view, each with a
// camera that frames it from the side and draws it once into its picture's texture.
#include "content/menus/WeaponPictures.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <limits>

#include "content/player/WeaponModels.h"
#include "engine/core/Engine.h"
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content {
namespace {

using catalogue::Category;

constexpr int kStudioLayer = 10;
// Far below the menus' cameras, and each model far enough from the next that none strays into
// a neighbour's picture.
constexpr glm::vec3 kStudioOrigin{0, -500, 0};
constexpr float kModelSpacing = 4.0f;
// The pictures' size: about as wide as a store entry shows them, twice over for sharpness.
constexpr glm::ivec2 kPictureSize{512, 192};
constexpr float kFieldOfView = 20.0f;
constexpr float kMargin = 1.08f;  // room around the model, as a factor of its size

struct Box {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};
};

// The world box around every mesh under `root`.
Box worldBounds(const sl::Object& root) {
  Box box;
  for (const sl::MeshRenderer* mr : root.getComponentsInChildren<sl::MeshRenderer>(true)) {
    if (!mr->mesh) continue;
    const sl::Mesh::Bounds b = mr->mesh->bounds();
    const glm::mat4& m = mr->object().localToWorld();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local{corner & 1 ? b.max.x : b.min.x, corner & 2 ? b.max.y : b.min.y,
                            corner & 4 ? b.max.z : b.min.z};
      const glm::vec3 p = glm::vec3(m * glm::vec4(local, 1.0f));
      box.min = glm::min(box.min, p);
      box.max = glm::max(box.max, p);
    }
  }
  return box;
}

// A camera on the model's right side, looking across it, the muzzle to the picture's right,
// at a distance that fits its length and height in the picture.
void frame(sl::Engine& e, sl::Object* studio, const sl::Object& model, const std::string& texture) {
  const Box box = worldBounds(model);
  if (box.min.x > box.max.x) return;
  const glm::vec3 centre = (box.min + box.max) * 0.5f;
  const glm::vec3 size = box.max - box.min;
  const float aspect = static_cast<float>(kPictureSize.x) / static_cast<float>(kPictureSize.y);
  const float halfHeight = std::max(size.y * 0.5f, size.z * 0.5f / aspect) * kMargin;
  const float distance = halfHeight / std::tan(glm::radians(kFieldOfView * 0.5f)) + size.x * 0.5f;
  sl::Object* o = e.createObject(texture + " Camera", studio);
  o->setPosition(centre + glm::vec3(distance, 0, 0));
  o->setRotation(glm::quat(glm::radians(glm::vec3(0, 90, 0))));
  auto* cam = o->addComponent<sl::Camera>();
  cam->fieldOfView = kFieldOfView;
  cam->nearClip = 0.05f;
  cam->farClip = distance + size.x + 1.0f;
  cam->clearFlags = sl::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = glm::vec4(0.0f);
  cam->cullingMask = sl::layers::bit(kStudioLayer);
  cam->drawWorldUi = false;
  // Thirteen pictures in one frame: no shadow pass for each (a model on its own throws none to see).
  cam->shadows = false;
  cam->targetTexture = texture;
  cam->targetSize = kPictureSize;
  cam->renderOnce = true;
}

}  // namespace

std::string weaponPictureName(Category c, int index) {
  return std::string(c == Category::Rifle ? "weapon/rifle/" : "weapon/sniper/") + std::to_string(index);
}

void buildWeaponStudio(sl::Engine& e) {
  sl::layers::define(kStudioLayer, "WeaponPictures");
  sl::Object* studio = e.createObject("Weapon Studio");
  studio->setPosition(kStudioOrigin);
  int slot = 0;
  for (Category c : {Category::Rifle, Category::Sniper})
    for (int i = 0; i < catalogue::count(c); ++i, ++slot) {
      sl::Object* stand = e.createObject(weaponPictureName(c, i), studio);
      stand->setLocalPosition({0, 0, -kModelSpacing * static_cast<float>(slot)});
      sl::Object* model = c == Category::Rifle ? buildRifleModel(e, stand, i) : buildSniperModel(e, stand, i);
      model->setLayerRecursively(kStudioLayer);
      frame(e, studio, *model, weaponPictureName(c, i));
    }
}

void showWeaponPicture(sl::ui::Image& image, Category c, int index) {
  image.sprite.clear();
  image.texture = weaponPictureName(c, index);
  image.color = glm::vec4(1.0f);
  image.preserveAspect = true;
  image.spriteAspect = static_cast<float>(kPictureSize.x) / static_cast<float>(kPictureSize.y);
}

}  // namespace content
