// The bits of a value read as another type of the same size (std::bit_cast, which the web
// toolchain's standard library lacks).
#pragma once

#include <cstring>
#include <type_traits>

namespace sl {

template <class To, class From>
To bitsAs(const From& from) {
  static_assert(sizeof(To) == sizeof(From), "bitsAs reads a value as a type of the same size");
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  To to;
  std::memcpy(&to, &from, sizeof(To));
  return to;
}

}  // namespace sl
