/*
 * Ties one LocalizationLookup to the text helpers the uninstaller screen uses, so that keyed
 * texts, filled patterns, plurals, byte sizes and grouped numbers share one interface locale. The
 * locale is read again on each formatting call, and the object keeps no text of its own. Joining
 * parts into a wrapping line needs no lookup and is a free function.
 */
#include "Kelvane/AppUninstaller/AppUninstallerText.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

namespace kelvane {

std::string AppUninstallerText::keyed(std::string_view key, std::string_view english) const {
    return lookup_.localizedString(key, english);
}

std::string AppUninstallerText::format(std::string_view pattern, std::string_view argument) const {
    return formatString(pattern, lookup_.interfaceLocale(), std::string(argument));
}

std::string AppUninstallerText::format(std::string_view pattern, std::string_view first,
                                       std::string_view second) const {
    return formatString(pattern, lookup_.interfaceLocale(), std::string(first),
                        std::string(second));
}

std::string AppUninstallerText::plural(std::string_view key, std::string_view englishPattern,
                                       std::int64_t count) const {
    return pluralText(lookup_, key, englishPattern, count);
}

std::string AppUninstallerText::bytes(std::int64_t byteCount) const {
    return fileByteCountFormatter(byteCount, lookup_.interfaceLocale());
}

std::string AppUninstallerText::count(std::int64_t value) const {
    return groupedIntegerText(value, lookup_.interfaceLocale());
}

std::string partsKeptWhole(const std::vector<std::string>& parts) {
    constexpr std::string_view noBreakSpace = "\u00A0";
    std::string joined;
    for (const std::string& part : parts) {
        // {"a b", "c"} becomes "a b • c", where the one ordinary space, the one after the bullet,
        // is the place to wrap.
        if (!joined.empty())
            joined.append(noBreakSpace).append("• ");
        // Going byte by byte cannot split a UTF-8 character, since the byte of a space does not
        // occur inside a multibyte sequence.
        for (const char c : part) {
            if (c == ' ')
                joined.append(noBreakSpace);
            else
                joined.push_back(c);
        }
    }
    return joined;
}

} // namespace kelvane
