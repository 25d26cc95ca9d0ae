#pragma once

#include <array>
#include <string_view>

namespace kelvane {

/// The application bundles that ship with the operating system; none of them is ever removed
/// with administrator rights. A path is protected when it is an entry or lies below one. These
/// macOS paths match nothing on Linux and are kept as written.
inline constexpr std::array<std::string_view, 25> protectedSystemAppPaths{
    "/Applications/Safari.app",
    "/Applications/Mail.app",
    "/Applications/Notes.app",
    "/Applications/Photos.app",
    "/Applications/Calendar.app",
    "/Applications/Contacts.app",
    "/Applications/Reminders.app",
    "/Applications/News.app",
    "/Applications/FaceTime.app",
    "/Applications/Messages.app",
    "/Applications/Music.app",
    "/Applications/Podcasts.app",
    "/Applications/TV.app",
    "/Applications/Maps.app",
    "/Applications/Freeform.app",
    "/Applications/Stocks.app",
    "/Applications/VoiceMemos.app",
    "/Applications/Preview.app",
    "/Applications/Books.app",
    "/Applications/Calculator.app",
    "/Applications/System Preferences.app",
    "/Applications/System Settings.app",
    "/Applications/Utilities/Archive Utility.app",
    "/Applications/Utilities/Activity Monitor.app",
    "/Applications/Utilities/Console.app",
};

} // namespace kelvane
