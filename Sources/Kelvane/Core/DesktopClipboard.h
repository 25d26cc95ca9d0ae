#pragma once

#include <string>

namespace kelvane {

/// Replaces the desktop clipboard's content with `text`; does nothing without a GUI
/// application (tests, tools).
void copyToDesktopClipboard(const std::string& text);

} // namespace kelvane
