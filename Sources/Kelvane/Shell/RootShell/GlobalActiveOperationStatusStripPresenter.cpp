/*
 * Reduces the list of running operations to one summary, from which the strip's visibility, texts,
 * badge and Stop button are all read. A change in the followed model, or a new model, runs
 * readStatuses, which rebuilds the summary and then signals. Colours and fonts come from the
 * design system, and stop() only emits a request carrying the stored id.
 */
#include "Kelvane/Shell/RootShell/GlobalActiveOperationStatusStripPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <ranges>

namespace kelvane {

ActiveOperationStripSummary
summarizeActiveOperations(const std::vector<ActiveOperationStatus>& statuses) {
    ActiveOperationStripSummary summary;
    if (statuses.empty())
        return summary;
    // The shown and the cancellable operation are chosen independently. With A, B and C running
    // and only B cancellable, the strip shows A, Stop targets B, and furtherCount is 3 - 1 = 2.
    summary.shown = statuses.front();
    const auto cancellable = std::ranges::find_if(
        statuses, [](const ActiveOperationStatus& status) { return status.isCancellable; });
    if (cancellable != statuses.end())
        summary.cancellableID = cancellable->id;
    summary.furtherCount = static_cast<std::int64_t>(statuses.size()) - 1;
    return summary;
}

double activeOperationStripWidth(double offeredWidth) {
    // An offer of 700 gives 520, 300 stays 300, and a negative offer gives 0.
    return std::clamp(offeredWidth, 0.0, GlobalActiveOperationStatusStripPresenter::maximumWidth);
}

GlobalActiveOperationStatusStripPresenter::GlobalActiveOperationStatusStripPresenter(
    QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&GlobalActiveOperationStatusStripPresenter::outputsChanged,
                 &GlobalActiveOperationStatusStripPresenter::localizationChanged,
                 &GlobalActiveOperationStatusStripPresenter::offeredWidthChanged);
}

void GlobalActiveOperationStatusStripPresenter::statusesDidSet(
    ActiveOperationStatusListModel* statuses) {
    // The previous model is let go first, otherwise its changes would go on triggering reads after
    // the switch.
    modelConnections_.disconnectAll();
    if (statuses != nullptr) {
        const auto read = [this] { readStatuses(); };
        modelConnections_.followModel(statuses, this, read);
    }
    // Runs for a null model too, which resets the summary and so hides the strip.
    readStatuses();
}

void GlobalActiveOperationStatusStripPresenter::readStatuses() {
    summary_ = statuses() != nullptr ? summarizeActiveOperations(statuses()->statuses())
                                     : ActiveOperationStripSummary{};
    // The summary is replaced before the signal, so whoever reacts to it reads the new values.
    Q_EMIT changed();
}

QString GlobalActiveOperationStatusStripPresenter::title() const {
    return summary_.shown ? QString::fromStdString(summary_.shown->title) : QString();
}

QString GlobalActiveOperationStatusStripPresenter::detail() const {
    return summary_.shown ? QString::fromStdString(summary_.shown->detail) : QString();
}

QString GlobalActiveOperationStatusStripPresenter::badgeText() const {
    if (localization() == nullptr || !showsBadge())
        return {};
    // With three operations furtherCount is 2 and the English format gives "+2".
    LocalizationLookup& lookup = localization()->lookup();
    // The key is its own format: a table may still give another.
    return QString::fromStdString(formatString(lookup.localizedString("+%lld", "+%lld"),
                                               lookup.interfaceLocale(), summary_.furtherCount));
}

QString GlobalActiveOperationStatusStripPresenter::stopTitle() const {
    return localizedText(localization(), "active_operation.stop", "Stop");
}

QColor GlobalActiveOperationStatusStripPresenter::backgroundColor() const {
    // The desktop has no translucent material: the control background, slightly see-through.
    return withOpacity(systemColor(SystemColor::controlBackground, colorScheme()), 0.92);
}

QColor GlobalActiveOperationStatusStripPresenter::strokeColor() const {
    return withOpacity(secondaryTextColor(), 0.18);
}

QColor GlobalActiveOperationStatusStripPresenter::badgeFillColor() const {
    return withOpacity(secondaryTextColor(), 0.12);
}

QColor GlobalActiveOperationStatusStripPresenter::secondaryTextColor() const {
    return systemColor(SystemColor::secondaryLabel, colorScheme());
}

QColor GlobalActiveOperationStatusStripPresenter::shadowColor() {
    return withOpacity(QColor(0, 0, 0), 0.12);
}

QFont GlobalActiveOperationStatusStripPresenter::titleFont() {
    return textStyleFont(TextStyle::caption, QFont::DemiBold);
}

QFont GlobalActiveOperationStatusStripPresenter::detailFont() {
    return textStyleFont(TextStyle::caption2);
}

QFont GlobalActiveOperationStatusStripPresenter::badgeFont() {
    return textStyleFont(TextStyle::caption2, QFont::DemiBold);
}

void GlobalActiveOperationStatusStripPresenter::stop() {
    // The id is optional, so a press that arrives after the last cancellable operation has gone
    // emits nothing.
    if (summary_.cancellableID)
        Q_EMIT cancel(QString::fromStdString(*summary_.cancellableID));
}

} // namespace kelvane
