#pragma once

#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/ScanPipeline/CustomScanPathState.h"
#include "Kelvane/ScanPipeline/HomeLauncherActionFeedback.h"
#endif

namespace kelvane {

/// The custom path card of the Overview and the Home screen: the stored folder, its Choose… and
/// Clear buttons and a banner saying whether it can be scanned. The folder's state is read from
/// the disk on every read of the banner, so a folder removed since the last drawing shows as
/// unavailable as soon as the card is drawn again (`refresh` makes QML read it again). The
/// host keeps the feedback the choose action produces.
class CustomPathCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The scan whose custom folder it shows, chooses and clears.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, scanDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;

    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    /// The stored path as it is, or "Not selected".
    Q_PROPERTY(QString pathText READ pathText NOTIFY outputsChanged)
    Q_PROPERTY(QColor fieldFillColor READ fieldFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QString chooseTitle READ chooseTitle NOTIFY outputsChanged)
    Q_PROPERTY(bool showsClear READ showsClear NOTIFY outputsChanged)
    Q_PROPERTY(QString clearTitle READ clearTitle NOTIFY outputsChanged)
    Q_PROPERTY(KLFeedbackTone bannerTone READ bannerTone NOTIFY outputsChanged)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString bannerMessage READ bannerMessage NOTIFY outputsChanged)

public:
    explicit CustomPathCardPresenter(QObject* parent = nullptr);

    QString title() const;
    QString pathText() const;
    QColor fieldFillColor() const;
    QString chooseTitle() const;
    bool showsClear() const;
    QString clearTitle() const;
    KLFeedbackTone bannerTone() const;
    QString bannerTitle() const;
    QString bannerMessage() const;

    /// The stored folder's state, read from the disk now.
    CustomScanPathState pathState() const;

    /// Asks the scan slice's folder picker for a folder (which stores it): none on a choice,
    /// the warning "Folder selection cancelled" otherwise. Starts no scan.
    std::optional<HomeLauncherActionFeedback> chooseCustomPath();
    /// The choose action for QML: its result comes back as `feedbackProduced` or
    /// `feedbackCleared`.
    Q_INVOKABLE void choose();
    /// Forgets the stored folder and removes it from the settings. Leaves the host's feedback,
    /// the selected source and the granted folders alone.
    Q_INVOKABLE void clearCustomPath();
    /// Makes QML read every output again, such as the folder's state on the disk.
    Q_INVOKABLE void refresh() { Q_EMIT outputsChanged(); }

Q_SIGNALS:
    void outputsChanged();
    void feedbackProduced(KLFeedbackTone tone, const QString& title, const QString& message);
    void feedbackCleared();

private:
    void scanDidSet(ScanSlice* scan);
    std::optional<QString> storedPath() const;

    std::vector<QMetaObject::Connection> connections_;
};

} // namespace kelvane
