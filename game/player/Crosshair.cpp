// The crosshair widget's spread easing, wiggle and spin.
#include "game/player/Crosshair.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"

// Eases the spread and spins the widget. The triggers only set a target or timer, restart spreadT
// and raise a flag; update does the moving, carries the result in currentSpread and has
// ApplySpread place the parts. With allowSpread off the spread triggers do nothing, and
// allowRotating does the same for the spin.
void Crosshair::ChangeCursorSpread(float value) {
  if (!allowSpread) return;
  targetSpread = value;
  isSpreadWorking = true;
  spreadT = 0;
}

void Crosshair::WiggleCrosshair() {
  if (!allowSpread) return;
  isSpreadWorking = true;
  wiggle = true;
  targetSpread = wiggleSpread;
  spreadT = 0;
}

void Crosshair::rotateCursor(float seconds) {
  if (!allowRotating) return;
  rotationTimer = seconds;
  isRotating = true;
  if (spreadWhileRotating && allowSpread) {
    isSpreadWorking = true;
    targetSpread = rotationSpread;
    spreadT = 0;
  }
}

// Half a cosine wave, slow at both ends: t = 0 gives start, 0.5 the midpoint and 1 gives end. Past
// 1 the curve turns back toward start, which is why update swaps in the target there.
float Crosshair::AccelDecelInterpolation(float start, float end, float t) {
  constexpr float pi = 3.1415927f;
  return start + (end - start) * (0.5f * std::cos((t + 1.0f) * pi) + 0.5f);
}

void Crosshair::ApplySpread() {
  for (const CrosshairPart& part : parts) {
    if (!part.image) continue;
    if (auto* rect = part.image->object().getComponent<sl::ui::RectLayout>())
      rect->anchoredPosition = part.up * currentSpread;
  }
}

void Crosshair::start() {
  defaultRotation = object().localRotation();
  currentSpread = defaultSpread;
  if (allowSpread) {
    isSpreadWorking = true;
    targetSpread = defaultSpread;
    spreadT = 0;
  }
}

void Crosshair::update() {
  const float dt = engine().time().deltaTime();
  if (isSpreadWorking) {
    // At the default 0.2 s, a first frame of 0.02 s makes spreadT 0.1, which covers about 2.4% of
    // the gap: from 15 toward 50 it reaches about 15.9.
    spreadT += dt / spreadSpeed;
    float s = AccelDecelInterpolation(currentSpread, targetSpread, spreadT);
    if (spreadT > 1) {
      s = targetSpread;
      spreadT = 0;
      if (wiggle) {
        if (wiggleTimer < wiggleSpreadMaxTimer) {
          wiggleTimer += dt;
        } else {
          wiggle = false;
          wiggleTimer = 0;
          targetSpread = defaultSpread;
        }
      } else {
        isSpreadWorking = false;
      }
    } else if (allowSpread) {
      // Restarting the ease every frame makes a target other than the rest spread act for one
      // frame only: fast drags re-arm it each frame and open the crosshair gradually.
      isSpreadWorking = true;
      targetSpread = defaultSpread;
      spreadT = 0;
    }
    currentSpread = s;
    ApplySpread();
  }
  if (isRotating) {
    if (rotationTimer > 0) {
      rotationTimer -= dt;
      glm::vec3 euler = object().localEulerAngles();
      euler.z += dt * 360.0f * rotationSpeed;
      object().setLocalEulerAngles(euler);
    } else {
      // Reached on the update after the timer runs out. The rotation saved in start is put back
      // because a spin can stop at any angle.
      isRotating = false;
      object().setLocalRotation(defaultRotation);
      if (spreadWhileRotating && allowSpread) {
        isSpreadWorking = true;
        targetSpread = defaultSpread;
        spreadT = 0;
      }
    }
  }
}
