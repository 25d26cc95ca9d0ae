#include "Kelvane/Reports/SnapshotDisplayName.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/DateTimeText.h"
#include "Support/StringFormat.h"

#include <algorithm>

namespace kelvane {
namespace {

/// Earlier capture first; the id keeps two captures of the same instant in a fixed order.
bool capturedBefore(const SnapshotSession& left, const SnapshotSession& right) {
    if (left.capturedAt != right.capturedAt)
        return left.capturedAt < right.capturedAt;
    return left.id < right.id;
}

} // namespace

std::string snapshotDisplayName(const SnapshotSession& snapshot,
                                const std::vector<SnapshotSession>& listed,
                                LocalizationLookup& lookup, std::string_view timeZoneIdentifier) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    const auto capturedText = [&](const SnapshotSession& session) {
        return standardTimeText(session.capturedAt, locale, timeZoneIdentifier);
    };
    std::vector<const SnapshotSession*> namesakes;
    for (const SnapshotSession& other : listed)
        if (other.id != snapshot.id && other.label == snapshot.label)
            namesakes.push_back(&other);
    if (namesakes.empty())
        return snapshot.label;
    const std::string captured = capturedText(snapshot);
    std::erase_if(namesakes,
                  [&](const SnapshotSession* other) { return capturedText(*other) != captured; });
    if (namesakes.empty())
        return formatString(
            lookup.localizedString("reports.snapshot.display_name.captured", "%@ (captured %@)"),
            locale, snapshot.label, captured);
    const auto place = 1 + std::ranges::count_if(namesakes, [&](const SnapshotSession* other) {
                           return capturedBefore(*other, snapshot);
                       });
    return formatString(lookup.localizedString("reports.snapshot.display_name.captured_place",
                                               "%@ (captured %@, %@ of %@)"),
                        locale, snapshot.label, captured, static_cast<std::int64_t>(place),
                        static_cast<std::int64_t>(namesakes.size()) + 1);
}

} // namespace kelvane
