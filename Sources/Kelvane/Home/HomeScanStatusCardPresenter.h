#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/Home/HomeReturningListModels.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#ifndef Q_MOC_RUN
#include "Kelvane/Home/HomeScanStatusBanner.h"
#endif

namespace kelvane {

/// The Home scan status card: the start's feedback banner while a scan runs, then the banner of
/// the scan state with its buttons (cancel and open Disk Analysis while scanning, retry after a
/// cancel or failure, open the disk map after completion).
class HomeScanStatusCardPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // ---- What it depends on
    /// The Home screen's own state and actions.
    KELVANE_PROPERTY(HomeDashboardPresenter*, home, setHome, homeDidSet) = nullptr;
    /// The scan whose state it shows and cancels, the navigation, and what the Home texts read
    /// (the tour's state, the permissions' last check and language, the detected profiles).
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(FrameSlice*, frame, setFrame, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(DevCleanupSlice*, devCleanup, setDevCleanup, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);

    Q_PROPERTY(bool showsFeedback READ showsFeedback NOTIFY outputsChanged)
    Q_PROPERTY(QString dismissTitle READ dismissTitle NOTIFY outputsChanged)
    Q_PROPERTY(KLFeedbackTone tone READ tone NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QString message READ message NOTIFY outputsChanged)
    /// Actions: "cancel", "openDiskAnalysis", "retry", "permissions", "openDiskMap".
    Q_PROPERTY(HomeActionButtonListModel* buttons READ buttons CONSTANT)

public:
    explicit HomeScanStatusCardPresenter(QObject* parent = nullptr);

    bool showsFeedback() const;
    QString dismissTitle() const;
    KLFeedbackTone tone() const { return banner_.tone; }
    QString title() const { return QString::fromStdString(banner_.title); }
    QString message() const { return QString::fromStdString(banner_.message); }
    HomeActionButtonListModel* buttons() { return &buttons_; }

    /// Runs the button of that action name; an unknown name does nothing.
    Q_INVOKABLE void perform(const QString& action);
    Q_INVOKABLE void dismissFeedback();

Q_SIGNALS:
    void outputsChanged();

private:
    void homeDidSet(HomeDashboardPresenter* home);
    void sliceDidSet(const QObject*) { followSlices(); }
    void localizationDidSet(const Localizer*) { refresh(); }
    void followSlices();
    bool hasSlices() const {
        return scan_ != nullptr && onboarding_ != nullptr && frame_ != nullptr &&
               settings_ != nullptr && devCleanup_ != nullptr && localization_ != nullptr;
    }
    void refresh();

    HomeScanStatusBanner banner_;
    HomeActionButtonListModel buttons_;
    FollowedConnections homeConnections_;
    FollowedConnections sliceConnections_;
};

} // namespace kelvane
