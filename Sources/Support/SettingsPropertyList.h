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

/// Throws SettingsError for a date outside `Settings::earliestDate` to `Settings::latestDate`,
/// which the settings refuse before a value gets here.
std::string toXml(const SettingsValue::Dictionary& values);
/// None when the text is not a property list, its top level is not a dictionary, it holds a kind
/// of value the settings do not know or a NUL character, or its arrays and dictionaries nest
/// deeper than 512 levels (the top-level dictionary counting as one).
std::optional<SettingsValue::Dictionary> fromXml(std::string_view xml);

} // namespace SettingsPropertyList

} // namespace kelvane
