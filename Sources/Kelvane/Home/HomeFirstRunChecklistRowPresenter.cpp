/*
 * Turns the status, tint and symbol of one checklist row into the colours, symbol and font that
 * QML draws. The getters compute their result on each read and store nothing, so the constructor's
 * signal wiring is what tells bindings to read again.
 */
#include "Kelvane/Home/HomeFirstRunChecklistRowPresenter.h"

namespace kelvane {

HomeFirstRunChecklistRowPresenter::HomeFirstRunChecklistRowPresenter(QObject* parent)
    : ComponentPresenter(parent) {
    // Lists the six input properties whose changes must reach outputsChanged, the notify signal of
    // the computed properties. An input added to a getter but left out here would leave bindings
    // showing the old value.
    relayChanges(&HomeFirstRunChecklistRowPresenter::outputsChanged,
                 &HomeFirstRunChecklistRowPresenter::tintChanged,
                 &HomeFirstRunChecklistRowPresenter::systemImageChanged,
                 &HomeFirstRunChecklistRowPresenter::statusChanged,
                 &HomeFirstRunChecklistRowPresenter::actionCountChanged,
                 &HomeFirstRunChecklistRowPresenter::actionsNaturalWidthChanged,
                 &HomeFirstRunChecklistRowPresenter::actionsAvailableWidthChanged);
}

QString HomeFirstRunChecklistRowPresenter::discSymbol() const {
    return status() == Status::completed ? QStringLiteral("checkmark.circle.fill") : systemImage();
}

// Only the symbol turns green on completion; the disc behind it keeps the row's tint.
QColor HomeFirstRunChecklistRowPresenter::discSymbolColor() const {
    return status() == Status::completed ? systemColor(SystemColor::green, colorScheme()) : tint();
}

QColor HomeFirstRunChecklistRowPresenter::titleColor() const {
    return isLocked() ? secondaryLabel() : systemColor(SystemColor::primaryLabel, colorScheme());
}

// Also sets the pill's background, which is this colour at 10% opacity.
QColor HomeFirstRunChecklistRowPresenter::statusColor() const {
    switch (status()) {
    case Status::completed:
        return systemColor(SystemColor::green, colorScheme());
    case Status::available:
        return systemColor(SystemColor::blue, colorScheme());
    case Status::locked:
        return secondaryLabel();
    }
    // Reached only by a value outside the enum; it then looks like a locked row.
    return secondaryLabel();
}

QColor HomeFirstRunChecklistRowPresenter::outlineColor() const {
    return dark() ? withOpacity(Qt::white, 0.12) : withOpacity(Qt::black, 0.08);
}

QFont HomeFirstRunChecklistRowPresenter::discSymbolFont() const {
    QFont font;
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

} // namespace kelvane
