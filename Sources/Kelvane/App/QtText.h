#pragma once

#include <QString>
#include <string_view>

namespace kelvane {

/// The UTF-8 text as a QString, for the properties the presenters hand QML.
inline QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace kelvane
