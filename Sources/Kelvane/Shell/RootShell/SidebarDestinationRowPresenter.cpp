/*
 * Supplies one sidebar row with its texts, symbol and colours, computed afresh on each read. Texts
 * and symbol come from the shared destination functions, and most colours from a single row style
 * chosen by selection, hover and the window's scheme. A change of an input is relayed to
 * outputsChanged, which makes QML read the row again.
 */
#include "Kelvane/Shell/RootShell/SidebarDestinationRowPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Shell/RootShell/SidebarDestinations.h"
#include "Kelvane/Shell/RootShell/SidebarRowStyle.h"

namespace kelvane {

namespace {

// Builds the whole style for each getter that asks, so colours read after one change signal agree
// with each other without any stored style to keep up to date.
SidebarRowStyle styleOf(const SidebarDestinationRowPresenter& row) {
    return sidebarRowStyle(sidebarRowEmphasis(row.selected(), row.hovered()), row.colorScheme());
}

} // namespace

SidebarDestinationRowPresenter::SidebarDestinationRowPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    relayChanges(&SidebarDestinationRowPresenter::outputsChanged,
                 &SidebarDestinationRowPresenter::localizationChanged,
                 &SidebarDestinationRowPresenter::destinationChanged,
                 &SidebarDestinationRowPresenter::selectedChanged,
                 &SidebarDestinationRowPresenter::hoveredChanged,
                 &SidebarDestinationRowPresenter::collapsedChanged);
}

QString SidebarDestinationRowPresenter::title() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(sidebarDestinationTitle(destination(), localization()->lookup()));
}

QString SidebarDestinationRowPresenter::summary() const {
    if (localization() == nullptr)
        return {};
    return QString::fromStdString(
        sidebarDestinationSummary(destination(), localization()->lookup()));
}

QString SidebarDestinationRowPresenter::symbolName() const {
    // Needs no localization, so the symbol is there even while title and summary are still empty.
    return QString::fromStdString(sidebarDestinationSymbolName(destination()));
}

QColor SidebarDestinationRowPresenter::selectionBarColor() const {
    // An unselected row gets a transparent bar instead of none: showsSelectionBar() stays true for
    // expanded rows, so the content does not shift when the selection moves.
    return selected() ? systemColor(SystemColor::accent, colorScheme()) : QColor(Qt::transparent);
}

QColor SidebarDestinationRowPresenter::foregroundColor() const {
    return styleOf(*this).foreground;
}

QColor SidebarDestinationRowPresenter::fillColor() const {
    return styleOf(*this).fill;
}

QColor SidebarDestinationRowPresenter::borderColor() const {
    return styleOf(*this).border;
}

qreal SidebarDestinationRowPresenter::borderWidth() const {
    return styleOf(*this).borderWidth;
}

QColor SidebarDestinationRowPresenter::iconTileFillColor() const {
    // Both values are taken from one style, so the tile is a faint tint of the very colour the
    // row's foreground uses.
    const SidebarRowStyle style = styleOf(*this);
    return withOpacity(style.foreground, style.iconTileFillOpacity);
}

QColor SidebarDestinationRowPresenter::titleColor() const {
    return styleOf(*this).titleColor;
}

QColor SidebarDestinationRowPresenter::shadowColor() const {
    return styleOf(*this).shadowColor;
}

} // namespace kelvane
