#pragma once

#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkPresenter.h"
#include "Kelvane/Onboarding/OnboardingCoachMarkTip.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspaceTab.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"
#include "Support/UUID.h"
#endif

namespace kelvane {

/// The Disk Analysis frame: which tab is active (read leniently from the stored raw value, so
/// an unknown value is the Overview), the header and the rows each tab shows above its content
/// (scan controls, status strip, metric grid, collector pill), the first-fit choice of each
/// two-layout row, the duplicate review's request to open the disk map, and the frame's coach
/// mark with its buttons. QML keeps `selectedTabRawValue` equal to the stored setting both ways
/// and calls `appeared` once the frame is shown; every operation runs on the main thread.
class StorageCleanupWorkspacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// The cases of StorageCleanupWorkspaceTab, for QML.
    enum class Tab { scan, diskMap, largest };
    Q_ENUM(Tab)
    /// Which coach mark the frame shows.
    enum class CoachMarkVariant { none, access, mapReady, tabs };
    Q_ENUM(CoachMarkVariant)

private:
    // ---- What it depends on
    /// The scan it runs and shows, the collector's figures, the tour's frame tip, the
    /// permissions that need attention and the language, and the duplicate review's request to open
    /// the disk map.
    KELVANE_PROPERTY(ScanSlice*, scan, setScan, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(CleanupSlice*, cleanup, setCleanup, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(OnboardingSlice*, onboarding, setOnboarding, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(DuplicatesSlice*, duplicates, setDuplicates, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);
    KELVANE_PROPERTY(bool, dark, setDark, darkDidSet) = false;
    /// The stored tab; written by `selectTab` and the open-disk-map request.
    KELVANE_PROPERTY(QString, selectedTabRawValue, setSelectedTabRawValue,
                     selectedTabRawValueDidSet) = QStringLiteral("scan");
    /// The width the rows are offered and the natural widths of their wide layouts, measured in
    /// QML: a wide layout is used when it fits.
    KELVANE_PROPERTY(qreal, availableWidth, setAvailableWidth, availableWidthDidSet) = 0;
    KELVANE_PROPERTY(qreal, wideHeaderImplicitWidth, setWideHeaderImplicitWidth,
                     layoutInputDidSet) = 0;
    KELVANE_PROPERTY(qreal, wideFocusHeaderImplicitWidth, setWideFocusHeaderImplicitWidth,
                     layoutInputDidSet) = 0;
    KELVANE_PROPERTY(qreal, wideStatusStripImplicitWidth, setWideStatusStripImplicitWidth,
                     layoutInputDidSet) = 0;
    KELVANE_PROPERTY(qreal, wideActionRowImplicitWidth, setWideActionRowImplicitWidth,
                     layoutInputDidSet) = 0;

    Q_PROPERTY(Tab selectedTab READ selectedTab NOTIFY outputsChanged)
    Q_PROPERTY(int selectedTabIndex READ selectedTabIndex NOTIFY outputsChanged)
    Q_PROPERTY(QStringList tabTitles READ tabTitles NOTIFY outputsChanged)
    Q_PROPERTY(QString pickerLabel READ pickerLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString title READ title NOTIFY outputsChanged)
    Q_PROPERTY(QFont titleFont READ titleFont CONSTANT)
    Q_PROPERTY(qreal stackSpacing READ stackSpacing NOTIFY outputsChanged)
    Q_PROPERTY(qreal pickerMaximumWidth READ pickerMaximumWidth CONSTANT)
    Q_PROPERTY(bool usesWideHeader READ usesWideHeader NOTIFY layoutChanged)

    /// The sub-header text of the Overview and Large Files; empty on the Disk Map, which shows
    /// the focus-mode header instead.
    Q_PROPERTY(QString subheaderText READ subheaderText NOTIFY outputsChanged)
    Q_PROPERTY(bool showsFocusHeader READ showsFocusHeader NOTIFY outputsChanged)
    Q_PROPERTY(bool showsStatusStrip READ showsStatusStrip NOTIFY outputsChanged)
    Q_PROPERTY(bool showsMetricGrid READ showsMetricGrid NOTIFY outputsChanged)
    Q_PROPERTY(bool showsActionRow READ showsActionRow NOTIFY outputsChanged)
    Q_PROPERTY(bool usesWideFocusHeader READ usesWideFocusHeader NOTIFY layoutChanged)
    Q_PROPERTY(bool usesWideStatusStrip READ usesWideStatusStrip NOTIFY layoutChanged)
    Q_PROPERTY(bool usesWideActionRow READ usesWideActionRow NOTIFY layoutChanged)
    Q_PROPERTY(QString focusModeText READ focusModeText NOTIFY outputsChanged)
    Q_PROPERTY(QString focusModeSymbol READ focusModeSymbol CONSTANT)

    Q_PROPERTY(bool isScanning READ isScanning NOTIFY outputsChanged)
    Q_PROPERTY(QString scanStatePillText READ scanStatePillText NOTIFY outputsChanged)
    Q_PROPERTY(QColor scanStatePillTextColor READ scanStatePillTextColor NOTIFY outputsChanged)
    /// The fill of the scan-state pill and of the status strip.
    Q_PROPERTY(QColor quietFillColor READ quietFillColor NOTIFY outputsChanged)
    Q_PROPERTY(QString runScanTitle READ runScanTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString runScanSymbol READ runScanSymbol CONSTANT)
    Q_PROPERTY(QString runHomeScanTitle READ runHomeScanTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString runDeveloperScanTitle READ runDeveloperScanTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString runSystemScanTitle READ runSystemScanTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY outputsChanged)

    Q_PROPERTY(QString latestText READ latestText NOTIFY outputsChanged)
    Q_PROPERTY(QString discoveredText READ discoveredText NOTIFY outputsChanged)
    Q_PROPERTY(QString collectorText READ collectorText NOTIFY outputsChanged)

    Q_PROPERTY(QString latestScanMetricTitle READ latestScanMetricTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString latestFinishTimeText READ latestFinishTimeText NOTIFY outputsChanged)
    Q_PROPERTY(QString scannedMetricTitle READ scannedMetricTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString scannedItemsText READ scannedItemsText NOTIFY outputsChanged)
    Q_PROPERTY(QString discoveredMetricTitle READ discoveredMetricTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString discoveredBytesText READ discoveredBytesText NOTIFY outputsChanged)
    Q_PROPERTY(QString collectorMetricTitle READ collectorMetricTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString collectorMetricText READ collectorMetricText NOTIFY outputsChanged)
    Q_PROPERTY(QColor latestScanTint READ latestScanTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor scannedTint READ scannedTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor discoveredTint READ discoveredTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor collectorTint READ collectorTint NOTIFY outputsChanged)

    Q_PROPERTY(bool showsBridgePill READ showsBridgePill NOTIFY outputsChanged)
    Q_PROPERTY(QString bridgePillText READ bridgePillText NOTIFY outputsChanged)
    Q_PROPERTY(QColor bridgePillFillColor READ bridgePillFillColor NOTIFY outputsChanged)

    Q_PROPERTY(CoachMarkVariant coachMarkVariant READ coachMarkVariant NOTIFY coachMarkChanged)
    /// The frame's tip while it shows one, else null.
    Q_PROPERTY(OnboardingCoachMarkTip* coachMarkTip READ coachMarkTip NOTIFY coachMarkChanged)
    /// Whether the Disk Map tab's overlay shows the frame's tip: it points at the map, which the
    /// frame's overlay cannot see, and there it takes the room the tab keeps above the map.
    Q_PROPERTY(bool coachMarkShownByDiskMap READ coachMarkShownByDiskMap NOTIFY coachMarkChanged)
    /// Below the header; the other presentation values are the overlay's defaults.
    Q_PROPERTY(
        OnboardingCoachMarkPresenter::Placement coachMarkPlacement READ coachMarkPlacement CONSTANT)

public:
    static constexpr qreal pickerMaximumWidthValue = 340;

    explicit StorageCleanupWorkspacePresenter(QObject* parent = nullptr);

    Q_INVOKABLE void selectTab(const QString& rawValue);
    Q_INVOKABLE void selectTabIndex(int index);
    /// The frame is shown: handles a pending open-disk-map request, then clears the Overview's
    /// first-scan tips when a scan runs or a result exists. From then on every new request and
    /// every change of "idle without a result" is handled as it comes.
    Q_INVOKABLE void appeared();

    Q_INVOKABLE void runHomeScan();
    Q_INVOKABLE void runDeveloperScan();
    Q_INVOKABLE void runSystemScan();
    Q_INVOKABLE void cancelScan();

    Q_INVOKABLE void skipCoachMark();
    Q_INVOKABLE void advanceCoachMark();
    Q_INVOKABLE void finishCoachMark();

    StorageCleanupWorkspaceTab selectedWorkspaceTab() const;
    Tab selectedTab() const { return static_cast<Tab>(selectedWorkspaceTab()); }
    int selectedTabIndex() const { return static_cast<int>(selectedWorkspaceTab()); }
    QStringList tabTitles() const;
    QString pickerLabel() const;
    QString title() const;
    static QFont titleFont();
    qreal stackSpacing() const;
    static qreal pickerMaximumWidth() { return pickerMaximumWidthValue; }
    bool usesWideHeader() const;

    QString subheaderText() const;
    bool showsFocusHeader() const;
    bool showsStatusStrip() const;
    bool showsMetricGrid() const;
    bool showsActionRow() const;
    bool usesWideFocusHeader() const;
    bool usesWideStatusStrip() const;
    bool usesWideActionRow() const;
    QString focusModeText() const;
    static QString focusModeSymbol() { return QStringLiteral("scope"); }

    bool isScanning() const;
    QString scanStatePillText() const;
    QColor scanStatePillTextColor() const;
    QColor quietFillColor() const;
    QString runScanTitle() const;
    static QString runScanSymbol() { return QStringLiteral("play.fill"); }
    QString runHomeScanTitle() const;
    QString runDeveloperScanTitle() const;
    QString runSystemScanTitle() const;
    QString cancelTitle() const;

    /// "Latest: …", "Discovered: …", "Collector: …".
    QString latestText() const;
    QString discoveredText() const;
    QString collectorText() const;

    QString latestScanMetricTitle() const;
    /// The latest session's finish, or "n/a" without one.
    QString latestFinishTimeText() const;
    QString scannedMetricTitle() const;
    QString scannedItemsText() const;
    QString discoveredMetricTitle() const;
    QString discoveredBytesText() const;
    QString collectorMetricTitle() const;
    /// "<count> · <bytes>".
    QString collectorMetricText() const;
    QColor latestScanTint() const;
    QColor scannedTint() const;
    QColor discoveredTint() const;
    QColor collectorTint() const;

    bool showsBridgePill() const;
    QString bridgePillText() const;
    QColor bridgePillFillColor() const;

    CoachMarkVariant coachMarkVariant() const;
    OnboardingCoachMarkTip* coachMarkTip() const;
    bool coachMarkShownByDiskMap() const {
        return coachMarkVariant() == CoachMarkVariant::mapReady;
    }
    static OnboardingCoachMarkPresenter::Placement coachMarkPlacement() {
        return OnboardingCoachMarkPresenter::Placement::bottom;
    }

Q_SIGNALS:
    void outputsChanged();
    /// The first-fit choices; apart from the texts, which the measured widths depend on.
    void layoutChanged();
    void coachMarkChanged();

private:
    void sliceDidSet(const QObject*);
    bool hasSlices() const {
        return scan_ != nullptr && cleanup_ != nullptr && onboarding_ != nullptr &&
               settings_ != nullptr && duplicates_ != nullptr;
    }
    void localizationDidSet(Localizer* localization);
    void darkDidSet(bool dark);
    void selectedTabRawValueDidSet(const QString& rawValue);
    void layoutInputDidSet(qreal value);
    void availableWidthDidSet(qreal width);

    void followSlices();
    void stateChanged();
    void selectWorkspaceTab(StorageCleanupWorkspaceTab tab);
    void handleOpenDiskMapRequest(const std::optional<UUID>& requestID);
    void cleanUpScanCoachMarks();
    void advanceFromDiskAnalysisCoachMark();
    void refreshCoachMark();

    bool hasScanResult() const;
    bool isIdleWithoutResult() const;
    bool showsScanPermissionStep() const;
    std::string resultRootDisplayName() const;
    std::string texts(const char* key, const char* english) const;
    std::int64_t collectorCount() const;

    bool hasAppeared_ = false;
    // As isCompactDiskMapTab(availableWidth()), kept to refresh the tip when it changes.
    bool diskMapTabCompact_ = true;
    bool lastIdleWithoutResult_ = false;
    std::vector<QMetaObject::Connection> connections_;
    OnboardingCoachMarkTip tip_;
    std::optional<OnboardingCoachMarkActionSet> shownActions_;
};

} // namespace kelvane
