#include "Kelvane/Cleanup/CleanupSlice.h"

#include "Analytics/AnalyticsService.h"
#include "Kelvane/App/ByteTotals.h"
#include "Kelvane/App/Localization.h"
#include "Kelvane/App/LocalizationLookup.h"
#include "Kelvane/ScanPipeline/DiskMapExpansion.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace kelvane {
namespace {

constexpr std::string_view selectionSourceTag = "selection";

} // namespace

CleanupSlice::CleanupSlice(LocalizationLookup& localization, AnalyticsTracker track,
                           QObject* parent)
    : QObject(parent), cleanupStatusMessage_(QString::fromStdString(localization.localizedString(
                           "collector.status.empty", "Collector is empty."))),
      localization_(localization), track_(std::move(track)) {
    connect(&collectorNodes_, &FileNodeListModel::rowsInserted, this,
            &CleanupSlice::updateCollectorTotalBytes);
    connect(&collectorNodes_, &FileNodeListModel::rowsRemoved, this,
            &CleanupSlice::updateCollectorTotalBytes);
    connect(&collectorNodes_, &FileNodeListModel::dataChanged, this,
            &CleanupSlice::updateCollectorTotalBytes);
}

void CleanupSlice::updateCollectorTotalBytes() {
    const qint64 total = nonNegativeByteTotal(collectorNodes_.nodes(), &FileNode::sizeInBytes);
    if (total == collectorTotalBytes_)
        return;
    collectorTotalBytes_ = total;
    Q_EMIT collectorTotalBytesChanged();
}

qint64 CleanupSlice::addNodesToCollector(const std::vector<FileNode>& nodes,
                                         const QString& sourceTag) {
    std::vector<FileNode> candidates = uniqueNodesByPath(nodes);
    std::erase_if(candidates, [](const FileNode& node) { return node.path.empty(); });
    if (candidates.empty()) {
        setCleanupStatusMessage(collectorStatusText());
        return 0;
    }
    std::unordered_set<std::string_view> collectedPaths;
    for (const FileNode& node : collectorNodes_.nodes())
        collectedPaths.insert(node.path);
    std::vector<FileNode> added;
    for (FileNode& candidate : candidates)
        if (!collectedPaths.contains(candidate.path))
            added.push_back(std::move(candidate));
    if (added.empty()) {
        setCleanupStatusMessage(localizedText("collector.status.already_contains_selected",
                                              "Collector already contains selected item(s)."));
        return 0;
    }
    const auto addedCount = static_cast<std::int64_t>(added.size());
    const auto skipped = static_cast<std::int64_t>(candidates.size()) - addedCount;
    std::vector<FileNode> next = collectorNodes_.nodes();
    next.insert(next.end(), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
    collectorNodes_.setNodes(std::move(next));
    trackCollectorUpdated("add", sourceTag);

    const InterfaceLocale locale = localization_.interfaceLocale();
    const std::string tag = sourceTag.toStdString();
    if (skipped < 1)
        setCleanupStatusMessage(QString::fromStdString(formatString(
            localization_.localizedString("collector.status.added", "Added %@ item(s) from %@."),
            locale, groupedIntegerText(addedCount, locale), tag)));
    else
        setCleanupStatusMessage(QString::fromStdString(formatString(
            localization_.localizedString("collector.status.added_with_duplicates",
                                          "Added %@ item(s) from %@. Skipped %@ duplicate(s)."),
            locale, groupedIntegerText(addedCount, locale), tag,
            groupedIntegerText(skipped, locale))));
    return addedCount;
}

void CleanupSlice::toggleCollector(const FileNode& node) {
    const std::vector<FileNode>& collected = collectorNodes_.nodes();
    const auto found = std::find_if(collected.begin(), collected.end(),
                                    [&](const FileNode& item) { return item.path == node.path; });
    if (found == collected.end()) {
        addNodesToCollector({node}, QString::fromUtf8(selectionSourceTag));
        return;
    }
    std::vector<FileNode> remaining = collected;
    remaining.erase(remaining.begin() + (found - collected.begin()));
    collectorNodes_.setNodes(std::move(remaining));
    trackCollectorUpdated("remove", QString::fromUtf8(selectionSourceTag));
    setCleanupStatusMessage(collectorStatusText());
}

void CleanupSlice::removeFromCollector(const QString& path) {
    const std::string removedPath = path.toStdString();
    std::vector<FileNode> remaining = collectorNodes_.nodes();
    const auto removed =
        std::erase_if(remaining, [&](const FileNode& node) { return node.path == removedPath; });
    if (removed > 0) {
        collectorNodes_.setNodes(std::move(remaining));
        trackCollectorUpdated("remove", QString::fromUtf8(selectionSourceTag));
    }
    setCleanupStatusMessage(collectorStatusText());
}

void CleanupSlice::clearCollector() {
    const bool hadItems = !collectorNodes_.nodes().empty();
    collectorNodes_.setNodes({});
    if (hadItems)
        trackCollectorUpdated("clear", QString::fromUtf8(selectionSourceTag));
    setCleanupStatusMessage(localizedText("collector.status.empty", "Collector is empty."));
}

void CleanupSlice::trackCollectorUpdated(std::string_view action, const QString& sourceTag) {
    if (!track_)
        return;
    const auto count = static_cast<std::int64_t>(collectorNodes_.nodes().size());
    track_(AnalyticsEvent::collectorUpdated,
           {{AnalyticsPropertyKey::surface, collectorAnalyticsSource(sourceTag.toStdString())},
            {AnalyticsPropertyKey::action, std::string(action)},
            {AnalyticsPropertyKey::targetCountBucket, AnalyticsService::countBucket(count)},
            {AnalyticsPropertyKey::reclaimBytesBucket,
             AnalyticsService::bytesBucket(collectorTotalBytes_)}});
}

QString CleanupSlice::collectorStatusText() {
    const std::vector<FileNode>& collected = collectorNodes_.nodes();
    if (collected.empty())
        return localizedText("collector.status.empty", "Collector is empty.");
    const InterfaceLocale locale = localization_.interfaceLocale();
    return QString::fromStdString(formatString(
        localization_.localizedString("collector.status.has_items", "Collector has %@ item(s)."),
        locale, groupedIntegerText(static_cast<std::int64_t>(collected.size()), locale)));
}

QString CleanupSlice::localizedText(std::string_view key, std::string_view english) {
    return QString::fromStdString(localization_.localizedString(key, english));
}

} // namespace kelvane
