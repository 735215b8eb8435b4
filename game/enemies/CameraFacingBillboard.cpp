// Billboarding toward the main camera's view direction.
#include "game/enemies/CameraFacingBillboard.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/level/SceneContract.h"

// Turns its object to match the main camera's view once a delayed call, 1.05 seconds after start,
// has looked the camera up; until then update does nothing.
void CameraFacingBillboard::start() {
  isOK = false;
  invoke("lte", 1.05f);
}

void CameraFacingBillboard::lte() {
  if (sl::Object* o = engine().findWithTag(tags::MainCamera)) m_Camera = o->getComponent<sl::Camera>();
  isOK = true;
}

void CameraFacingBillboard::update() {
  if (!isOK || !m_Camera) return;
  const sl::Object& cam = m_Camera->object();
  // Aiming at a point offset by the camera's forward keeps the display parallel to the view,
  // wherever it stands.
  object().lookAt(object().position() + cam.forward(), cam.up());
}

bool CameraFacingBillboard::callOperation(std::string_view name) {
  return sl::dispatch(this, name, {{"lte", &CameraFacingBillboard::lte}});
}
