// GPU copies of meshes: one vertex array per mesh, made when a mesh is first drawn, remade when
// it changes, and dropped when no frame has drawn it for a while.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "engine/render/GlHeaders.h"
#include "engine/render/Mesh.h"

namespace sl {

class GpuMeshCache {
 public:
  struct Entry {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    uint64_t version = 0;
    uint64_t lastUsed = 0;
    glm::vec3 boundsCenter{0.0f};  // mesh space
    float boundsRadius = 0.0f;
  };

  GpuMeshCache() = default;
  ~GpuMeshCache();
  GpuMeshCache(const GpuMeshCache&) = delete;
  GpuMeshCache& operator=(const GpuMeshCache&) = delete;

  // The GPU copy of a mesh, brought up to date. Null for an empty mesh.
  const Entry* get(const Mesh& mesh);
  // How long a copy no frame draws is kept by default: five seconds at 60 frames a second.
  static constexpr uint64_t kKeepFrames = 300;
  // Starts a frame: copies unused for `keepFrames` frames are released.
  void beginFrame(uint64_t keepFrames = kKeepFrames);
  size_t size() const { return entries_.size(); }

 private:
  static void upload(Entry& e, const Mesh& mesh);
  static void release(Entry& e);

  std::unordered_map<uint64_t, Entry> entries_;
  uint64_t frame_ = 0;
};

}  // namespace sl
