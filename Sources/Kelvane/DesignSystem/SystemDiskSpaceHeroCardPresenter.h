#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/DesignSystem/ComponentPresenter.h"
#include "Kelvane/DesignSystem/SystemDiskSpaceTone.h"

#include <QString>

namespace kelvane {

/// The texts, colours and bar split of the system-disk hero card. `freeRatio` is used as
/// given, not clamped. The texts come from `localization` and are empty until it is set.
class SystemDiskSpaceHeroCardPresenter : public ComponentPresenter {
    Q_OBJECT
    QML_ELEMENT

public:
    using Tone = SystemDiskSpaceTone;

    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(qint64, totalBytes, setTotalBytes) = 0;
    KELVANE_PROPERTY(qint64, freeBytes, setFreeBytes) = 0;
    KELVANE_PROPERTY(double, freeRatio, setFreeRatio) = 0;
    /// QML sets a case name ("warning"); an unknown name is an error in the log and leaves the
    /// tone as it was.
    KELVANE_PROPERTY(Tone, tone, setTone) = Tone::normal;
    /// The width of the bar as laid out.
    KELVANE_PROPERTY(qreal, barWidth, setBarWidth) = 0;

    Q_PROPERTY(QString headline READ headline NOTIFY outputsChanged)
    Q_PROPERTY(QString percentageText READ percentageText NOTIFY outputsChanged)
    Q_PROPERTY(QColor toneColor READ toneColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor usedColor READ usedColor NOTIFY outputsChanged)
    Q_PROPERTY(QColor trackColor READ trackColor NOTIFY outputsChanged)
    Q_PROPERTY(qreal usedWidth READ usedWidth NOTIFY outputsChanged)
    Q_PROPERTY(qreal freeOffset READ freeOffset NOTIFY outputsChanged)
    Q_PROPERTY(qreal freeWidth READ freeWidth NOTIFY outputsChanged)

public:
    explicit SystemDiskSpaceHeroCardPresenter(QObject* parent = nullptr);

    /// "250 GB free of 1 TB".
    QString headline() const;
    /// "38% available": the free share rounded to a whole percent.
    QString percentageText() const;
    QColor toneColor() const;
    QColor usedColor() const { return withOpacity(toneColor(), 0.6); }
    QColor trackColor() const;
    qreal usedWidth() const { return barWidth() * (1 - freeRatio()); }
    qreal freeOffset() const { return usedWidth(); }
    qreal freeWidth() const { return barWidth() * freeRatio(); }

Q_SIGNALS:
    /// Every output may have changed. QML reads the change signal of a property only from
    /// the class that declares it.
    void outputsChanged();
};

} // namespace kelvane
