/*
 * Places windows and keeps each window class's rectangle in a SettingsStore key made from the
 * root, the application title, the short version and the class words. Because the key holds the
 * version, each version starts without saved positions. Restoring reads four integers and falls
 * back to centring on the screen. Saving writes Maximized first and returns early for a maximised
 * window, so the last normal rectangle stays stored for the next restore.
 */
#include "routines/WindowPosition.h"

#include "routines/AppInfo.h"
#include "routines/VersionText.h"
#include "routines/Words.h"

namespace vantaro {

WindowRect CentreWindow(const WindowRect& window, const std::optional<WindowRect>& owner,
                        ScreenSize screen) {
    // With an owner at left 100 and width 400, centreX is 300, and a window 200 wide gets left
    // 200.
    const int centreX = owner ? owner->left + owner->width / 2 : screen.width / 2;
    const int centreY = owner ? owner->top + owner->height / 2 : screen.height / 2;
    WindowRect placed = window;
    placed.left = centreX - window.width / 2;
    placed.top = centreY - window.height / 2;
    // The window moves back by its overhang: with a screen 1000 wide, left 900 and width 300
    // become left 700. The clamps below run afterwards, so a window wider than the screen ends at
    // 0 and sticks out right.
    if (placed.left + placed.width > screen.width) placed.left -= placed.left + placed.width - screen.width;
    if (placed.top + placed.height > screen.height) placed.top -= placed.top + placed.height - screen.height;
    if (placed.left < 0) placed.left = 0;
    if (placed.top < 0) placed.top = 0;
    return placed;
}

std::string WindowPositionKey(std::string_view rootPath, std::string_view windowClassName) {
    std::string key(rootPath);
    key += '\\';
    key += ApplicationTitle();
    key += ' ';
    key += ShortVersion();
    key += "\\Forms\\";
    key += ClassWords(windowClassName);
    key += "\\Position\\";
    return key;
}

WindowRect RestoreWindowPosition(SettingsStore& settings, std::string_view rootPath,
                                 std::string_view windowClassName, const WindowRect& current,
                                 ScreenSize screen) {
    const std::string key = WindowPositionKey(rootPath, windowClassName);
    settings.CreateKey(key);
    const auto top = settings.ReadInteger(key, "Top");
    const auto left = settings.ReadInteger(key, "Left");
    const auto width = settings.ReadInteger(key, "Width");
    const auto height = settings.ReadInteger(key, "Height");
    // One missing value is enough to centre on the screen rather than use the stored ones.
    if (top && left && width && height) return {*left, *top, *width, *height};
    return CentreWindow(current, std::nullopt, screen);
}

bool RestoreWindowMaximized(SettingsStore& settings, std::string_view rootPath, std::string_view windowClassName) {
    const auto maximized = settings.ReadInteger(WindowPositionKey(rootPath, windowClassName), "Maximized");
    return maximized && *maximized != 0;
}

void SaveWindowPosition(SettingsStore& settings, std::string_view rootPath,
                        std::string_view windowClassName, const WindowRect& window, bool maximized) {
    const std::string key = WindowPositionKey(rootPath, windowClassName);
    settings.CreateKey(key);
    settings.WriteInteger(key, "Maximized", maximized ? 1 : 0);
    if (maximized) return;
    settings.WriteInteger(key, "Top", window.top);
    settings.WriteInteger(key, "Left", window.left);
    settings.WriteInteger(key, "Height", window.height);
    settings.WriteInteger(key, "Width", window.width);
}

}  // namespace vantaro
