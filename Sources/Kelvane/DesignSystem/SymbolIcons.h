#pragma once

#include <QString>

namespace kelvane {

/// The freedesktop icon-theme name (a symbolic icon of the Adwaita set) that stands for a
/// symbol name of the views ("info.circle.fill" → "dialog-information-symbolic"). A symbol the
/// table does not know maps to "image-missing-symbolic", so a missing entry shows instead of
/// vanishing.
QString themeIconName(const QString& symbolName);

} // namespace kelvane
