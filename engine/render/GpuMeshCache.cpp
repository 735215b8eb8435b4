// Uploading meshes as interleaved vertex buffers.
#include "engine/render/GpuMeshCache.h"

#include <glm/geometric.hpp>
#include <vector>

namespace sl {
namespace {
// Keeps one set of GL buffers per mesh id, packing the mesh's separate arrays into interleaved
// vertices. get() uploads when the mesh's version differs from the stored one and stamps the entry
// with the current frame; beginFrame() advances that frame and drops entries whose stamp is too
// old. Entries hold bare GL names, so release() has to run before one is erased, with the GL
// context current.
struct Vertex {
  float position[3];
  float normal[3];
  float uv[2];
  float color[4];
};
}  // namespace

GpuMeshCache::~GpuMeshCache() {
  for (auto& [id, e] : entries_) release(e);
}

void GpuMeshCache::release(Entry& e) {
  if (e.vao) glDeleteVertexArrays(1, &e.vao);
  if (e.vbo) glDeleteBuffers(1, &e.vbo);
  if (e.ibo) glDeleteBuffers(1, &e.ibo);
  e.vao = e.vbo = e.ibo = 0;
}

void GpuMeshCache::upload(Entry& e, const Mesh& m) {
  std::vector<Vertex> verts(m.positions.size());
  for (size_t i = 0; i < verts.size(); ++i) {
    Vertex& v = verts[i];
    const glm::vec3 p = m.positions[i];
    // Attribute arrays shorter than the positions are padded: up normal, zero uv, white.
    const glm::vec3 n = i < m.normals.size() ? m.normals[i] : glm::vec3(0, 1, 0);
    const glm::vec2 t = i < m.uvs.size() ? m.uvs[i] : glm::vec2(0);
    const glm::vec4 c = i < m.colors.size() ? m.colors[i] : glm::vec4(1);
    v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
  }
  if (!e.vao) {
    glGenVertexArrays(1, &e.vao);
    glGenBuffers(1, &e.vbo);
    glGenBuffers(1, &e.ibo);
  }
  // The vertex array records the index buffer binding and the attribute layout, so it is bound
  // first.
  glBindVertexArray(e.vao);
  glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(Vertex)), verts.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)), m.indices.data(),
               GL_STATIC_DRAW);
  // Twelve floats make 48 bytes, with the attributes at offsets 0, 12, 24 and 32.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  gl::floatAttribute(0, 3, stride, offsetof(Vertex, position));
  gl::floatAttribute(1, 3, stride, offsetof(Vertex, normal));
  gl::floatAttribute(2, 2, stride, offsetof(Vertex, uv));
  gl::floatAttribute(3, 4, stride, offsetof(Vertex, color));
  glBindVertexArray(0);
  e.indexCount = static_cast<GLsizei>(m.indices.size());
  e.version = m.version();
  const Mesh::Bounds b = m.bounds();
  e.boundsCenter = b.center();
  e.boundsRadius = glm::length(b.size()) * 0.5f;
}

const GpuMeshCache::Entry* GpuMeshCache::get(const Mesh& mesh) {
  if (mesh.positions.empty() || mesh.indices.empty()) return nullptr;
  Entry& e = entries_[mesh.id()];
  // The vao test forces the first upload even if the mesh's version equals a new entry's 0.
  if (e.version != mesh.version() || !e.vao) upload(e, mesh);
  e.lastUsed = frame_;
  return &e;
}

void GpuMeshCache::beginFrame(uint64_t keepFrames) {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With the default 300, an entry last used in frame 10 survives frame 310 and goes in 311.
    if (frame_ - it->second.lastUsed > keepFrames) {
      release(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sl
