#pragma once

#include <QIcon>

namespace kelvane {

/// The application icon built into the application, beside the views.
inline constexpr auto appIconResourcePath = ":/qt/qml/Kelvane/KelvaneAppIcon.png";

/// The application icon of the desktop's icon theme (`com.kelvane.app`, which the installation
/// puts in the hicolor theme), else the one built into the application, as a run from the build
/// folder has it.
QIcon applicationIcon();

} // namespace kelvane
