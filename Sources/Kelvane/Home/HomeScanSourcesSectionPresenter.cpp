/*
 * Builds the scan source cards and the texts, badges and button states around them, reading
 * everything through the Home presenter. Setting that presenter, or its outputsChanged signal,
 * leads to refresh(), which rebuilds the rows and then announces the outputs. The getters compute
 * their values on each call and return empty, false or otherwise neutral values while the Home
 * presenter is missing.
 */
#include "Kelvane/Home/HomeScanSourcesSectionPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/ScanPipeline/CustomScanPathState.h"
#include "Kelvane/ScanPipeline/HomeLauncherScanSources.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kelvane {

namespace {

using Source = HomeLauncherScanSource;

// The order of the cards without a developer signal. Both arrays must hold the same four sources,
// or a card would appear or vanish with the signal instead of just moving.
constexpr std::array<Source, 4> usualOrder{Source::home, Source::developer, Source::system,
                                           Source::custom};
constexpr std::array<Source, 4> developerFirstOrder{Source::developer, Source::home, Source::system,
                                                    Source::custom};

} // namespace

// A change of scheme only re-announces the outputs and does not rebuild the rows: the badge
// colours depend on dark_, while nothing in refreshRows() reads it.
HomeScanSourcesSectionPresenter::HomeScanSourcesSectionPresenter(QObject* parent)
    : QObject(parent), rows_(this) {
    connect(this, &HomeScanSourcesSectionPresenter::darkChanged, this,
            &HomeScanSourcesSectionPresenter::outputsChanged);
}

void HomeScanSourcesSectionPresenter::homeDidSet(HomeDashboardPresenter* home) {
    // Ends the link to the previous presenter before a new one is made; on the first call the
    // handle is empty and this does nothing.
    disconnect(homeConnection_);
    if (home != nullptr)
        homeConnection_ = connect(home, &HomeDashboardPresenter::outputsChanged, this,
                                  &HomeScanSourcesSectionPresenter::refresh);
    refresh();
}

void HomeScanSourcesSectionPresenter::refresh() {
    // Comes before the signal so that a listener reading the rows and the texts together finds
    // both up to date.
    refreshRows();
    Q_EMIT outputsChanged();
}

// The localizer is borrowed from the Home presenter. A non-null result therefore proves that home_
// is set, and callers use home_ after testing only this.
LocalizationLookup* HomeScanSourcesSectionPresenter::lookup() const {
    if (home_ == nullptr || home_->localization() == nullptr)
        return nullptr;
    return &home_->localization()->lookup();
}

QString HomeScanSourcesSectionPresenter::text(std::string_view key,
                                              std::string_view english) const {
    LocalizationLookup* texts = lookup();
    return texts == nullptr ? QString() : qText(texts->localizedString(key, english));
}

// No value means that no path is stored or that the slice is missing; a stored path is passed on
// as it is, unchecked.
std::optional<std::string> HomeScanSourcesSectionPresenter::customPath() const {
    if (home_ == nullptr || home_->scan() == nullptr)
        return std::nullopt;
    const std::optional<QString>& stored = home_->scan()->homeCustomScanPath();
    return stored ? std::optional(stored->toStdString()) : std::nullopt;
}

bool HomeScanSourcesSectionPresenter::hasDeveloperSignal() const {
    if (home_ == nullptr || home_->scan() == nullptr)
        return false;
    const ScanSlice* scan = home_->scan();
    // Chosen by the same function as the result on the returning Home screen, so both judge by the
    // same session.
    const ScanSession* shown = displayedScanSession(scan->scanState(), scan->latestSession());
    // Developer profiles are not detected on this platform yet: the displayed root decides.
    return kelvane::hasDeveloperSignal(false,
                                       shown == nullptr ? std::nullopt : std::optional(*shown));
}

void HomeScanSourcesSectionPresenter::refreshRows() {
    LocalizationLookup* texts = lookup();
    // The lookup is tested first because it guarantees home_ for the second test. Without either,
    // the rows are emptied.
    if (texts == nullptr || home_->scan() == nullptr) {
        rows_.setCards({});
        return;
    }
    const std::string realHome = home_->scan()->homePath();
    const Source selected = home_->selectedScanSource();
    // Read once, so the order of the cards and the "Focused" badge cannot disagree.
    const bool developerSignal = hasDeveloperSignal();
    std::vector<OverviewSourceCard> cards;
    for (const Source source : developerSignal ? developerFirstOrder : usualOrder) {
        // Home is always "Recommended", and developer is "Focused" only with the signal. With it
        // the cards run developer (Focused), home (Recommended), system, custom; without it home
        // leads and developer has no badge. System and custom never get one.
        QString badge;
        if (source == Source::home)
            badge = text("home.scan_sources.recommended_badge", "Recommended");
        else if (source == Source::developer && developerSignal)
            badge = text("home.scan_sources.focused_badge", "Focused");
        cards.push_back({
            .source = qText(std::string(rawValue(source))),
            .title = qText(scanSourceTitle(source, *texts)),
            .subtitle = qText(scanSourceSubtitle(source, *texts)),
            .pathHint = qText(scanSourcePathHint(source, realHome, *texts)),
            .systemImage = qText(std::string(scanSourceSystemImage(source))),
            .tint = scanSourceTint(source),
            .isSelected = source == selected,
            .badge = badge,
            .emphasis = QStringLiteral("secondary"),
        });
    }
    rows_.setCards(std::move(cards));
}

QString HomeScanSourcesSectionPresenter::title() const {
    return text("home.scan_sources.title", "Scan Sources");
}

QString HomeScanSourcesSectionPresenter::message() const {
    return text("home.scan_sources.message.developer_context",
                "Choose where the next fresh scan should start. Home Folder stays available, and "
                "Developer Folder is highlighted when this computer shows developer-heavy signal.");
}

// A fixed text that does not depend on the selected source.
QString HomeScanSourcesSectionPresenter::defaultBadge() const {
    return text("home.scan_sources.default_badge", "Default: Home Folder");
}

// Whether a badge is due is decided from the selected source and the state of the custom path; an
// empty string means there is none.
QString HomeScanSourcesSectionPresenter::customPathBadge() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    const std::optional<std::string> badge =
        kelvane::customPathBadge(home_->selectedScanSourceRawValue().toStdString(),
                                 customScanPathState(customPath()), *texts);
    return badge ? qText(*badge) : QString();
}

QColor HomeScanSourcesSectionPresenter::customPathBadgeFillColor() const {
    // Starts from the text colour, so fill and text share one hue and differ only in opacity: 0.24
    // on dark, 0.15 on light.
    QColor fill = customPathBadgeTextColor();
    fill.setAlphaF(dark_ ? 0.24f : 0.15f);
    return fill;
}

QColor HomeScanSourcesSectionPresenter::customPathBadgeTextColor() const {
    return systemColor(SystemColor::orange, colorSchemeFor(dark_));
}

bool HomeScanSourcesSectionPresenter::isCustomSourceSelected() const {
    return home_ != nullptr && home_->selectedScanSource() == Source::custom;
}

QString HomeScanSourcesSectionPresenter::primaryButtonTitle() const {
    LocalizationLookup* texts = lookup();
    if (texts == nullptr)
        return {};
    // A running scan takes precedence, so the selected source is named only when a scan can be
    // started. The source title replaces %@: a title of "X" gives "Start X Scan".
    if (home_->isScanning())
        return text("home.scan_button.scanning", "Scanning…");
    return qText(formatString(
        texts->localizedString("home.scan_button.start_selected", "Start %@ Scan"),
        texts->interfaceLocale(), scanSourceTitle(home_->selectedScanSource(), *texts)));
}

bool HomeScanSourcesSectionPresenter::isPrimaryButtonEnabled() const {
    return home_ != nullptr && !home_->isScanning();
}

// With a Home presenter this is the opposite of isPrimaryButtonEnabled(); without one both are
// false.
bool HomeScanSourcesSectionPresenter::showsCancel() const {
    return home_ != nullptr && home_->isScanning();
}

QString HomeScanSourcesSectionPresenter::cancelTitle() const {
    return text("home.scan_button.cancel_scan", "Cancel Scan");
}

QString HomeScanSourcesSectionPresenter::chooseCustomFolderTitle() const {
    return text("home.custom_path.choose_custom_button", "Choose Custom Folder");
}

QString HomeScanSourcesSectionPresenter::openDiskAnalysisTitle() const {
    return text("home.open_storage_cleanup_button", "Open Disk Analysis");
}

int HomeScanSourcesSectionPresenter::columnCount(qreal width) const {
    // A layout may ask before it has a real width. Zero, negative, NaN and infinite widths give
    // one column; converting a non-finite value to int below would be undefined.
    if (!std::isfinite(width) || width <= 0)
        return 1;
    // n columns need n minimum widths and n - 1 gaps; adding one gap to the width makes that a
    // plain division. With a minimum of 200 and a gap of 12, a width of 624 gives 636 / 212 = 3,
    // and 623 gives 2.
    const auto fitting = static_cast<int>(
        std::floor((width + gridSpacing()) / (minimumColumnWidth() + gridSpacing())));
    // A width below one column rounds down to 0, and a grid needs at least one.
    return std::max(1, fitting);
}

} // namespace kelvane
