#pragma once

#include "Kelvane/DesignSystem/ComponentPresenter.h"

#include <QColor>
#include <QFont>

namespace kelvane {

/// The coach-mark card's colours by scheme, its fonts, whether its height is capped (and so
/// scrolls), and which footer arrangement fits: the wide one (progress, then the buttons on the
/// same line) or the narrow one (progress above, buttons one under the other).
class OnboardingCoachMarkSurfacePresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

    /// The outline's colour, the accent colour from the overlay.
    KELVANE_PROPERTY(QColor, tint, setTint);
    /// Not finite: the card grows with its content.
    KELVANE_PROPERTY(qreal, maxHeight, setMaxHeight) = qInf();
    KELVANE_PROPERTY(bool, showsProgress, setShowsProgress) = false;
    /// The implicit widths of the progress label and of the footer buttons (0 for an absent
    /// one), and the width the footer has.
    KELVANE_PROPERTY(qreal, progressWidth, setProgressWidth) = 0;
    KELVANE_PROPERTY(qreal, skipWidth, setSkipWidth) = 0;
    KELVANE_PROPERTY(qreal, nextWidth, setNextWidth) = 0;
    KELVANE_PROPERTY(qreal, doneWidth, setDoneWidth) = 0;
    KELVANE_PROPERTY(qreal, footerWidth, setFooterWidth) = 0;

    Q_PROPERTY(QColor fillColor READ fillColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor outlineColor READ outlineColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor shadowColor READ shadowColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor closeDiscColor READ closeDiscColor NOTIFY outputsChanged)
    Q_PROPERTY(bool isHeightCapped READ isHeightCapped NOTIFY outputsChanged)
    Q_PROPERTY(bool usesWideFooter READ usesWideFooter NOTIFY outputsChanged)
    /// The width of the footer in its wide arrangement, whichever is shown.
    Q_PROPERTY(qreal wideFooterWidth READ wideFooterWidth NOTIFY outputsChanged)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(QFont bodyFont READ bodyFont CONSTANT)
    Q_PROPERTY(QFont progressFont READ progressFont CONSTANT)
    Q_PROPERTY(qreal footerSpacing MEMBER footerSpacing CONSTANT)

public:
    static constexpr qreal footerSpacing = 8;

    explicit OnboardingCoachMarkSurfacePresenter(QObject* parent = nullptr);

    QColor fillColor() const;
    QColor outlineColor() const { return withOpacity(tint(), dark() ? 0.46 : 0.34); }
    QColor shadowColor() const { return withOpacity(Qt::black, dark() ? 0.42 : 0.16); }
    QColor closeDiscColor() const;
    bool isHeightCapped() const;
    bool usesWideFooter() const { return wideFooterWidth() <= footerWidth(); }
    qreal wideFooterWidth() const;
    QFont titleFont() const { return textStyleFont(TextStyle::headline, QFont::DemiBold); }
    QFont bodyFont() const { return textStyleFont(TextStyle::callout); }
    QFont progressFont() const { return textStyleFont(TextStyle::caption, QFont::Medium); }

Q_SIGNALS:
    void outputsChanged();
};

} // namespace kelvane
