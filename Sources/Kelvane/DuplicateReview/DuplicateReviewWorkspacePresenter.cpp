/*
 * Publishes the state of the Duplicate Review screen to QML and turns its clicks into calls on the
 * slice. refresh reads the slice and rebuilds the cached flags, texts and label lists; the action
 * methods check those cached flags before they write to the slice. Changes to scope, options or
 * mode are written to the slice and reach the cached fields through refresh. Whether the scan
 * setup is open is kept apart in disclosure_, which is told of events such as a scan state change,
 * and outputsChanged follows when it reports a change.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewWorkspacePresenter.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/RawEnum.h"

#include <array>

namespace kelvane {

namespace {

using Scope = DuplicateReviewScope;

// Sizes in bytes, addressed by position: pickMinimumSize takes an index into this array, and
// refreshOptions pairs it with sizeTitles by the same index. Index 1 is 10 * 1'048'576 =
// 10'485'760 bytes and is titled with 10, so both arrays must keep the same length and order.
constexpr std::array<std::int64_t, 3> minimumSizeChoices{1'048'576, 10'485'760, 104'857'600};

// The symbol goes into the scope's chip. A scope added to the enum without a case here falls past
// the switch and gets no symbol.
std::string scopeSymbol(Scope scope) {
    switch (scope) {
    case Scope::homeFolder:
        return "house.fill";
    case Scope::downloads:
        return "arrow.down.circle.fill";
    case Scope::documents:
        return "doc.text.fill";
    case Scope::pictures:
        return "photo.fill";
    case Scope::movies:
        return "film.fill";
    case Scope::externalVolume:
        return "externaldrive.fill";
    case Scope::customFolder:
        return "folder.badge.plus";
    }
    return {};
}

// Fills the id and title and leaves the other label fields at their defaults. The id is the value
// a pick method can take back: a path for pickVolume, a raw value for pickFileType.
DuplicateReviewLabel choice(std::string id, std::string title) {
    DuplicateReviewLabel label;
    label.id = std::move(id);
    label.title = std::move(title);
    return label;
}

} // namespace

DuplicateReviewWorkspacePresenter::DuplicateReviewWorkspacePresenter(QObject* parent)
    : DuplicateReviewSectionPresenter(parent), badges_(this), modeSegments_(this),
      scopeChips_(this), volumes_(this), minimumSizes_(this), fileTypes_(this),
      packageHandlings_(this), cloudHandlings_(this) {}

// Covers what refresh and its helpers read from the slice. When they start to read a further slice
// property, its change signal belongs in this list too.
std::initializer_list<DuplicateReviewSectionPresenter::SliceSignal>
DuplicateReviewWorkspacePresenter::followedSignals() const {
    // The list has to be static. Copying an initializer_list does not copy its elements, so
    // returning a local one would leave the caller with a view of an array that has ended.
    static const std::initializer_list<SliceSignal> signals = {
        &DuplicatesSlice::duplicateReviewModeChanged,
        &DuplicatesSlice::duplicateReviewScopeChanged,
        &DuplicatesSlice::duplicateReviewOptionsChanged,
        &DuplicatesSlice::duplicateReviewCloudDownloadAcknowledgedChanged,
        &DuplicatesSlice::duplicateReviewScanStateChanged,
        &DuplicatesSlice::duplicateFolderReviewScanStateChanged,
        &DuplicatesSlice::duplicateReviewSelectionsByGroupIDChanged,
        &DuplicatesSlice::duplicateFolderReviewSelectionsByGroupIDChanged,
        &DuplicatesSlice::duplicateReviewPresetPreviewChanged,
        &DuplicatesSlice::duplicateReviewExternalVolumesChanged,
        &DuplicatesSlice::duplicateReviewSelectedExternalVolumePathChanged,
        &DuplicatesSlice::duplicateReviewCustomFolderPathChanged,
        &DuplicatesSlice::isDuplicateReviewRefreshingExternalVolumesChanged,
    };
    return signals;
}

// Scan state changes get this handler besides their place in followedSignals, because disclosure_
// keeps its own state between calls and has to be told of each change as it happens. The
// connections go into the collection passed in.
void DuplicateReviewWorkspacePresenter::followSlice(DuplicatesSlice& slice,
                                                    FollowedConnections& connections) {
    for (SliceSignal changed : {&DuplicatesSlice::duplicateReviewScanStateChanged,
                                &DuplicatesSlice::duplicateFolderReviewScanStateChanged})
        connections.add(connect(&slice, changed, this,
                                &DuplicateReviewWorkspacePresenter::afterScanStateChange));
}

// Dereferences the slice without a test. appear and selectMode check hasInputs first, and
// afterScanStateChange runs on a signal of the slice itself.
DuplicateReviewScanStates DuplicateReviewWorkspacePresenter::scanStates() const {
    return {duplicates()->duplicateReviewScanState(),
            duplicates()->duplicateFolderReviewScanState()};
}

void DuplicateReviewWorkspacePresenter::afterScanStateChange() {
    // The mode comes from the slice and not from mode_, which is only as recent as the last
    // refresh.
    if (disclosure_.scanStateChanged(scanStates(), duplicates()->duplicateReviewMode()))
        Q_EMIT outputsChanged();
}

void DuplicateReviewWorkspacePresenter::setScanSetupExpanded(bool expanded) {
    // Writing the value it already has emits nothing, so a QML control that writes back what it
    // just read does not set off another round of updates.
    if (disclosure_.isExpanded() == expanded)
        return;
    disclosure_.setExpanded(expanded);
    Q_EMIT outputsChanged();
}

// Needs a slice, since it dereferences duplicates() at once. Everything the screen shows from the
// slice is recomputed on each run; nothing is patched in place.
void DuplicateReviewWorkspacePresenter::refresh() {
    LocalizationLookup& lookup = this->lookup();
    DuplicatesSlice& slice = *duplicates();
    const DuplicateReviewScanStates states = scanStates();
    // The mode and the running flag are set before the helpers are called: refreshTexts and
    // selectedNames read mode_, while refreshScope and refreshOptions read activeScanRunning_.
    // Called earlier, they would work with the values of the previous refresh.
    mode_ = slice.duplicateReviewMode();
    activeScanRunning_ = states.isActiveScanRunning(mode_);
    showsProgress_ = states.showsProgressSection(mode_);
    modeSelectorEnabled_ = states.isModeSelectorEnabled();
    summaryBarTitle_ = qmlText(title(slice.duplicateReviewScope(), lookup));
    badges_.setLabels(
        {{"local_only",
          lookup.localizedString("duplicate_review.badge.local_only", "Local only"),
          {},
          {},
          "network.slash",
          SystemColor::teal,
          0},
         {"preview_only",
          lookup.localizedString("duplicate_review.badge.preview_only", "No auto-delete"),
          {},
          {},
          "eye.fill",
          SystemColor::orange,
          0}},
        colorScheme());
    // The position of a segment is its mode number: selectMode casts 0 or 1 straight to
    // DuplicateReviewMode, so this order has to match the enum.
    modeSegments_.setLabels(
        {choice("exactFiles", lookup.localizedString("duplicate_review.mode.files", "Exact Files")),
         choice("exactFolders",
                lookup.localizedString("duplicate_review.mode.folders", "Exact Folders"))},
        colorScheme());
    refreshTexts();
    refreshScope(lookup);
    refreshOptions(lookup);
    std::string moveMessage =
        moveToTrashConfirmationMessage(mode_, slice.duplicateReviewSelectionSummary(),
                                       slice.duplicateFolderReviewSelectionSummary(), lookup);
    // The names follow the question after a blank line. With no names to show, nothing is appended
    // and the message does not end in empty lines.
    if (const std::string names = moveToTrashNamesLine(selectedNames(slice), lookup);
        !names.empty())
        moveMessage += "\n\n" + names;
    moveToTrashMessage_ = qmlText(moveMessage);
    // The flag says whether there is a preview to present; the message is built either way, from
    // the optional itself.
    presetPreviewPresented_ = slice.duplicateReviewPresetPreview().has_value();
    presetPreviewMessage_ =
        qmlText(kelvane::presetPreviewMessage(slice.duplicateReviewPresetPreview(), lookup));
}

// Lists the display paths of the copies selected for removal in the current mode, for the
// confirmation message. They come in the order of the snapshot's groups and members, not in the
// order they were picked.
std::vector<std::string>
DuplicateReviewWorkspacePresenter::selectedNames(DuplicatesSlice& slice) const {
    std::vector<std::string> names;
    // Generic because the two modes pass different snapshots and selection maps. Walking the
    // groups and looking up their selections means that a selection whose group is gone from the
    // snapshot adds no name. A group of three copies with two selected paths adds two names.
    const auto collect = [&](const auto& groups, const auto& selections) {
        for (const auto& group : groups) {
            const auto selection = selections.find(group.id);
            if (selection == selections.end())
                continue;
            for (const auto& member : group.members)
                if (selection->second.selectedRemovalPaths.contains(member.path))
                    names.push_back(slice.duplicateReviewMemberDisplayPath(member.path));
        }
    };
    // Only the snapshot of the current mode is read. Without one, for either mode, the list stays
    // empty.
    if (mode_ == DuplicateReviewMode::exactFiles) {
        if (const DuplicateReviewProgressSnapshot* files =
                slice.duplicateReviewScanState().snapshot())
            collect(files->groups, slice.duplicateReviewSelectionsByGroupID());
    } else if (const auto folders = slice.duplicateFolderReviewScanState().snapshot()) {
        collect(folders->groups, slice.duplicateFolderReviewSelectionsByGroupID());
    }
    return names;
}

// Rebuilds the map of fixed texts that QML reads by name. The row count in the array type must
// match the table: more rows than declared do not compile, and fewer leave rows of null pointers
// that the loop would pass on to text.
void DuplicateReviewWorkspacePresenter::refreshTexts() {
    // Name, key, English default.
    static constexpr std::array<std::array<const char*, 3>, 49> entries{{
        {"title", "duplicate_review.title", "Duplicate Review"},
        {"subtitle", "duplicate_review.subtitle",
         "Find exact duplicate files locally with size checks and SHA-256 verification. Preview "
         "Removal checks selected copies before any Move to Trash."},
        {"modeLabel", "duplicate_review.mode.selector", "Review mode"},
        {"scanSettingsSummary", "duplicate_review.scan_settings.summary",
         "Scan configuration — ready to start or adjust settings."},
        {"scanSettings", "duplicate_review.show_scan_settings", "Scan settings"},
        {"scopeTitle", "duplicate_review.scope.section", "Scan scope"},
        {"scopeSubtitle", "duplicate_review.scope.section.summary",
         "Choose one local root for this exact-file scan."},
        {"volumePicker", "duplicate_review.external_volume.picker", "External volume"},
        {"refresh", "common.refresh", "Refresh"},
        {"volumesEmpty", "duplicate_review.external_volume.empty",
         "Attach a volume, then refresh this list."},
        {"folderNote", "duplicate_review.custom_folder.bookmark_note",
         "Folder access stays local and can be changed before each scan."},
        {"chooseFolder", "common.choose_folder", "Choose Folder"},
        {"optionsTitle", "duplicate_review.options.section", "Safe defaults"},
        {"optionsSubtitle", "duplicate_review.options.summary",
         "Narrow expensive hashing before verification starts."},
        {"minimumSize", "duplicate_review.options.minimum_size", "Minimum file size"},
        {"fileTypes", "duplicate_review.options.file_types", "Included file types"},
        {"packageHandling", "duplicate_review.options.package_handling", "Package handling"},
        {"excludedLocations", "duplicate_review.options.excluded_locations", "Excluded locations"},
        {"appContainers", "duplicate_review.excluded_locations.app_containers", "App containers"},
        {"cloudHandling", "duplicate_review.options.cloud_handling", "Cloud handling"},
        {"cloudWarning", "duplicate_review.cloud_handling.warning",
         "Reading cloud-only files can trigger provider downloads, consume bandwidth and use "
         "local storage."},
        {"cloudAcknowledge", "duplicate_review.cloud_handling.ack",
         "I understand the bandwidth and storage impact"},
        {"startScan", "duplicate_review.action.start", "Start Scan"},
        {"cancelScan", "duplicate_review.action.cancel", "Cancel"},
        {"progressTitle", "duplicate_review.progress.section", "Progress"},
        {"groupsTitle", "duplicate_review.groups.section", "Confirmed groups review"},
        {"groupsSubtitle", "duplicate_review.groups.summary",
         "A group appears only after same-size files pass full SHA-256 verification. Keep at "
         "least one copy in every group."},
        {"queueFilter", "duplicate_review.queue.filter.label", "Review queue"},
        {"selectionTitle", "duplicate_review.selection.section", "Selection for review"},
        {"selectionSubtitle", "duplicate_review.selection.summary",
         "Selected copies require Preview Removal, final confirmation and a fresh proof check "
         "before Move to Trash."},
        {"previewRemoval", "duplicate_review.apply.action.preview", "Preview Removal"},
        {"moveSelected", "duplicate_review.apply.action.move_selected", "Move selected to Trash"},
        {"confirmTitle", "duplicate_review.apply.confirm.title",
         "Move selected duplicates to Trash?"},
        {"cancel", "common.cancel", "Cancel"},
        {"moveToTrash", "duplicate_review.apply.action.move_to_trash", "Move to Trash"},
        {"presetTitle", "duplicate_review.preset.preview.title", "Apply preset preview?"},
        {"presetApply", "duplicate_review.preset.preview.apply", "Apply selection"},
        {"keep", "duplicate_review.member.keep", "Keep"},
        {"showInFiles", "duplicate_review.member.action.show_in_files", "Show in Files"},
        {"previewMember", "duplicate_review.member.quick_look", "Preview"},
        {"revealInDiskMap", "duplicate_review.member.reveal_disk_map", "Reveal in Disk Map"},
        {"selectCopy", "duplicate_review.member.select", "Select for Trash"},
        {"issuesTitle", "duplicate_review.issues.section", "Access and policy notes"},
        {"folderGroupsTitle", "duplicate_folder_review.groups.section",
         "Exact folder groups review"},
        {"folderGroupsSubtitle", "duplicate_folder_review.groups.summary",
         "A group appears only after matching folder shape, relative paths, file sizes and full "
         "SHA-256 file hashes. Keep at least one folder copy."},
        {"folderSelectionSubtitle", "duplicate_folder_review.selection.summary",
         "Selected folders require Preview Removal, final confirmation and exact tree "
         "revalidation before Move to Trash."},
        {"moveSelectedFolders", "duplicate_folder_review.apply.action.move_selected",
         "Move selected folders to Trash"},
        {"openInFiles", "duplicate_review.member.open_finder", "Show in Files"},
        {"selectFolder", "duplicate_folder_review.member.select", "Select folder for Trash"},
    }};
    // Filled as a local and moved into texts_ at the end, so the member changes in one step and
    // keeps no entry of an earlier run.
    QVariantMap texts;
    for (const auto& [name, key, english] : entries)
        texts.insert(QString::fromLatin1(name), text(key, english));
    // Runs after the loop because insert replaces the value of an existing key. In folder mode
    // this overwrites the exact-file wording from the table; before the loop, the table would win.
    if (mode_ == DuplicateReviewMode::exactFolders)
        texts.insert(QStringLiteral("scopeSubtitle"),
                     text("duplicate_folder_review.scope.section.summary",
                          "Choose one local root for this exact-folder scan."));
    texts_ = std::move(texts);
}

void DuplicateReviewWorkspacePresenter::refreshScope(LocalizationLookup& lookup) {
    DuplicatesSlice& slice = *duplicates();
    std::vector<DuplicateReviewLabel> chips;
    const Scope selected = slice.duplicateReviewScope();
    // The chips follow the order of the enum's case table and carry the raw value as id. Only the
    // selected scope gets the accent colour.
    for (const auto& [scope, raw] : RawEnumTraits<Scope>::cases)
        chips.push_back({std::string(raw),
                         title(scope, lookup),
                         summary(scope, lookup),
                         {},
                         scopeSymbol(scope),
                         scope == selected ? SystemColor::accent : SystemColor::secondaryLabel,
                         0});
    scopeChips_.setLabels(std::move(chips), colorScheme());
    scope_ = static_cast<int>(selected);

    std::vector<DuplicateReviewLabel> volumes;
    for (const DuplicateReviewExternalVolume& volume : slice.duplicateReviewExternalVolumes())
        volumes.push_back(choice(volume.path, volume.displayName));
    // Taken before the placeholder is added below. The other way round, "No external volumes"
    // would itself count as a volume.
    hasVolumes_ = !volumes.empty();
    // The picker is never left without an entry. The placeholder carries no path, and pickVolume
    // turns an empty path into no selection.
    if (volumes.empty())
        volumes.push_back(
            choice({}, lookup.localizedString("duplicate_review.external_volume.empty_option",
                                              "No external volumes")));
    volumes_.setLabels(std::move(volumes), colorScheme());
    selectedVolumePath_ = qmlText(slice.duplicateReviewSelectedExternalVolumePath().value_or(""));
    // Held back during a scan and while a refresh is already under way; refreshVolumes tests this
    // flag before it asks for another.
    refreshEnabled_ = !activeScanRunning_ && !slice.isDuplicateReviewRefreshingExternalVolumes();
    const std::optional<std::string>& folder = slice.duplicateReviewCustomFolderPath();
    hasCustomFolder_ = folder.has_value();
    customFolderText_ =
        folder ? qmlText(*folder)
               : text("duplicate_review.custom_folder.not_selected", "No custom folder selected");
}

// Rebuilds the option lists and the current choice in each. Sizes, package handling and cloud
// handling are published by index, the file type by its raw value, and the pick methods take them
// back in the same form.
void DuplicateReviewWorkspacePresenter::refreshOptions(LocalizationLookup& lookup) {
    DuplicatesSlice& slice = *duplicates();
    const DuplicateReviewOptions& options = slice.duplicateReviewOptions();
    // The choices are binary megabytes, named by their round figure rather than formatted.
    static constexpr std::array<std::int64_t, 3> sizeTitles{1, 10, 100};
    std::vector<DuplicateReviewLabel> sizes;
    // Reset first, so a minimum size that is none of the choices shows no selection instead of the
    // previous one. An option of 10'485'760 bytes gives index 1; one of 5'000'000 leaves -1.
    minimumSizeIndex_ = -1;
    for (std::size_t index = 0; index < minimumSizeChoices.size(); ++index) {
        sizes.push_back(choice(std::to_string(minimumSizeChoices[index]),
                               wholeMegabytesText(sizeTitles[index], lookup.interfaceLocale())));
        if (options.minimumFileSizeBytes == minimumSizeChoices[index])
            minimumSizeIndex_ = static_cast<int>(index);
    }
    minimumSizes_.setLabels(std::move(sizes), colorScheme());
    std::vector<DuplicateReviewLabel> presets;
    // The raw value serves as id here and as the published choice in fileType_, so the two can be
    // compared as text.
    for (const auto& [preset, raw] : RawEnumTraits<DuplicateReviewFileTypePreset>::cases)
        presets.push_back(choice(std::string(raw), title(preset, lookup)));
    fileTypes_.setLabels(std::move(presets), colorScheme());
    fileType_ = qmlText(std::string(rawValue(options.fileTypePreset)));
    packageHandlings_.setLabels(
        {choice(
             "excludePackages",
             lookup.localizedString("duplicate_review.package_handling.exclude", "Skip packages")),
         choice("scanInsidePackages",
                lookup.localizedString("duplicate_review.package_handling.scan_inside",
                                       "Scan inside packages"))},
        colorScheme());
    // The enum value is used directly as a list position, so the two entries above must stand in
    // the order of the enum.
    packageHandlingIndex_ = static_cast<int>(options.packageHandling);
    excludesAppContainers_ =
        options.excludedLocations.contains(DuplicateReviewExcludedLocation::appContainers);
    cloudHandlings_.setLabels(
        {choice("localMaterializedOnly",
                lookup.localizedString("duplicate_review.cloud_handling.local_materialized_only",
                                       "Local only")),
         choice("includeCloudOnlyWithWarning",
                lookup.localizedString("duplicate_review.cloud_handling.include_cloud_only",
                                       "Include cloud-only"))},
        colorScheme());
    cloudHandlingIndex_ = static_cast<int>(options.cloudHandling);
    // Index 1 is the entry that includes cloud-only files, which is the second in the list above.
    // Reordering that list means changing this test as well.
    cloudSummary_ =
        cloudHandlingIndex_ == 1
            ? text("duplicate_review.cloud_handling.include_cloud_only.summary",
                   "Cloud-only files may be downloaded by the provider while SHA-256 "
                   "verification reads them.")
            : text("duplicate_review.cloud_handling.local_materialized_only.summary",
                   "Cloud-only placeholders are skipped before hashing and are not downloaded.");
    cloudAcknowledged_ = slice.duplicateReviewCloudDownloadAcknowledged();
    // Comes after cloudAcknowledged_ is read, since the acknowledgement rule takes it as input.
    // startScan relies on this flag for both conditions and does not test them again.
    startEnabled_ = !activeScanRunning_ &&
                    !isStartBlockedByCloudAcknowledgement(mode_, options, cloudAcknowledged_);
}

// Compares with the scope stored by the last refresh, so the panel changes together with the other
// outputs.
bool DuplicateReviewWorkspacePresenter::showsExternalVolumePanel() const {
    return scope_ == static_cast<int>(Scope::externalVolume);
}

bool DuplicateReviewWorkspacePresenter::showsCustomFolderRow() const {
    return scope_ == static_cast<int>(Scope::customFolder);
}

void DuplicateReviewWorkspacePresenter::appear() {
    if (!hasInputs())
        return;
    // The workspace is prepared before the scan states are read, so disclosure_ judges the screen
    // by the states as they stand afterwards.
    duplicates()->prepareDuplicateReviewWorkspace();
    if (disclosure_.screenAppeared(scanStates(), duplicates()->duplicateReviewMode()))
        Q_EMIT outputsChanged();
}

void DuplicateReviewWorkspacePresenter::showScanSettings() {
    // The call on disclosure_ stands last because it can change state: with no inputs or during a
    // scan it is not made, and the setup stays as it is.
    if (hasInputs() && !activeScanRunning_ && disclosure_.showScanSettings())
        Q_EMIT outputsChanged();
}

void DuplicateReviewWorkspacePresenter::selectMode(int mode) {
    // The number comes from QML and is cast to the enum below, so anything but 0 and 1 is dropped
    // here, as is a click while the selector is disabled.
    if (!hasInputs() || !modeSelectorEnabled_ || mode < 0 || mode > 1)
        return;
    const auto chosen = static_cast<DuplicateReviewMode>(mode);
    duplicates()->setDuplicateReviewMode(chosen);
    // Passes the chosen mode itself, so the result does not depend on whether mode_ has been
    // refreshed after the setter.
    if (disclosure_.modeSelected(scanStates(), chosen))
        Q_EMIT outputsChanged();
}

void DuplicateReviewWorkspacePresenter::selectScope(int scope) {
    // The upper bound is the number of enum cases, and the cast below takes the number as the enum
    // value. This works as long as the scopes are numbered from zero without gaps.
    if (!hasInputs() || activeScanRunning_ || scope < 0 ||
        scope >= static_cast<int>(RawEnumTraits<Scope>::cases.size()))
        return;
    const auto chosen = static_cast<Scope>(scope);
    if (duplicates()->duplicateReviewScope() != chosen)
        duplicates()->setDuplicateReviewScope(chosen);
    // Stands outside the comparison above, so choosing the external volume scope again does not
    // set it a second time but still asks for a new list of volumes.
    if (chosen == Scope::externalVolume)
        duplicates()->refreshDuplicateReviewExternalVolumes();
}

void DuplicateReviewWorkspacePresenter::refreshVolumes() {
    if (hasInputs() && refreshEnabled_)
        duplicates()->refreshDuplicateReviewExternalVolumes();
}

void DuplicateReviewWorkspacePresenter::pickVolume(const QString& path) {
    if (!hasInputs() || activeScanRunning_)
        return;
    // Clearing the choice is passed on as no value, not as an empty path.
    duplicates()->setDuplicateReviewSelectedExternalVolumePath(
        path.isEmpty() ? std::nullopt : std::optional(path.toStdString()));
}

void DuplicateReviewWorkspacePresenter::chooseCustomFolder() {
    if (hasInputs() && !activeScanRunning_)
        duplicates()->chooseDuplicateReviewCustomFolder();
}

// The common way to change an option: copies the current options, lets the callback edit the copy
// and hands the whole back through the setter. Fields the callback leaves alone keep their values.
// It also holds the check against edits during a scan, so the pick methods only check their own
// argument.
void DuplicateReviewWorkspacePresenter::writeOptions(
    const std::function<void(DuplicateReviewOptions&)>& change) {
    if (!hasInputs() || activeScanRunning_)
        return;
    DuplicateReviewOptions options = duplicates()->duplicateReviewOptions();
    change(options);
    duplicates()->setDuplicateReviewOptions(options);
}

void DuplicateReviewWorkspacePresenter::pickMinimumSize(int index) {
    // Accepts 0 to 2; an index of -1, which refreshOptions uses for no match, writes nothing.
    if (index >= 0 && index < static_cast<int>(minimumSizeChoices.size()))
        writeOptions([index](DuplicateReviewOptions& options) {
            options.minimumFileSizeBytes = minimumSizeChoices[static_cast<std::size_t>(index)];
        });
}

void DuplicateReviewWorkspacePresenter::pickFileType(const QString& preset) {
    // Text that is no raw value of the enum yields no preset, and the options stay as they are.
    if (const auto chosen = fromRawValue<DuplicateReviewFileTypePreset>(preset.toStdString()))
        writeOptions(
            [chosen](DuplicateReviewOptions& options) { options.fileTypePreset = *chosen; });
}

void DuplicateReviewWorkspacePresenter::pickPackageHandling(int index) {
    // Checked before the cast, so a number outside the two list entries never reaches the options.
    if (index == 0 || index == 1)
        writeOptions([index](DuplicateReviewOptions& options) {
            options.packageHandling = static_cast<DuplicateReviewPackageHandling>(index);
        });
}

void DuplicateReviewWorkspacePresenter::setExcludesAppContainers(bool excluded) {
    // Touches only the app container entry; other excluded locations in the set are kept. Setting
    // the same state twice leaves the set unchanged.
    writeOptions([excluded](DuplicateReviewOptions& options) {
        if (excluded)
            options.excludedLocations.insert(DuplicateReviewExcludedLocation::appContainers);
        else
            options.excludedLocations.erase(DuplicateReviewExcludedLocation::appContainers);
    });
}

// Including cloud-only files can disable Start Scan until the acknowledgement is given, because
// refreshOptions works out startEnabled_ from both.
void DuplicateReviewWorkspacePresenter::pickCloudHandling(int index) {
    if (index == 0 || index == 1)
        writeOptions([index](DuplicateReviewOptions& options) {
            options.cloudHandling = static_cast<DuplicateReviewCloudHandling>(index);
        });
}

void DuplicateReviewWorkspacePresenter::setCloudAcknowledged(bool acknowledged) {
    if (hasInputs() && !activeScanRunning_)
        duplicates()->setDuplicateReviewCloudDownloadAcknowledged(acknowledged);
}

void DuplicateReviewWorkspacePresenter::startScan() {
    // Tested here as well as shown on the button, so a call from QML while a scan runs or the
    // cloud acknowledgement is missing starts nothing.
    if (!hasInputs() || !startEnabled_)
        return;
    if (mode_ == DuplicateReviewMode::exactFiles)
        duplicates()->startDuplicateReviewScan();
    else
        duplicates()->startDuplicateFolderReviewScan();
}

// Cancels the scan of the current mode only and passes the request on without checking that one is
// running.
void DuplicateReviewWorkspacePresenter::cancelScan() {
    if (!hasInputs())
        return;
    if (mode_ == DuplicateReviewMode::exactFiles)
        duplicates()->cancelDuplicateReviewScan();
    else
        duplicates()->cancelDuplicateFolderReviewScan();
}

void DuplicateReviewWorkspacePresenter::confirmMoveToTrash() {
    if (!hasInputs())
        return;
    // The mode is asked of the slice at the moment of confirmation and decides whether files or
    // folders are moved.
    if (duplicates()->duplicateReviewMode() == DuplicateReviewMode::exactFiles)
        duplicates()->moveSelectedDuplicatesToTrash();
    else
        duplicates()->moveSelectedDuplicateFoldersToTrash();
}

void DuplicateReviewWorkspacePresenter::applyPresetPreview() {
    if (hasInputs())
        duplicates()->confirmDuplicateReviewPresetPreview();
}

void DuplicateReviewWorkspacePresenter::dismissPresetPreview() {
    // Cancels only while a preview exists, so a dialog that closes after its preview is gone makes
    // no further call.
    if (hasInputs() && duplicates()->duplicateReviewPresetPreview())
        duplicates()->cancelDuplicateReviewPresetPreview();
}

} // namespace kelvane
