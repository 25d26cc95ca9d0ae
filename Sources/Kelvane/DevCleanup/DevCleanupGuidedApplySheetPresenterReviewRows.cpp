// The guided apply sheet's review rows: the group headings and the item rows under them.

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DevCleanup/CoreSimulatorReviewGroup.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedApplySheetPresenter.h"
#include "Kelvane/DevCleanup/DevCleanupGuidedSheetListTexts.h"
#include "Kelvane/DevCleanup/ReviewGroupSummary.h"
#include "Kelvane/DevCleanupSlice/ArchiveReviewGroup.h"
#include "Kelvane/DevCleanupSlice/DeviceSupportReviewGroup.h"
#include "Kelvane/DevCleanupSlice/FolderArtifactReviewItems.h"
#include "Kelvane/DevCleanupSlice/ReviewTextFormatting.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <filesystem>

namespace kelvane {

namespace {

using Kind = DevProfileGuidedReviewItem::Kind;

// The badge of a review item's kind.
using KindLabel = KeyedText;

// The profile is weighed along with the kind, since one kind is worded differently from list to
// list: a deviceBundle reads "AVD", "Bundle", "Support" or "Simulator". Each result pairs a
// localisation key with its English text, and makeItemRow does the lookup.
KindLabel kindLabel(DevProfileID id, Kind kind) {
    const bool isAVD = id == DevProfileID::androidEmulatorArtifacts;
    const bool isDeviceSupport = id == DevProfileID::xcodeDeviceSupport;
    switch (kind) {
    case Kind::deviceBundle:
        if (isAVD)
            return {"dev_cleanup.avd.kind.device", "AVD"};
        if (id == DevProfileID::xcodeArchives)
            return {"dev_cleanup.guided_apply.bundle", "Bundle"};
        if (isDeviceSupport)
            return {"dev_cleanup.guided_apply.support", "Support"};
        // "Simulator" is the fallback, so a profile not tested above gets it for its deviceBundle
        // items too.
        return {"dev_cleanup.guided_apply.simulator", "Simulator"};
    case Kind::archiveBundle:
        // Device support already uses "Support" for its deviceBundle items, so here an
        // archiveBundle reads "Bundle" and, further down, a support item reads "Additional". That
        // keeps the badges of that list distinct.
        return isDeviceSupport ? KindLabel{"dev_cleanup.guided_apply.bundle", "Bundle"}
                               : KindLabel{"dev_cleanup.guided_apply.archive", "Archive"};
    case Kind::metadata:
        if (isAVD)
            return {"dev_cleanup.avd.kind.metadata", "INI"};
        return {"dev_cleanup.guided_apply.metadata", "Metadata"};
    case Kind::support:
        return isDeviceSupport ? KindLabel{"dev_cleanup.guided_apply.additional", "Additional"}
                               : KindLabel{"dev_cleanup.guided_apply.support", "Support"};
    case Kind::folderArtifact:
        return {"dev_cleanup.guided_apply.folder", "Folder"};
    }
    // Each case above returns, so only a kind without a case gets here, and its badge stays empty.
    // A new kind needs its own case.
    return {};
}

// The last component of each related file, as the emulator rows list them.
std::string relatedFilesText(const DevProfileGuidedReviewItem& item) {
    std::string joined;
    for (const std::string& path : item.secondaryPaths) {
        // The separator goes in front of every name but the first: "/a/Pixel.avd" and
        // "/a/Pixel.ini" give "Pixel.avd · Pixel.ini". Without related files the text stays empty.
        if (!joined.empty())
            joined += " · ";
        joined += std::filesystem::path(path).filename().string();
    }
    return joined;
}

} // namespace

// ---- Review rows

std::vector<DevCleanupGuidedApplySheetPresenter::ReviewGroup>
DevCleanupGuidedApplySheetPresenter::reviewGroups(
    const std::vector<DevProfileGuidedReviewItem>& items) const {
    LocalizationLookup& lookup = localization_->lookup();
    std::vector<ReviewGroup> groups;
    // Generic because each profile's grouping function and summary function come as a pair.
    // Whatever group type comes in needs an id, a title and items, and the summary is worked out
    // from the group's own items.
    const auto add = [&](const auto& found, auto summary) {
        for (const auto& group : found)
            groups.push_back({group.id, group.title, summary(group.items, lookup), group.items});
    };
    // Profiles without a branch here, such as the emulators and the package-cache folders, get no
    // groups. makeReviewRows reads an empty result as a flat list, so that is not an error.
    if (profile_ == DevProfileID::xcodeArchives)
        add(archiveReviewGroups(items, lookup), archiveGroupSummary);
    else if (profile_ == DevProfileID::xcodeCoreSimulator)
        add(coreSimulatorReviewGroups(items, lookup), coreSimulatorGroupSummary);
    else if (profile_ == DevProfileID::xcodeDeviceSupport)
        add(deviceSupportReviewGroups(items, lookup), deviceSupportGroupSummary);
    return groups;
}

// Builds the whole list afresh, either flat or as headings with their items. Each item row carries
// its index in reviewItems(), because headings and grouping make the position in the shown list
// differ from it.
std::vector<DevCleanupGuidedReviewRow> DevCleanupGuidedApplySheetPresenter::makeReviewRows() const {
    // makeItemRow dereferences profile_ unchecked, so the test for a set profile has to come first
    // here.
    if (!profile_ || detection() == nullptr || (!isItemListProfile() && !isFolderProfile()))
        return {};
    // Grouping and index lookup both work on this one list, so the indexes stored in the rows all
    // refer to the same order.
    const std::vector<DevProfileGuidedReviewItem> items = reviewItems();
    const std::vector<ReviewGroup> groups = reviewGroups(items);
    std::vector<DevCleanupGuidedReviewRow> rows;
    if (groups.empty()) {
        // Without headings the shown position and the item's index are the same.
        for (std::size_t index = 0; index < items.size(); ++index)
            rows.push_back(makeItemRow(items[index], static_cast<int>(index)));
        return rows;
    }
    // Grouped items stand under their group's heading, in the group's order.
    for (const ReviewGroup& group : groups) {
        DevCleanupGuidedReviewRow heading;
        // The prefix sets heading keys apart from item ids, which share the same key field: a
        // group "x" gets the key "group:x". The heading's itemRow keeps its default of -1.
        heading.key = "group:" + group.id;
        heading.isGroupHeader = true;
        heading.title = qText(group.title);
        heading.summary = qText(group.summary);
        rows.push_back(std::move(heading));
        for (const DevProfileGuidedReviewItem& item : group.items) {
            // A group may order its items differently, so the index is looked up by id in the full
            // list. With items A, B, C and a group holding C, A, the rows get 2 and 0. The id must
            // be in the list, as a miss would give items.size(), and among equal ids the first one
            // counts.
            const auto found =
                std::find_if(items.begin(), items.end(),
                             [&](const DevProfileGuidedReviewItem& e) { return e.id == item.id; });
            rows.push_back(makeItemRow(item, static_cast<int>(found - items.begin())));
        }
    }
    return rows;
}

// The summary line of an archive, simulator or device-support row: its known parts, joined by
// " · ".
std::string
DevCleanupGuidedApplySheetPresenter::itemSummaryLine(const DevProfileGuidedReviewItem& item) const {
    if (!item.metadata)
        return {};
    const DevProfileGuidedReviewItem::Metadata& metadata = *item.metadata;
    LocalizationLookup& lookup = localization_->lookup();
    std::vector<std::string> parts;
    // Missing and empty texts are both left out, so they leave no stray separator in the joined
    // line.
    const auto addText = [&](const std::optional<std::string>& text) {
        if (text && !text->empty())
            parts.push_back(*text);
    };
    const auto addDate = [&] {
        if (metadata.creationDate)
            parts.push_back(dateTimeText(*metadata.creationDate, lookup));
    };
    if (profile_ == DevProfileID::xcodeArchives) {
        addText(metadata.bundleIdentifier);
        // The source group's name only stands in for a missing creation date; the two are not
        // shown together.
        if (metadata.creationDate)
            addDate();
        else
            addText(metadata.sourceGroupName);
    } else if (profile_ == DevProfileID::xcodeCoreSimulator) {
        addText(metadata.runtimeName);
        if (metadata.stateCode)
            parts.push_back(simulatorStateText(*metadata.stateCode, lookup));
        addDate();
    } else if (profile_ == DevProfileID::xcodeDeviceSupport) {
        addText(metadata.runtimeName);
        // The build number goes through a translated format, so a translation can place it freely.
        // In English, a runtime name "17.0" with build "21A329" starts the line as "17.0 · Build
        // 21A329", with the date after it if known.
        if (metadata.buildVersion && !metadata.buildVersion->empty())
            parts.push_back(formatString(
                KeyedText{"dev_cleanup.guided_apply.build", "Build %@"}.in(localization_->lookup()),
                lookup.interfaceLocale(), *metadata.buildVersion));
        addDate();
    }
    std::string joined;
    // The parts keep the order in which they were added above. No parts give an empty line.
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : " · ") + part;
    return joined;
}

// The detail line under a row's path: the emulator's related files, an archive's scheme, a
// simulator's identifier, or what a device-support version is.
std::string
DevCleanupGuidedApplySheetPresenter::itemDetailLine(const DevProfileGuidedReviewItem& item) const {
    // This comes before the metadata checks because the related files come from the item's
    // secondary paths, so an emulator without metadata still lists them.
    if (profile_ == DevProfileID::androidEmulatorArtifacts)
        return relatedFilesText(item);
    const auto labelled = [&](KeyedText format, const std::optional<std::string>& value) {
        // A missing value drops the whole line, so no bare label such as "Scheme: " is shown.
        if (!value || value->empty())
            return std::string();
        return formatString(format.in(localization_->lookup()),
                            localization_->lookup().interfaceLocale(), *value);
    };
    const std::optional<DevProfileGuidedReviewItem::Metadata>& metadata = item.metadata;
    if (profile_ == DevProfileID::xcodeArchives && metadata)
        return labelled({"dev_cleanup.guided_apply.scheme", "Scheme: %@"}, metadata->schemeName);
    if (profile_ == DevProfileID::xcodeCoreSimulator && metadata)
        return labelled({"dev_cleanup.guided_apply.identifier", "Identifier: %@"},
                        metadata->identifier);
    // Archives and simulators without metadata also end here, with an empty line. Everything below
    // is for device support alone.
    if (profile_ != DevProfileID::xcodeDeviceSupport)
        return {};
    if (item.kind == Kind::deviceBundle) {
        // Whether a version is the newest depends on the other items, so the full list is fetched
        // again for each deviceBundle row. A match by id replaces the device model line below.
        const std::vector<DevProfileGuidedReviewItem> latest = latestDeviceSupportItems(
            reviewItems(), localization_->lookup().interfaceLocale().identifier());
        if (std::any_of(
                latest.begin(), latest.end(),
                [&](const DevProfileGuidedReviewItem& newest) { return newest.id == item.id; }))
            return KeyedText{"dev_cleanup.guided_apply.newest_detected_support_version_for_this",
                             "Newest detected support version for this device."}
                .in(localization_->lookup());
    }
    // Older versions and the other kinds of device-support item name their device model, if it is
    // known.
    return metadata ? labelled({"dev_cleanup.guided_apply.device_model", "Device model: %@"},
                               metadata->modelIdentifier)
                    : std::string();
}

// Needs profile_ to be set, which makeReviewRows checks before it builds any row. The itemRow
// argument must be the item's index in reviewItems(), as toggling and opening pass it on to the
// slice.
DevCleanupGuidedReviewRow
DevCleanupGuidedApplySheetPresenter::makeItemRow(const DevProfileGuidedReviewItem& item,
                                                 int itemRow) const {
    const QColor accent = isFolderProfile() ? color(SystemColor::orange) : reviewTint();
    static const KeyedText safe{"dev_cleanup.guided_apply.safe", "Safe"};
    DevCleanupGuidedReviewRow row;
    row.key = item.id;
    row.itemRow = itemRow;
    // A title found for the folder's path wins; otherwise the item's own title is used.
    row.title = qText(folderArtifactTitle(*profile_, item.primaryPath, localization_->lookup())
                          .value_or(item.title));
    row.sizeText = bytes(item.bytes);
    row.pathText = qText(item.primaryPath);
    // The selection is a snapshot from when the row is built. toggleReviewRow inverts this stored
    // value, so the rows must be rebuilt after a selection change.
    row.selected = devCleanup_->isGuidedReviewItemSelected(item, *profile_);
    row.tint = accent;
    // Folder rows skip this block, so their badge, summary and detail line stay empty.
    if (isItemListProfile()) {
        const KindLabel label = kindLabel(*profile_, item.kind);
        row.kindLabel = qText(label.in(localization_->lookup()));
        // Only the list's main kind carries the accent: among the emulators "AVD" is tinted, while
        // "INI" takes the secondary label colour.
        row.kindTint = item.kind == guidedListMainKind(*profile_)
                           ? accent
                           : color(SystemColor::secondaryLabel);
        row.summary = qText(itemSummaryLine(item));
        row.detailLine = qText(itemDetailLine(item));
    }
    // Their caches lie under the caches folder; the titles are worded and say nothing of it in
    // most languages.
    const bool marksSafeFolders =
        profile_ == DevProfileID::cocoapodsArtifacts || profile_ == DevProfileID::carthageArtifacts;
    // The match is case-sensitive and needs both slashes: "/Library/Caches/CocoaPods" gets the
    // badge, while a path that ends in "/Caches" does not.
    if (marksSafeFolders && item.primaryPath.find("/Caches/") != std::string::npos)
        row.badgeText = qText(safe.in(localization_->lookup()));
    return row;
}

// Takes a position in the shown list, headings included. The pointer leads into the stored rows,
// so it must not be kept across a replacement of them.
const DevCleanupGuidedReviewRow* DevCleanupGuidedApplySheetPresenter::reviewRowAt(int row) const {
    // Negative rows are turned away before the cast below, which would make them huge unsigned
    // indexes.
    if (!hasInputs() || row < 0 || row >= reviewRows_.count())
        return nullptr;
    return &reviewRows_.rows()[static_cast<std::size_t>(row)];
}

// Translates the shown position into the item's index before calling the slice. Headings, rows out
// of range and clicks while the sheet is busy change nothing.
void DevCleanupGuidedApplySheetPresenter::toggleReviewRow(int row) {
    const DevCleanupGuidedReviewRow* shown = reviewRowAt(row);
    if (shown == nullptr || shown->isGroupHeader || isBusy())
        return;
    // Both arguments are read from the row before the call, and the pointer is not used after it,
    // so the call may lead to new rows.
    devCleanup_->setGuidedReviewRowSelected(shown->itemRow, !shown->selected);
}

// Unlike toggling, this also works while the sheet is busy, since it leaves the selection alone.
void DevCleanupGuidedApplySheetPresenter::openReviewRow(int row) {
    const DevCleanupGuidedReviewRow* shown = reviewRowAt(row);
    if (shown != nullptr && !shown->isGroupHeader)
        devCleanup_->revealGuidedReviewRow(shown->itemRow);
}

} // namespace kelvane
