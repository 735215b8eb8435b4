// The renderer's view of the scene: every active and enabled camera, light, mesh renderer,
// line renderer, particle system and decal. Components add themselves when enabled and leave
// when disabled, so the renderer never walks the object tree and never sees a destroyed one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Subsystem.h"

namespace sl {

class Engine;
class Camera;
class Light;
class MeshRenderer;
class LineRenderer;
class ParticleSystem;
class Decal;

class RenderWorld : public Subsystem {
 public:
  static RenderWorld& of(Engine& engine);

  const std::vector<Camera*>& cameras() const { return cameras_; }
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lineRenderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
  const std::vector<Decal*>& decals() const { return decals_; }

  // Cameras in drawing order: ascending depth, ties in the order they were enabled.
  std::vector<Camera*> camerasByDepth() const;

  void add(Camera* c) { cameras_.push_back(c); }
  void remove(Camera* c) { erase(cameras_, c); }
  void add(Light* l) { lights_.push_back(l); }
  void remove(Light* l) { erase(lights_, l); }
  void add(MeshRenderer* m) { meshRenderers_.push_back(m); }
  void remove(MeshRenderer* m) { erase(meshRenderers_, m); }
  void add(LineRenderer* l) { lineRenderers_.push_back(l); }
  void remove(LineRenderer* l) { erase(lineRenderers_, l); }
  void add(ParticleSystem* p) { particleSystems_.push_back(p); }
  void remove(ParticleSystem* p) { erase(particleSystems_, p); }
  void add(Decal* d) { decals_.push_back(d); }
  void remove(Decal* d) { erase(decals_, d); }

  // The renderer's cache of still things' shadows: the id of the one in use (0 for none), a new
  // id when the renderer redraws it, and dropping it when one of the things in it leaves.
  uint64_t shadowCache() const { return shadowCache_; }
  uint64_t newShadowCache() { return shadowCache_ = ++lastShadowCache_; }
  void dropShadowCache() { shadowCache_ = 0; }

 private:
  template <class T>
  static void erase(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
  }

  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<LineRenderer*> lineRenderers_;
  std::vector<ParticleSystem*> particleSystems_;
  std::vector<Decal*> decals_;
  uint64_t shadowCache_ = 0;
  uint64_t lastShadowCache_ = 0;
};

}  // namespace sl
