/*
 * Declares the object QML binds to for the uninstaller's access area, with two free functions that
 * also serve code holding just a slice. Setting the slice reconnects its change signals and
 * refreshes, while setting the localizer refreshes alone. Refreshing replaces the cached facts,
 * the hint and the rows of the two action lists, then emits outputsChanged. QML passes a row
 * number back to perform a button, and the number refers to the rows as they are at that moment.
 */
#pragma once

#include "Kelvane/AppUninstaller/AppUninstallPreviewIssuesTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerAccessTexts.h"
#include "Kelvane/AppUninstaller/AppUninstallerRowListModels.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>
#include <QStringList>

namespace kelvane {

/// What the access area and the preview issues read of the slice at this moment.
AppUninstallAccessFacts appUninstallAccessFacts(const UninstallerSlice& slice);

/// Does what an access button does; a disabled one does nothing.
void performAppUninstallAccessAction(UninstallerSlice& slice,
                                     const AppUninstallAccessAction& action,
                                     const AppUninstallAccessFacts& facts);

/// The uninstaller's access area: the access banner with its actions and recovery lines while
/// access is not ready, else the troubleshooting section; both end with the last check.
class AppUninstallerAccessPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(UninstallerSlice*, uninstaller, setUninstaller, sliceDidSet) = nullptr;
    // Needed for the texts: until it is set, refresh builds no rows and the getters that look up
    // wording return empty strings.
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization, localizationDidSet);

    // The computed values share outputsChanged, so one emission makes QML reread all of them. The
    // two action lists are CONSTANT because their pointers stay the same for the presenter's
    // lifetime; their rows change inside the models. A new computed property should use the same
    // signal and depend on state that refresh or the slice's followed signals cover.
    Q_PROPERTY(bool showsBanner READ showsBanner NOTIFY outputsChanged)
    Q_PROPERTY(bool isWarning READ isWarning NOTIFY outputsChanged)
    Q_PROPERTY(QString bannerTitle READ bannerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString bannerMessage READ bannerMessage NOTIFY outputsChanged)
    Q_PROPERTY(bool showsRuntimeHint READ showsRuntimeHint NOTIFY outputsChanged)
    Q_PROPERTY(QString runtimeHint READ runtimeHint NOTIFY outputsChanged)
    Q_PROPERTY(QStringList recoverySteps READ recoverySteps NOTIFY outputsChanged)
    /// Empty when nothing is blocked.
    Q_PROPERTY(QString blockedSummary READ blockedSummary NOTIFY outputsChanged)
    /// Empty before the first check.
    Q_PROPERTY(QString lastCheckedText READ lastCheckedText NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallAccessActionListModel* bannerActions READ bannerActions CONSTANT)
    Q_PROPERTY(QString troubleshootingTitle READ troubleshootingTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString troubleshootingSubtitle READ troubleshootingSubtitle NOTIFY outputsChanged)
    Q_PROPERTY(QString troubleshootingMessage READ troubleshootingMessage NOTIFY outputsChanged)
    Q_PROPERTY(AppUninstallAccessActionListModel* troubleshootingActions READ troubleshootingActions
                   CONSTANT)
    /// The store build's card that points to the direct build, in the troubleshooting section.
    Q_PROPERTY(bool showsBroaderAccessHint READ showsBroaderAccessHint NOTIFY outputsChanged)
    Q_PROPERTY(QString broaderAccessHintTitle READ broaderAccessHintTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString broaderAccessHintExplanation READ broaderAccessHintExplanation NOTIFY
                   outputsChanged)
    Q_PROPERTY(QString broaderAccessHintButtonTitle READ broaderAccessHintButtonTitle NOTIFY
                   outputsChanged)

public:
    explicit AppUninstallerAccessPresenter(QObject* parent = nullptr);

    // Not the plain opposite of being ready: without a slice both are false and no banner appears.
    bool showsBanner() const;
    bool isWarning() const;
    QString bannerTitle() const;
    QString bannerMessage() const;
    bool showsRuntimeHint() const;
    QString runtimeHint() const;
    QStringList recoverySteps() const;
    QString blockedSummary() const;
    QString lastCheckedText() const;
    // Points to a member, so the presenter keeps ownership and the pointer must not be used after
    // the presenter is gone.
    AppUninstallAccessActionListModel* bannerActions() { return &bannerActions_; }
    QString troubleshootingTitle() const;
    QString troubleshootingSubtitle() const;
    QString troubleshootingMessage() const;
    AppUninstallAccessActionListModel* troubleshootingActions() { return &troubleshootingActions_; }
    // True exactly while the hint is stored, so the card's visibility and its three texts come
    // from the same object.
    bool showsBroaderAccessHint() const { return broaderAccessHint_.has_value(); }
    QString broaderAccessHintTitle() const;
    QString broaderAccessHintExplanation() const;
    QString broaderAccessHintButtonTitle() const;

    // Takes the index within the banner's own list. The same number means another action in the
    // troubleshooting list, which has its own method.
    Q_INVOKABLE void performBannerAction(int row);
    Q_INVOKABLE void performTroubleshootingAction(int row);
    Q_INVOKABLE void openDirectEditionPage();

Q_SIGNALS:
    void outputsChanged();

private:
    // Ignores the argument and relies on uninstaller_ already holding the new slice when this hook
    // runs.
    void sliceDidSet(const UninstallerSlice*) { followSlice(); }
    // A new localizer changes wording, not the source of the facts, so the slice connections stay
    // as they are.
    void localizationDidSet(const Localizer*) { refresh(); }
    void followSlice();
    void refresh();
    bool isReady() const;
    void perform(const AppUninstallAccessAction* action);
    // Defined in the source file, which works because its uses are there too; a call from another
    // source file would not find the definition.
    template <typename Compute>
    QString withText(Compute compute) const;

    // State of the last complete refresh. Getters and clicks both read it, so a button acts on the
    // facts it was built from.
    AppUninstallAccessFacts facts_;
    // Empty when no hint applies; its title, explanation and button texts then read as empty
    // strings.
    std::optional<AppUninstallBroaderAccessHint> broaderAccessHint_;
    AppUninstallAccessActionListModel bannerActions_;
    AppUninstallAccessActionListModel troubleshootingActions_;
    // Holds the connections to the current slice, so they can be dropped together when another
    // slice is set.
    FollowedConnections connections_;
};

} // namespace kelvane
