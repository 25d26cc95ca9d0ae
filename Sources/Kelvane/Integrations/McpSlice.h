#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"
#include "Kelvane/Core/WordedTexts.h"
#include "MCPServer/MCPPathPolicy.h"
#include "MCPServer/MCPServerConfiguration.h"
#include "MCPServer/MCPServerRuntimeSnapshot.h"
#include "Support/SaveFailure.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane {

class CredentialChange;
class KelvaneMCPRouter;
class KelvaneMCPToolService;
class LocalizationLookup;
class MCPAuditLogStoring;
class MCPServerControlling;
class SecureCredentialStore;
class SerialExecutor;
class Settings;

/// The local MCP endpoint: its settings, its token and its status, and the operations that
/// start, stop and restart it.
///
/// Main thread only. The credential store and the server block, so every call into them runs
/// on one serial executor of the slice's own, in the order issued; outcomes come back to the
/// main thread and are dropped when the slice is gone. A start makes every outcome of a start,
/// stop or refresh issued before it stale. Destroying the slice stops the server and waits.
class McpSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(bool, mcpEnabled, setMcpEnabled) = false;
    /// The raw value of the path policy ("generalized", "rawRedacted").
    KELVANE_PROPERTY(QString, mcpPathPolicy, setMcpPathPolicy) = "generalized";
    KELVANE_PROPERTY(qint64, mcpRateLimitPerMinute, setMcpRateLimitPerMinute) = 60;
    KELVANE_STATE(std::optional<std::uint16_t>, mcpPort, setMcpPort);
    KELVANE_PROPERTY(QString, mcpEndpointPath, setMcpEndpointPath) = "/mcp";
    KELVANE_PROPERTY(QString, mcpTransport, setMcpTransport) = "streamable-http";
    KELVANE_PROPERTY(bool, mcpServerRunning, setMcpServerRunning) = false;
    KELVANE_WORDED_PROPERTY(QString, mcpStatusMessage, setMcpStatusMessage);
    /// Why the audit log's latest write failed (the entries stay in memory and the next write
    /// stores them); empty while the file holds every entry.
    KELVANE_WORDED_PROPERTY(QString, mcpAuditLogSaveFailureMessage,
                            setMcpAuditLogSaveFailureMessage);
    KELVANE_PROPERTY(KLFeedbackTone, mcpStatusTone, setMcpStatusTone) = KLFeedbackTone::info;
    /// The bearer token: a secret, for the credential store, the clipboard and the snippet only.
    KELVANE_STATE(std::string, mcpToken, setMcpToken, refreshMaskedToken);
    KELVANE_WORDED_PROPERTY(QString, maskedMCPToken, setMaskedMCPToken);

public:
    static constexpr std::uint16_t mcpDefaultPort = 7342;
    static constexpr std::int64_t mcpMaxRequestBytes = 1'000'000;
    static constexpr std::int64_t mcpMaxResponseBytes = 1'000'000;
    static constexpr std::string_view mcpEnabledDefaultsKey = "kelvane.mcp.enabled.v1";
    /// The name of the access token in the secure credential store, never in Settings.
    static constexpr std::string_view mcpTokenDefaultsKey = "kelvane.mcp.token.v1";
    static constexpr std::string_view mcpPathPolicyDefaultsKey = "kelvane.mcp.path.policy.v1";
    static constexpr std::string_view mcpRateLimitDefaultsKey = "kelvane.mcp.rate.limit.v1";

    /// Makes the endpoint over its router; the default is the loopback server.
    using ServerFactory =
        std::function<std::shared_ptr<MCPServerControlling>(std::shared_ptr<KelvaneMCPRouter>)>;

    struct Dependencies {
        LocalizationLookup& localization;
        std::shared_ptr<Settings> settings;
        std::shared_ptr<SecureCredentialStore> credentials;
        std::shared_ptr<const KelvaneMCPToolService> toolService;
        std::shared_ptr<MCPAuditLogStoring> auditStore;
        /// The configuration's `appVersion`.
        std::string appVersion;
        /// Puts the snippet on the desktop's clipboard.
        std::function<void(const std::string&)> copyToClipboard;
        ServerFactory makeServer = loopbackServer;
        /// The port every configuration carries; tests choose 0 (any free one).
        std::uint16_t port = mcpDefaultPort;
    };

    static std::shared_ptr<MCPServerControlling> loopbackServer(std::shared_ptr<KelvaneMCPRouter>);

    explicit McpSlice(Dependencies dependencies, QObject* parent = nullptr);
    ~McpSlice() override;

    /// Rate limits below 1 (or absent) are 60; others are kept within 10…600.
    static std::int64_t normalisedRateLimit(std::int64_t stored);
    /// Exactly "rawRedacted" is that policy; anything else is generalized.
    static MCPPathPolicy normalisedPathPolicy(const std::optional<std::string>& stored);
    /// The first 10 characters, "...", the last 6; `notGenerated` for an empty token.
    static QString maskedToken(const std::string& token, const QString& notGenerated);
    /// The tone of a snapshot: success when running, error with a failure, else warning when
    /// enabled and info when not.
    static KLFeedbackTone toneOfSnapshot(const MCPServerRuntimeSnapshot& snapshot, bool enabled);

    MCPPathPolicy pathPolicy() const;

    /// Reads the settings: switch, policy and rate at once, the token when the credential store
    /// answers; then writes them back and calls `then` (the bootstrap's refresh and start).
    void loadMCPSettings(std::function<void()> then = {});
    void persistMCPSettings();
    void prepareMCPServer();
    MCPServerConfiguration makeMCPServerConfiguration() const;
    void applyMCPRuntimeSnapshot(const MCPServerRuntimeSnapshot& snapshot);
    /// Shows how the audit log's latest write went; the hub calls it on every change.
    void showAuditLogSaveOutcome(const SaveOutcome& outcome);
    Q_INVOKABLE void stopMCPServer();
    /// Starts when switched on; a successful start shows `messageOnceRunning` (in the success
    /// tone) when given, else the server's own status.
    void
    startMCPServerIfEnabled(std::optional<TextRecipe<QString>> messageOnceRunning = std::nullopt);
    Q_INVOKABLE void refreshMCPStatus();
    Q_INVOKABLE void rotateMCPToken();
    Q_INVOKABLE void copyMCPClientConfigSnippet();
    std::string mcpClientConfigSnippet() const;
    void setMCPPathPolicy(MCPPathPolicy policy);
    /// By the policy's case name; an unknown name changes nothing.
    Q_INVOKABLE void setMCPPathPolicyNamed(const QString& caseName);
    /// The switch: persists, then starts or stops; the value it holds already does nothing.
    Q_INVOKABLE void setMCPEnabled(bool enabled);

    /// For tests: waits until every call issued so far into the store and server has returned.
    void waitForBackgroundWork();

private:
    void refreshMaskedToken(const std::string& token);
    QString text(std::string_view key, std::string_view english) const;
    QString formatted(std::string_view key, std::string_view english,
                      const std::string& argument) const;
    /// `english` with the failure's words in place of its placeholder.
    QString formatted(std::string_view key, std::string_view english,
                      const std::exception_ptr& failure) const;
    /// A failure of the credential store or of a start, in the interface language.
    QString failureText(const std::exception_ptr& failure) const;
    void setStatus(KLFeedbackTone tone, TextRecipe<QString> message);
    QString runtimeStatusText(const MCPServerRuntimeSnapshot& snapshot) const;
    void showStopped(TextRecipe<QString> message);
    void showTokenStoreUnavailable();
    void showTokenNotSaved(const std::exception_ptr& failure);
    void applyLoadedToken(const std::string& stored, bool available,
                          const std::exception_ptr& failure, std::function<void()> then);
    void saveToken(const std::string& token,
                   std::function<void(const CredentialChange& change)> done);
    void showTokenSaveFailure(const CredentialChange& change);
    /// Makes a token and saves it; it becomes `mcpToken` only once the store holds it, since one
    /// that could not be saved stops working at the next start. `done` gets the store's answer.
    void storeNewToken(std::function<void(const CredentialChange& change)> done);
    /// Runs `job` on the executor, then `outcome` with its result on the main thread, unless a
    /// start issued after this call made it stale.
    template <typename Result>
    void runThenApply(std::function<Result()> job, std::function<void(Result)> outcome);
    void restartIfEnabled(std::optional<TextRecipe<QString>> messageOnceRunning = std::nullopt);

    Dependencies dependencies_;
    WordedTexts wordedTexts_{dependencies_.localization};
    std::shared_ptr<KelvaneMCPRouter> mcpRouter_;
    std::shared_ptr<MCPServerControlling> mcpServer_;
    /// Counts starts: an outcome carrying an older count is stale.
    std::uint64_t startGeneration_ = 0;
    /// Why the credential store could not be read at load; none once it could be.
    std::exception_ptr tokenStoreFailure_;
    /// Why the last new token could not be kept, until one is: a refresh of the status says it
    /// again.
    std::exception_ptr tokenSaveFailure_;
    // Last, so that its thread ends (stopping the server) before anything it uses goes away.
    std::unique_ptr<SerialExecutor> executor_;
};

} // namespace kelvane
