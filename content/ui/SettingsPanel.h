// The settings panel the main menu and the pause panel open: look and scope sensitivity,
// inverted look, HUD size, the left-handed layout, text size, the frame-rate cap, the three
// volumes and colour-blind-safe hit colours. Every change is stored at once and handed to the
// engine (GameSettings), so the HUD behind the panel shows it when the panel closes.
#pragma once

#include <functional>

namespace sl {
class Object;
}

namespace content {

// Builds the panel (inactive) over the canvas; "DONE" and Escape close it and then run
// `onClose`. Returns the panel's root, which the opener activates.
sl::Object* buildSettingsPanel(sl::Object* canvasObject, const std::function<void()>& onClose);

}  // namespace content
