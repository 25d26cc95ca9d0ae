/*
 * Gives snapshots that share a label names that tell them apart. The constructor of
 * SnapshotDisplayNames formats all the capture times in one call, groups the list positions by
 * label, and lets nameAmong extend each name only as far as its namesakes require.
 * snapshotDisplayName runs the same work for a single snapshot through a temporary object, so both
 * ways give the same wording. The object also keeps a copy of what the names were made from, which
 * areFor compares with the current list and language.
 */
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

/// The name of `listed[index]`, whose label `sameLabel` (indices into `listed`) share;
/// `captured` holds the capture time text of each listed snapshot.
std::string nameAmong(std::size_t index, std::vector<std::size_t> sameLabel,
                      const std::vector<SnapshotSession>& listed,
                      const std::vector<std::string>& captured, LocalizationLookup& lookup,
                      const InterfaceLocale& locale) {
    const SnapshotSession& snapshot = listed[index];
    // Removal is by id, so a snapshot listed twice does not count as its own namesake. The vector
    // is a copy, which leaves the caller's group whole for the next name.
    std::erase_if(sameLabel, [&](std::size_t other) { return listed[other].id == snapshot.id; });
    if (sameLabel.empty())
        return snapshot.label;
    // The texts are compared rather than the instants, because the text is what the reader sees:
    // captures at the same clock time on different days still clash here.
    std::erase_if(sameLabel, [&](std::size_t other) { return captured[other] != captured[index]; });
    if (sameLabel.empty())
        return formatString(
            lookup.localizedString("reports.snapshot.display_name.captured", "%@ (captured %@)"),
            locale, snapshot.label, captured[index]);
    // Only the others are left in the list, so the place is one more than the number captured
    // earlier. With two others, one of them earlier, the name ends in 2 of 3.
    const auto place = 1 + std::ranges::count_if(sameLabel, [&](std::size_t other) {
                           return capturedBefore(listed[other], snapshot);
                       });
    return formatString(lookup.localizedString("reports.snapshot.display_name.captured_place",
                                               "%@ (captured %@, %@ of %@)"),
                        locale, snapshot.label, captured[index], static_cast<std::int64_t>(place),
                        static_cast<std::int64_t>(sameLabel.size()) + 1);
}

} // namespace

std::string snapshotDisplayName(const SnapshotSession& snapshot,
                                const std::vector<SnapshotSession>& listed,
                                LocalizationLookup& lookup, std::string_view timeZoneIdentifier) {
    // Among the listed ones and itself: a second entry of a listed snapshot is no namesake, as
    // namesakes are told by their id.
    std::vector<SnapshotSession> withSnapshot = listed;
    // Guarantees an entry for this id even when the snapshot is not in the list, so the pointer
    // dereferenced below is never null.
    withSnapshot.push_back(snapshot);
    // The pointer leads into the temporary's map, which lives until the end of this statement; the
    // returned string is copied before then.
    return *SnapshotDisplayNames(withSnapshot, lookup, timeZoneIdentifier).find(snapshot.id);
}

SnapshotDisplayNames::SnapshotDisplayNames(const std::vector<SnapshotSession>& listed,
                                           LocalizationLookup& lookup,
                                           std::string_view timeZoneIdentifier)
    : languageIdentifier_(lookup.interfaceLanguageIdentifier()) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    std::vector<Date> capturedAt;
    // The keys are views of the labels in `listed`, which stays unchanged for the whole
    // constructor, so no label is copied for the grouping.
    std::unordered_map<std::string_view, std::vector<std::size_t>> byLabel;
    for (std::size_t index = 0; index < listed.size(); ++index) {
        listed_.push_back({listed[index].id, listed[index].label, listed[index].capturedAt});
        capturedAt.push_back(listed[index].capturedAt);
        byLabel[listed[index].label].push_back(index);
    }
    // Texts are looked up by list position, so the times must be gathered in the order of
    // `listed`.
    const std::vector<std::string> captured =
        standardTimeTexts(capturedAt, locale, timeZoneIdentifier);
    for (std::size_t index = 0; index < listed.size(); ++index)
        names_.insert_or_assign(listed[index].id, nameAmong(index, byLabel.at(listed[index].label),
                                                            listed, captured, lookup, locale));
}

bool SnapshotDisplayNames::areFor(const std::vector<SnapshotSession>& listed,
                                  const LocalizationLookup& lookup) const {
    return languageIdentifier_ == lookup.interfaceLanguageIdentifier() &&
           std::ranges::equal(listed_, listed, [](const Listed& kept, const SnapshotSession& now) {
               return kept == Listed{now.id, now.label, now.capturedAt};
           });
}

// The pointer refers to a string held in this object and must not be used after the object is
// replaced or destroyed.
const std::string* SnapshotDisplayNames::find(const UUID& id) const {
    const auto found = names_.find(id);
    return found == names_.end() ? nullptr : &found->second;
}

} // namespace kelvane
