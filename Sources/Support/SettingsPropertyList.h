#pragma once

#include "Support/SettingsValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

/// The settings file's format: an XML property list whose top level is a dictionary.
///
/// An XML property-list date holds whole seconds: a date is written floored to its second, so
/// its fraction does not survive the file. Strings and keys are written as their bytes; text
/// that is not valid UTF-8 reads back unchanged here, though stricter readers may refuse it.
namespace SettingsPropertyList {

std::string toXml(const SettingsValue::Dictionary& values);
/// None when the text is not a property list, its top level is not a dictionary, or it holds a
/// kind of value the settings do not know.
std::optional<SettingsValue::Dictionary> fromXml(std::string_view xml);

} // namespace SettingsPropertyList

} // namespace kelvane
