#include "Kelvane/Integrations/IntegrationsViewPresenter.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Support/StringFormat.h"

namespace kelvane {
namespace {

constexpr std::array policies{MCPPathPolicy::generalized, MCPPathPolicy::rawRedacted};

QString localized(LocalizationLookup& lookup, std::string_view key, std::string_view english) {
    return QString::fromStdString(lookup.localizedString(key, english));
}

} // namespace

IntegrationsViewPresenter::IntegrationsViewPresenter(QObject* parent) : QObject(parent) {
    connect(this, &IntegrationsViewPresenter::localizationChanged, this,
            &IntegrationsViewPresenter::outputsChanged);
    connect(this, &IntegrationsViewPresenter::darkChanged, this,
            &IntegrationsViewPresenter::outputsChanged);
}

void IntegrationsViewPresenter::followSlices() {
    sliceConnections_.disconnectAll();
    if (mcp_ != nullptr)
        for (auto changed :
             {&McpSlice::mcpEnabledChanged, &McpSlice::mcpServerRunningChanged,
              &McpSlice::mcpPortChanged, &McpSlice::mcpEndpointPathChanged,
              &McpSlice::mcpTransportChanged, &McpSlice::mcpRateLimitPerMinuteChanged,
              &McpSlice::mcpPathPolicyChanged, &McpSlice::mcpStatusMessageChanged,
              &McpSlice::mcpAuditLogSaveFailureMessageChanged})
            sliceConnections_.add(
                connect(mcp_, changed, this, &IntegrationsViewPresenter::outputsChanged));
    // Queued: the language is applied after the preference has been announced.
    if (settings_ != nullptr)
        sliceConnections_.add(connect(
            settings_, &SettingsSlice::appLanguagePreferenceChanged, this,
            [this] { Q_EMIT outputsChanged(); }, Qt::QueuedConnection));
    Q_EMIT outputsChanged();
}

QString IntegrationsViewPresenter::text(std::string_view key, std::string_view english) const {
    return localization_ ? localized(lookup(), key, english) : QString();
}

QString IntegrationsViewPresenter::runtimeStatusText(LocalizationLookup& lookup, bool running,
                                                     bool enabled) {
    if (running)
        return localized(lookup, "integrations.runtime.status.running", "Running");
    if (enabled)
        return localized(lookup, "integrations.runtime.status.enabled", "Enabled");
    return localized(lookup, "integrations.runtime.status.disabled", "Disabled");
}

QString IntegrationsViewPresenter::endpointText(LocalizationLookup& lookup,
                                                std::optional<std::uint16_t> port,
                                                const QString& endpointPath) {
    if (!port)
        return localized(lookup, "integrations.mcp.endpoint.unavailable", "n/a");
    return QStringLiteral("http://127.0.0.1:%1").arg(*port) + endpointPath;
}

QString IntegrationsViewPresenter::pathPolicyTitle(MCPPathPolicy policy) const {
    return policy == MCPPathPolicy::rawRedacted
               ? text("integrations.mcp.path_policy.raw_redacted", "Raw paths (home redacted)")
               : text("integrations.mcp.path_policy.generalized", "Generalized (recommended)");
}

QString IntegrationsViewPresenter::limitsText(LocalizationLookup& lookup,
                                              std::int64_t rateLimitPerMinute) {
    return QString::fromStdString(
        formatString(lookup.localizedString("integrations.mcp.safety.limits",
                                            "Rate limit: %lld requests/min · Default page limit: "
                                            "50 · Maximum page limit: 200"),
                     lookup.interfaceLocale(), rateLimitPerMinute));
}

QVariantMap IntegrationsViewPresenter::labels() const {
    return {
        {"title", text("integrations.title", "Integrations")},
        {"subtitle", text("integrations.workspace.subtitle",
                          "Connect local AI agents through a read-only MCP endpoint. Runtime "
                          "state, credentials and privacy controls stay on this computer.")},
        {"summaryTitle", text("integrations.summary.section.title", "MCP Workspace")},
        {"summarySubtitle", text("integrations.summary.section.subtitle",
                                 "Enable the endpoint, confirm runtime health, then share the "
                                 "client snippet with a local agent.")},
        {"statusTitle", text("integrations.mcp.status.title", "MCP Status")},
        {"enableToggle", text("integrations.mcp.enable_toggle", "Enable MCP (Read-Only)")},
        {"serverTitle", text("integrations.summary.metric.server", "Server")},
        {"transportTitle", text("integrations.summary.metric.transport", "Transport")},
        {"rateTitle", text("integrations.summary.metric.rate_limit", "Rate Limit")},
        {"endpointTitle", text("integrations.mcp.endpoint.title", "Endpoint")},
        {"accessTitle", text("integrations.access.section.title", "Access & Privacy")},
        {"accessSubtitle", text("integrations.access.section.subtitle",
                                "Rotate credentials when you share access, and keep generalized "
                                "paths on by default.")},
        {"tokenTitle", text("integrations.mcp.token.title", "Access Token")},
        {"tokenSubtitle", text("integrations.mcp.token.subtitle",
                               "Token is required for every MCP request. Rotate it to "
                               "invalidate old configurations.")},
        {"rotate", text("integrations.mcp.token.rotate", "Generate / Rotate Token")},
        {"copy", text("integrations.mcp.copy_config", "Copy Client Config Snippet")},
        {"policyTitle", text("integrations.mcp.path_policy.title", "Path Privacy Policy")},
        {"policySubtitle",
         text("integrations.mcp.path_policy.subtitle",
              "Generalized mode hides project-specific folder names by default.")},
        {"policyPicker", text("integrations.mcp.path_policy.picker", "Path policy")},
        {"generalized", pathPolicyTitle(MCPPathPolicy::generalized)},
        {"rawRedacted", pathPolicyTitle(MCPPathPolicy::rawRedacted)},
        {"safetyTitle", text("integrations.mcp.safety.title", "Safety")},
        {"safetySubtitle",
         text("integrations.mcp.safety.subtitle",
              "Read-only endpoint. No deletions, no move-to-trash, no file contents exposure.")},
        {"modeTitle", text("integrations.safety.row.mode", "Endpoint Mode")},
        {"modeValue", text("integrations.safety.row.mode.value", "Read-only analytics")},
        {"pathsTitle", text("integrations.safety.row.paths", "Path Policy")},
        {"limitsTitle", text("integrations.safety.row.limits", "Limits")},
        {"inlineTitle",
         text("integrations.safety.inline.title", "Kelvane keeps MCP narrow by default")},
        {"inlineMessage",
         text("integrations.safety.inline.message",
              "The endpoint exposes analytics, snapshots and diagnostics only. File operations "
              "and raw file contents stay outside the MCP surface.")},
    };
}

QString IntegrationsViewPresenter::runtimeStatusText() const {
    return ready() ? runtimeStatusText(lookup(), mcp_->mcpServerRunning(), mcp_->mcpEnabled())
                   : QString();
}

QString IntegrationsViewPresenter::summaryState() const {
    return ready() && mcp_->mcpEnabled() ? QStringLiteral("focused") : QStringLiteral("normal");
}

bool IntegrationsViewPresenter::bannerShown() const {
    return ready() && !mcp_->mcpStatusMessage().isEmpty();
}

bool IntegrationsViewPresenter::auditLogBannerShown() const {
    return ready() && !mcp_->mcpAuditLogSaveFailureMessage().isEmpty();
}

QString IntegrationsViewPresenter::auditLogBannerTitle() const {
    return text("integrations.mcp.audit_log.title", "Audit Log");
}

QString IntegrationsViewPresenter::serverValue() const {
    if (!ready())
        return {};
    return mcp_->mcpServerRunning() ? text("integrations.mcp.server.running", "Server running")
                                    : text("integrations.mcp.server.stopped", "Server stopped");
}

QColor IntegrationsViewPresenter::serverTint() const {
    const bool running = ready() && mcp_->mcpServerRunning();
    return systemColor(running ? SystemColor::green : SystemColor::orange,
                       dark_ ? ColorScheme::dark : ColorScheme::light);
}

QColor IntegrationsViewPresenter::transportTint() const {
    return systemColor(SystemColor::indigo, dark_ ? ColorScheme::dark : ColorScheme::light);
}

QColor IntegrationsViewPresenter::mintTint() const {
    // The desktop palette names no mint: the system's own light and dark values.
    return dark_ ? QColor(102, 212, 207) : QColor(0, 199, 190);
}

QString IntegrationsViewPresenter::rateValue() const {
    if (!ready())
        return {};
    return QString::fromStdString(
        formatString(lookup().localizedString("integrations.mcp.rate.value", "%lld/min"),
                     lookup().interfaceLocale(), mcp_->mcpRateLimitPerMinute()));
}

QString IntegrationsViewPresenter::endpointText() const {
    return ready() ? endpointText(lookup(), mcp_->mcpPort(), mcp_->mcpEndpointPath()) : QString();
}

bool IntegrationsViewPresenter::copyEnabled() const {
    return ready() && mcp_->mcpEnabled();
}

int IntegrationsViewPresenter::policyIndex() const {
    return ready() && mcp_->pathPolicy() == MCPPathPolicy::rawRedacted ? 1 : 0;
}

QString IntegrationsViewPresenter::pathPolicyLabel() const {
    return pathPolicyTitle(ready() ? mcp_->pathPolicy() : MCPPathPolicy::generalized);
}

QString IntegrationsViewPresenter::limitsText() const {
    return ready() ? limitsText(lookup(), mcp_->mcpRateLimitPerMinute()) : QString();
}

void IntegrationsViewPresenter::choosePolicy(int index) {
    if (mcp_ == nullptr || index < 0 || index >= static_cast<int>(policies.size()))
        return;
    mcp_->setMCPPathPolicyNamed(QString::fromStdString(std::string(rawValue(policies[index]))));
}

} // namespace kelvane
