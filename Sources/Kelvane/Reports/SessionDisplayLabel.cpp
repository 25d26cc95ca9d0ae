/*
 * Joins a folder name cut from the session's root path with the formatted finishing time. The
 * folder name is only a view into the session's path until the label string is built.
 */
#include "Kelvane/Reports/SessionDisplayLabel.h"

#include "Support/DateTimeText.h"

namespace kelvane {
namespace {

/// The last component of `path`; empty for the root.
std::string_view rootFolderName(std::string_view path) {
    // Stops at one character, so "/data/music/" gives "music", while "//" shrinks to "/", which
    // has nothing after its slash.
    while (path.size() > 1 && path.back() == '/')
        path.remove_suffix(1);
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string sessionDisplayLabel(const ScanSession& session, const InterfaceLocale& locale,
                                std::string_view timeZoneIdentifier) {
    const std::string_view component = rootFolderName(session.rootPath);
    std::string label(component.empty() ? std::string_view(session.rootPath) : component);
    label += " \u00B7 ";
    label += numericDateShortTimeText(session.finishedAt, locale, timeZoneIdentifier);
    return label;
}

} // namespace kelvane
