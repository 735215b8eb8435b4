// Object layers and layer masks. Ray casts and contacts filter by them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace sl {

using LayerMask = uint32_t;

namespace layers {
constexpr int Default = 0;
constexpr int TransparentFX = 1;
// Trigger volumes live here; ray casts on the default mask skip it.
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Count = 32;

constexpr LayerMask everything = 0xFFFFFFFFu;
constexpr LayerMask bit(int layer) { return layer >= 0 && layer < Count ? (1u << layer) : 0u; }
// What a ray cast hits when no mask is given: every layer but IgnoreRaycast.
constexpr LayerMask defaultRaycast = everything & ~bit(IgnoreRaycast);

// Names layers beyond the built-in ones; returns -1 for an unknown name.
void define(int layer, std::string name);
int fromName(std::string_view name);
std::string_view name(int layer);
LayerMask mask(std::initializer_list<std::string_view> names);
}  // namespace layers

}  // namespace sl
