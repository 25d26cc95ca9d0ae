/*
 * Arranges archive review items for display and works out which of them are recent. Everything
 * rests on archiveDate, which decides the sort order, the group an item joins and whether it falls
 * within the recent days. Grouping sorts a copy of the items and then collects them by a group id,
 * while the recent selection measures back from the newest archive and not from today. The items
 * passed in are never changed.
 */
#include "Kelvane/DevCleanupSlice/ArchiveReviewGroup.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/ViewRowOrders.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"
#include "Kelvane/DevCleanupSlice/ReviewTextFormatting.h"
#include "Support/StringFormat.h"

#include <unicode/gregocal.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <iterator>
#include <memory>

namespace kelvane {

namespace {

using Item = DevProfileGuidedReviewItem;

const KeyedText additionalArchiveItems{"dev_cleanup.archives.review_group.additional_items",
                                       "Additional archive items"};

const KeyedText selectedArchives{"dev_cleanup.archives.selection.archives_summary",
                                 "Selected archives: %@"};

// Treats an empty group name like a missing one, so it can produce neither a group of its own nor
// a blank title.
std::optional<std::string> archiveSourceGroup(const Item& item) {
    if (!item.metadata || !item.metadata->sourceGroupName ||
        item.metadata->sourceGroupName->empty())
        return std::nullopt;
    return item.metadata->sourceGroupName;
}

// Newest first. Items with the same date, or both without one, fall back to the general order of
// review items.
bool archiveItemPrecedes(const Item& a, const Item& b, std::string_view localeIdentifier) {
    const std::optional<Date> dateA = archiveDate(a);
    const std::optional<Date> dateB = archiveDate(b);
    if (dateA == dateB)
        return reviewItemPrecedes(a, b, localeIdentifier);
    // An undated archive stands after every dated one.
    return dateA > dateB;
}

// The different prefixes keep the kinds of group apart: a source group called "other" becomes
// "archive-group-other" and cannot run into "archive-other".
std::string archiveGroupID(const Item& item) {
    if (const std::optional<Date> date = archiveDate(item))
        return "archive-day-" + calendarDayString(*date);
    if (const std::optional<std::string> group = archiveSourceGroup(item))
        return "archive-group-" + *group;
    return "archive-other";
}

// Tests date, source group and remainder in the same order as archiveGroupID; the two must stay in
// step, or a group would carry a title of another kind than its id.
std::string archiveGroupTitle(const Item& item, LocalizationLookup& lookup,
                              std::string_view timeZoneIdentifier) {
    if (const std::optional<Date> date = archiveDate(item))
        return longDateText(*date, lookup, timeZoneIdentifier);
    if (const std::optional<std::string> group = archiveSourceGroup(item))
        return *group;
    return additionalArchiveItems.in(lookup);
}

// An empty identifier means the system's zone. ICU hands over a new object in both cases, which
// the caller then owns.
std::unique_ptr<icu::TimeZone> timeZoneOf(std::string_view identifier) {
    if (identifier.empty())
        return std::unique_ptr<icu::TimeZone>(icu::TimeZone::createDefault());
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(
            icu::StringPiece(identifier.data(), static_cast<std::int32_t>(identifier.size())))));
}

/// The start of the day of `date` in the zone, `days` calendar days earlier.
std::optional<Date> startOfDayBefore(Date date, int days, std::string_view timeZoneIdentifier) {
    UErrorCode status = U_ZERO_ERROR;
    // The calendar takes ownership of the zone, hence the release.
    icu::GregorianCalendar calendar(timeZoneOf(timeZoneIdentifier).release(), status);
    calendar.setTime(date.secondsSince1970() * 1000.0, status);
    for (const UCalendarDateFields field :
         {UCAL_HOUR_OF_DAY, UCAL_MINUTE, UCAL_SECOND, UCAL_MILLISECOND})
        calendar.set(field, 0);
    // Steps back by calendar days, not by blocks of 24 hours, so a change to or from summer time
    // does not shift the hour. From 15:30 on 10 March, two days back is 00:00 on 8 March.
    calendar.add(UCAL_DATE, -days, status);
    const UDate start = calendar.getTime(status);
    // One check is enough, since ICU calls that receive a failed status do nothing and leave it
    // failed.
    if (U_FAILURE(status))
        return std::nullopt;
    return Date::fromSecondsSince1970(start / 1000.0);
}

} // namespace

std::vector<Item> archiveReviewItems(const std::vector<Item>& items) {
    std::vector<Item> archives;
    std::ranges::copy_if(items, std::back_inserter(archives),
                         [](const Item& item) { return item.kind == Item::Kind::archiveBundle; });
    return archives;
}

// A recorded creation date wins. Otherwise the source group's name is tried as a day, so
// "2024-05-01" gives a date and any other wording gives none.
std::optional<Date> archiveDate(const Item& item) {
    if (!item.metadata)
        return std::nullopt;
    if (item.metadata->creationDate)
        return item.metadata->creationDate;
    if (item.metadata->sourceGroupName)
        return parseCalendarDayString(*item.metadata->sourceGroupName);
    return std::nullopt;
}

// Takes items of every kind, not just archive bundles. Groups appear in the order in which their
// first item comes up in the sorted list, and that item also supplies the title.
std::vector<ArchiveReviewGroup> archiveReviewGroups(const std::vector<Item>& items,
                                                    LocalizationLookup& lookup,
                                                    std::string_view timeZoneIdentifier) {
    const std::string localeIdentifier = lookup.interfaceLocale().identifier();
    std::vector<Item> sorted = items;
    std::ranges::stable_sort(sorted, [&](const Item& a, const Item& b) {
        return archiveItemPrecedes(a, b, localeIdentifier);
    });
    std::vector<ArchiveReviewGroup> groups;
    for (Item& item : sorted) {
        const std::string id = archiveGroupID(item);
        // Searches all groups so far, not just the last one, because undated items of one source
        // group need not be neighbours after sorting.
        auto group = std::ranges::find(groups, id, &ArchiveReviewGroup::id);
        if (group == groups.end()) {
            groups.push_back({id, archiveGroupTitle(item, lookup, timeZoneIdentifier), {}});
            // Adding a group may move the vector's storage, so the iterator has to be taken
            // afresh.
            group = std::prev(groups.end());
        }
        // The item is moved only now, after its id and title have been read from it.
        group->items.push_back(std::move(item));
    }
    return groups;
}

std::vector<Item> recentArchiveItems(const std::vector<Item>& items,
                                     std::string_view timeZoneIdentifier) {
    const std::vector<Item> archives = archiveReviewItems(items);
    std::optional<Date> newest;
    // An empty optional compares less than any date, so undated archives never displace the newest
    // one.
    for (const Item& archive : archives)
        newest = std::max(newest, archiveDate(archive));
    // The newest day itself counts as one of the recent days, hence the minus one. If the count
    // were 7 and the newest archive dated from 20 June, the cutoff would be the start of 14 June.
    const std::optional<Date> cutoff =
        newest ? startOfDayBefore(*newest, recentArchiveDayCount - 1, timeZoneIdentifier)
               : std::nullopt;
    // No archive has a date, or the calendar failed; nothing is then called recent.
    if (!cutoff)
        return {};
    std::vector<Item> recent;
    std::ranges::copy_if(archives, std::back_inserter(recent), [&](const Item& archive) {
        const std::optional<Date> date = archiveDate(archive);
        return date && *date >= *cutoff;
    });
    return recent;
}

std::string selectedArchivesSummary(std::int64_t selectedArchiveCount, LocalizationLookup& lookup) {
    const InterfaceLocale locale = lookup.interfaceLocale();
    return formatString(selectedArchives.in(lookup), locale,
                        groupedIntegerText(selectedArchiveCount, locale));
}

// The choice is offered only if it would tell archives apart: some are recent and at least one is
// not. Undated archives count among the latter, so one dated and one undated archive give 1 < 2
// and the offer stands.
bool offersKeepRecentArchives(const std::vector<Item>& items, std::string_view timeZoneIdentifier) {
    const std::size_t recent = recentArchiveItems(items, timeZoneIdentifier).size();
    return recent > 0 && recent < archiveReviewItems(items).size();
}

} // namespace kelvane
