#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/WordedTexts.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

namespace kelvane {

class LocalizationLookup;

/// The software-update controller. Kelvane is installed and updated by the system's package
/// manager, so a check has nothing to download: it tells the user where updates come from.
class UpdaterController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created once by the application")
    Q_PROPERTY(QString checkForUpdatesTitle READ checkForUpdatesTitle CONSTANT)
    KELVANE_WORDED_PROPERTY(QString, lastCheckMessage, setLastCheckMessage);

public:
    /// `localization` must outlive the controller.
    explicit UpdaterController(LocalizationLookup& localization, QObject* parent = nullptr);

    QString checkForUpdatesTitle() const;

    /// A user-initiated check: sets `lastCheckMessage` and reports `checkFinished`.
    Q_INVOKABLE void checkForUpdates();

Q_SIGNALS:
    void checkFinished();

private:
    LocalizationLookup& localization_;
    WordedTexts wordedTexts_{localization_};
};

} // namespace kelvane
