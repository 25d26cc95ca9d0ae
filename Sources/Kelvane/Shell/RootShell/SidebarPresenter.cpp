/*
 * Computes the navigation column's geometry, header texts, brand mark and colours from a few
 * inputs, and keeps track of the hovered row. Pointer events enter through updateHover(), which
 * stores the new state; its change signal, like those of the other inputs, is relayed to
 * outputsChanged, and QML then reads the getters again.
 */
#include "Kelvane/Shell/RootShell/SidebarPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Shell/RootShell/SidebarDestinations.h"
#include "Kelvane/Shell/RootShell/SidebarRowStyle.h"
#include "Support/RawEnum.h"

#include <QImageReader>
#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

// headerSpacing() subtracts these sizes from the collapsed width, so its result fits only while
// the view draws the mark and toggle at the same sizes.
constexpr qreal brandMarkSize = 20;
constexpr qreal toggleSize = 28;
constexpr qreal expandedHeaderSpacing = 10;

bool isDark(ColorScheme scheme) {
    return scheme == ColorScheme::dark;
}

} // namespace

SidebarPresenter::SidebarPresenter(QObject* parent) : ComponentPresenter(parent) {
    relayChanges(&SidebarPresenter::outputsChanged, &SidebarPresenter::localizationChanged,
                 &SidebarPresenter::collapsedChanged, &SidebarPresenter::chromeTopInsetChanged,
                 &SidebarPresenter::reduceMotionChanged, &SidebarPresenter::appIconPathChanged,
                 &SidebarPresenter::hoveredDestinationChanged);
}

void SidebarPresenter::updateHover(SidebarDestination destination, bool inside) {
    // The next state depends on the current one as well as on the event, so a leave is judged
    // together with the row now hovered.
    setHoveredDestination(hoveredDestinationAfter(hoveredDestination(), destination, inside));
}

QStringList SidebarPresenter::destinationNames() const {
    QStringList names;
    for (const SidebarDestination destination : allSidebarDestinations)
        names.append(QString::fromStdString(std::string(rawValue(destination))));
    return names;
}

QString SidebarPresenter::hoveredDestinationName() const {
    if (!hoveredDestination())
        return {};
    return QString::fromStdString(std::string(rawValue(*hoveredDestination())));
}

qreal SidebarPresenter::columnTopPadding() const {
    const qreal padding = chromeTopInset() - 28;
    // An inset of 40 leaves 12, and 0 gives -28, which becomes 0. NaN needs its own test because
    // `padding < 0` is false for it and it would reach the layout.
    return std::isnan(padding) || padding < 0 ? 0 : padding;
}

QColor SidebarPresenter::columnBackgroundColor() const {
    return isDark(colorScheme()) ? QColor::fromRgbF(0.11F, 0.12F, 0.14F)
                                 : QColor::fromRgbF(0.96F, 0.97F, 0.98F);
}

qreal SidebarPresenter::headerSpacing() const {
    if (!collapsed())
        return expandedHeaderSpacing;
    // Collapsed, 80 - 2 * 14 - 20 - 28 leaves 4, so each gap is 2. The clamp keeps the gap from
    // going negative if the parts outgrow the column, and from exceeding the expanded spacing.
    const qreal room = collapsedWidth - 2 * headerHorizontalPadding() - brandMarkSize - toggleSize;
    // Two gaps: mark to spacer and spacer to toggle.
    return std::clamp(room / 2, qreal{0}, expandedHeaderSpacing);
}

bool SidebarPresenter::showsAppIcon() const {
    // The image is probed on each read, so a file that appears or vanishes later is noticed at the
    // next read, not when it happens.
    return !appIconPath().isEmpty() && QImageReader(appIconPath()).canRead();
}

QUrl SidebarPresenter::appIconSource() const {
    // Uses the same test as showsAppIcon(), so an unreadable image yields no URL.
    if (!showsAppIcon())
        return {};
    // Qt's resource paths start with a colon, and QML needs them as qrc URLs: ":/icon.png" becomes
    // "qrc:/icon.png". fromLocalFile() would make a file URL of it instead.
    if (appIconPath().startsWith(QLatin1Char(':')))
        return QUrl(QStringLiteral("qrc") + appIconPath());
    return QUrl::fromLocalFile(appIconPath());
}

QString SidebarPresenter::brandSymbolName() const {
    return QStringLiteral("shippingbox.fill");
}

QString SidebarPresenter::brandName() const {
    return localizedText(localization(), "shell.sidebar.brand", "Kelvane");
}

QString SidebarPresenter::navigationLabel() const {
    return localizedText(localization(), "shell.sidebar.navigation.label", "Navigate");
}

QString SidebarPresenter::toggleSymbolName() const {
    return collapsed() ? QStringLiteral("sidebar.right") : QStringLiteral("sidebar.left");
}

QString SidebarPresenter::toggleTooltip() const {
    return collapsed()
               ? localizedText(localization(), "shell.sidebar.expand", "Expand Sidebar")
               : localizedText(localization(), "shell.sidebar.collapse", "Collapse Sidebar");
}

QString SidebarPresenter::toggleHint() const {
    return localizedText(localization(), "shell.sidebar.toggle.hint",
                         "Show or hide navigation labels.");
}

QColor SidebarPresenter::toggleFillColor() const {
    return withOpacity(Qt::white, isDark(colorScheme()) ? 0.08 : 0.42);
}

QColor SidebarPresenter::toggleStrokeColor() const {
    // The stroke changes from white to black in a light window, where the toggle's fill is itself
    // white.
    return isDark(colorScheme()) ? withOpacity(Qt::white, 0.1) : withOpacity(Qt::black, 0.06);
}

} // namespace kelvane
