#pragma once
// The platforms Qt tries for the application still to be made, and which of
// them this Qt has: a window can be shown only where the platform that will
// show it is there.

#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

// The names of the platforms Qt tries, in its order, each until one opens:
// those QT_QPA_PLATFORM names (without their arguments), else Wayland's
// where a compositor is named (WAYLAND_DISPLAY set, or a Wayland session),
// then X's.
std::vector<std::string> platformsQtTries();

// Whether one of this Qt's platform plugins goes by the name, in the folders
// where Qt looks for them: QT_QPA_PLATFORM_PLUGIN_PATH, and the "platforms"
// folder of each QT_PLUGIN_PATH entry, of Qt's plugins and of the program's
// folder. The plugins are not loaded.
bool qtHasPlatform(std::string_view name);

}  // namespace platform::ui
