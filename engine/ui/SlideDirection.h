// The direction in which a slider's or scrollbar's value grows across its rect.
#pragma once

#include <cstdint>

namespace sl::ui {

enum class SlideDirection : uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

}  // namespace sl::ui
