#pragma once
// Screenshots of the finished frame, served by whichever renderer draws (none when headless).
#include <functional>
#include <string>

namespace romp {

// Returns true once the PNG is written; the renderer installs the handler.
using ScreenshotHandler = std::function<bool(const std::string& path)>;
void SetScreenshotHandler(ScreenshotHandler handler);
// Asks for the frame being drawn now to be saved at the end of the frame; false when nothing draws.
bool RequestScreenshot(const std::string& path);

// $XDG_DATA_HOME/romp/screenshots (~/.local/share/romp/screenshots when unset or relative).
std::string ScreenshotFolder();
// A new file name in ScreenshotFolder() from the local date and time, romp-YYYYMMDD-HHMMSS[-N].png.
std::string NewScreenshotPath();

}  // namespace romp
