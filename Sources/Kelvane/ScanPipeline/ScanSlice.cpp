#include "Kelvane/ScanPipeline/ScanSlice.h"

#include "Kelvane/App/DiskMapTreeNavigation.h"
#include "Kelvane/App/LocalizationLookup.h"
#include "Kelvane/App/StopAndWait.h"
#include "Platform/FolderPicker.h"
#include "Support/Paths.h"
#include "Support/Settings.h"
#include "Support/Unicode.h"

namespace kelvane {

ScanSlice::ScanSlice(const std::string& homePath, Settings& settings,
                     LocalizationLookup& localization, std::shared_ptr<FolderPicker> folderPicker,
                     std::function<Date()> clock, QObject* parent)
    : QObject(parent), scanRoot_(QString::fromStdString(homePath)), settings_(settings),
      localization_(localization), folderPicker_(std::move(folderPicker)),
      clock_(std::move(clock)) {}

ScanSlice::~ScanSlice() {
    stopTasks();
}

std::optional<DiskMapNode> ScanSlice::diskMapNode(const std::vector<int>& indexPath) const {
    return kelvane::diskMapNode(diskMapRootNode_, indexPath);
}

void ScanSlice::setScanPostProcessingMessage(const QString& message) {
    const bool changed = message != scanPostProcessingMessage_;
    if (changed) {
        scanPostProcessingMessage_ = message;
        Q_EMIT scanPostProcessingMessageChanged();
    }
    if (message.isEmpty())
        setScanPostProcessingStartedAt(std::nullopt);
    else if (changed || !scanPostProcessingStartedAt_)
        setScanPostProcessingStartedAt(clock_());
}

bool ScanSlice::chooseCustomScanFolder(const QString& initialPath) {
    FolderPickerRequest request{
        localization_.localizedString("common.folder_picker.choose_folder_to_scan",
                                      "Choose Folder to Scan"),
        localization_.localizedString("common.folder_picker.select_folder_to_analyze",
                                      "Select any folder you want to analyze."),
        std::nullopt};
    if (!initialPath.isEmpty())
        request.startFolder = folderPickerStartFolder(initialPath.toStdString());
    const std::optional<std::string> chosen = folderPicker_->chooseFolder(request);
    if (!chosen || chosen->empty())
        return false;
    setHomeCustomScanPath(QString::fromStdString(standardizedFilePath(*chosen)));
    persistHomeCustomScanPath();
    return true;
}

void ScanSlice::persistHomeCustomScanPath() {
    const std::string key(homeCustomScanPathDefaultsKey);
    if (homeCustomScanPath_ && !homeCustomScanPath_->isEmpty())
        settings_.setString(key, homeCustomScanPath_->toStdString());
    else
        settings_.remove(key);
}

void ScanSlice::cancelScan() {
    // The tasks return on their own once cancelled; the task pool is joined before the
    // application ends, so the handles can go at once.
    for (std::optional<TaskHandle<>>* task :
         {&scanTask_, &scanPostProcessingTask_, &restoredDiskMapLoadTask_}) {
        if (*task)
            (*task)->cancel();
        task->reset();
    }
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
    setActiveScanRunID(std::nullopt);
    if (liveScanRuntime_)
        setScanState({ScanState::Cancelled{
            {liveScanRuntime_->rootPath, liveScanRuntime_->scannedItemsCount,
             liveScanRuntime_->estimatedItemsCount, liveScanRuntime_->discoveredBytes}}});
    else
        setScanState({});
}

std::string ScanSlice::postProcessingStatusDetail(std::string_view detail) const {
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(detail);
    if (!isScanPostProcessing_)
        return std::string(trimmed);
    const std::string note = localization_.localizedString(
        "active_operation.disk_post_processing.non_blocking", "You can keep working.");
    std::string joined;
    for (const std::string_view part : {unicode::trimmedWhitespaceAndNewlines(note), trimmed}) {
        if (part.empty())
            continue;
        if (!joined.empty())
            joined += ' ';
        joined += part;
    }
    return joined;
}

void ScanSlice::stopTasks() {
    stopAndWait(scanTask_);
    stopAndWait(scanPostProcessingTask_);
    stopAndWait(restoredDiskMapLoadTask_);
}

} // namespace kelvane
