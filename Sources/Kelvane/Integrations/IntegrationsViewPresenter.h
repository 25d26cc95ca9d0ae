#pragma once

#include "Kelvane/Core/FollowedConnections.h"
#include "Kelvane/Core/Localizer.h"
#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Integrations/McpSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <optional>

namespace kelvane {

class LocalizationLookup;

/// What the Integrations screen shows of the MCP slice: every text, tint, state and enabling
/// rule. The view only lays these out and calls the slice's operations.
class IntegrationsViewPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT

    KELVANE_PROPERTY(McpSlice*, mcp, setMcp, sliceDidSet) = nullptr;
    KELVANE_PROPERTY(SettingsSlice*, settings, setSettings, sliceDidSet) = nullptr;
    KELVANE_LOCALIZER_PROPERTY(localization, setLocalization);
    KELVANE_PROPERTY(bool, dark, setDark) = false;

    /// The fixed texts, by name: title, subtitle, summaryTitle, summarySubtitle, statusTitle,
    /// enableToggle, serverTitle, transportTitle, rateTitle, endpointTitle, accessTitle,
    /// accessSubtitle, tokenTitle, tokenSubtitle, rotate, copy, policyTitle, policySubtitle,
    /// policyPicker, generalized, rawRedacted, safetyTitle, safetySubtitle, modeTitle,
    /// modeValue, pathsTitle, limitsTitle, inlineTitle, inlineMessage.
    Q_PROPERTY(QVariantMap labels READ labels NOTIFY outputsChanged)
    Q_PROPERTY(QString runtimeStatusText READ runtimeStatusText NOTIFY outputsChanged)
    Q_PROPERTY(QString summaryState READ summaryState NOTIFY outputsChanged)
    Q_PROPERTY(bool bannerShown READ bannerShown NOTIFY outputsChanged)
    /// The audit log's failed write is shown under the status.
    Q_PROPERTY(bool auditLogBannerShown READ auditLogBannerShown NOTIFY outputsChanged)
    Q_PROPERTY(QString auditLogBannerTitle READ auditLogBannerTitle NOTIFY outputsChanged)
    Q_PROPERTY(QString serverValue READ serverValue NOTIFY outputsChanged)
    Q_PROPERTY(QColor serverTint READ serverTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor transportTint READ transportTint NOTIFY outputsChanged)
    Q_PROPERTY(QColor mintTint READ mintTint NOTIFY outputsChanged)
    Q_PROPERTY(QString rateValue READ rateValue NOTIFY outputsChanged)
    Q_PROPERTY(QString endpointText READ endpointText NOTIFY outputsChanged)
    Q_PROPERTY(bool copyEnabled READ copyEnabled NOTIFY outputsChanged)
    Q_PROPERTY(int policyIndex READ policyIndex NOTIFY outputsChanged)
    Q_PROPERTY(QString pathPolicyLabel READ pathPolicyLabel NOTIFY outputsChanged)
    Q_PROPERTY(QString limitsText READ limitsText NOTIFY outputsChanged)

public:
    explicit IntegrationsViewPresenter(QObject* parent = nullptr);

    /// "Running" while running (even when just switched off), else "Enabled" or "Disabled".
    static QString runtimeStatusText(LocalizationLookup& lookup, bool running, bool enabled);
    /// "n/a" without a port, else the loopback address with the port and the path.
    static QString endpointText(LocalizationLookup& lookup, std::optional<std::uint16_t> port,
                                const QString& endpointPath);
    /// The policy's title as the settings show it; not localised.
    QString pathPolicyTitle(MCPPathPolicy policy) const;
    static QString limitsText(LocalizationLookup& lookup, std::int64_t rateLimitPerMinute);

    QVariantMap labels() const;
    QString runtimeStatusText() const;
    QString summaryState() const;
    bool bannerShown() const;
    bool auditLogBannerShown() const;
    QString auditLogBannerTitle() const;
    QString serverValue() const;
    QColor serverTint() const;
    QColor transportTint() const;
    QColor mintTint() const;
    QString rateValue() const;
    QString endpointText() const;
    bool copyEnabled() const;
    int policyIndex() const;
    QString pathPolicyLabel() const;
    QString limitsText() const;

    /// The picker's choice by position, passed to the slice by the policy's case name.
    Q_INVOKABLE void choosePolicy(int index);

Q_SIGNALS:
    void outputsChanged();

private:
    void sliceDidSet(const QObject*) { followSlices(); }
    void followSlices();
    bool ready() const { return mcp_ != nullptr && localization_ != nullptr; }
    LocalizationLookup& lookup() const { return localization_->lookup(); }
    QString text(std::string_view key, std::string_view english) const;

    FollowedConnections sliceConnections_;
};

} // namespace kelvane
