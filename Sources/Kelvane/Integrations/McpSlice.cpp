#include "Kelvane/Integrations/McpSlice.h"

#include "Kelvane/Core/DesktopClipboard.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Core/SystemErrorText.h"
#include "MCPServer/KelvaneMCPRouter.h"
#include "MCPServer/KelvaneMCPServer.h"
#include "MCPServer/MCPServerControlling.h"
#include "MCPServer/MCPServerError.h"
#include "MCPServer/MCPTokenFactory.h"
#include "Platform/SecureCredentialStore.h"
#include "Support/Concurrency/SerialExecutor.h"
#include "Support/Settings.h"
#include "Support/StringFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <future>
#include <variant>

namespace kelvane {
namespace {

constexpr std::int64_t defaultRateLimit = 60;
constexpr std::int64_t minimumRateLimit = 10;
constexpr std::int64_t maximumRateLimit = 600;

std::string key(std::string_view name) {
    return std::string(name);
}

/// A start's outcome: the running snapshot, or the error, worded when shown.
using StartOutcome = std::variant<MCPServerRuntimeSnapshot, std::exception_ptr>;

} // namespace

std::shared_ptr<MCPServerControlling>
McpSlice::loopbackServer(std::shared_ptr<KelvaneMCPRouter> router) {
    return std::make_shared<KelvaneMCPServer>(std::move(router));
}

McpSlice::McpSlice(Dependencies dependencies, QObject* parent)
    : QObject(parent), dependencies_(std::move(dependencies)),
      executor_(std::make_unique<SerialExecutor>("kelvane.mcp.ctl")) {
    setMcpStatusMessage(
        [this] { return text("integrations.mcp.status.disabled", "MCP server is disabled."); });
    refreshMaskedToken(mcpToken());
}

McpSlice::~McpSlice() {
    if (mcpServer_)
        executor_->submit([server = mcpServer_] { server->stop(); });
    executor_.reset();
}

std::int64_t McpSlice::normalisedRateLimit(std::int64_t stored) {
    if (stored < 1)
        return defaultRateLimit;
    return std::clamp(stored, minimumRateLimit, maximumRateLimit);
}

MCPPathPolicy McpSlice::normalisedPathPolicy(const std::optional<std::string>& stored) {
    return stored ? fromRawValue<MCPPathPolicy>(*stored).value_or(MCPPathPolicy::generalized)
                  : MCPPathPolicy::generalized;
}

QString McpSlice::maskedToken(const std::string& token, const QString& notGenerated) {
    if (token.empty())
        return notGenerated;
    const QString full = QString::fromStdString(token);
    return full.left(10) + "..." + full.right(6);
}

KLFeedbackTone McpSlice::toneOfSnapshot(const MCPServerRuntimeSnapshot& snapshot, bool enabled) {
    if (snapshot.isRunning)
        return KLFeedbackTone::success;
    if (snapshot.lastErrorNumber)
        return KLFeedbackTone::error;
    return enabled ? KLFeedbackTone::warning : KLFeedbackTone::info;
}

MCPPathPolicy McpSlice::pathPolicy() const {
    return normalisedPathPolicy(mcpPathPolicy().toStdString());
}

QString McpSlice::text(std::string_view textKey, std::string_view english) const {
    return QString::fromStdString(dependencies_.localization.localizedString(textKey, english));
}

QString McpSlice::formatted(std::string_view textKey, std::string_view english,
                            const std::string& argument) const {
    return QString::fromStdString(
        formatString(dependencies_.localization.localizedString(textKey, english),
                     dependencies_.localization.interfaceLocale(), argument));
}

void McpSlice::setStatus(KLFeedbackTone tone, TextRecipe<QString> message) {
    setMcpStatusTone(tone);
    setMcpStatusMessage(std::move(message));
}

void McpSlice::showStopped(TextRecipe<QString> message) {
    setMcpServerRunning(false);
    setMcpPort(std::nullopt);
    setStatus(KLFeedbackTone::info, std::move(message));
}

// The system's and the store's messages are English whatever the interface says: what the store
// and the server name themselves is worded here, file-system errors from their path and number.
QString McpSlice::failureText(const std::exception_ptr& failure) const {
    try {
        std::rethrow_exception(failure);
    } catch (const CredentialStoreError& error) {
        switch (error.reason()) {
        case CredentialStoreError::Reason::keyringLocked:
            return text("integrations.mcp.failure.keyring_locked", "the keyring is locked");
        case CredentialStoreError::Reason::noDefaultKeyring:
            return text("integrations.mcp.failure.no_default_keyring",
                        "the Secret Service has no default keyring");
        case CredentialStoreError::Reason::secretIsSymbolicLink:
            return formatted("integrations.mcp.failure.secret_symbolic_link",
                             "%@ is a symbolic link, which Kelvane does not follow", error.path());
        case CredentialStoreError::Reason::secretNotRegularFile:
            return formatted("integrations.mcp.failure.secret_not_regular_file",
                             "%@ is not a regular file", error.path());
        case CredentialStoreError::Reason::secretOfAnotherUser:
            return formatted("integrations.mcp.failure.secret_of_another_user",
                             "%@ belongs to another user", error.path());
        case CredentialStoreError::Reason::other:
            break;
        }
    } catch (const MCPServerError& error) {
        switch (error.errorCase()) {
        case MCPServerError::Case::failedToBind:
            return QString::fromStdString(
                systemErrorText(dependencies_.localization, error.errorNumber()));
        case MCPServerError::Case::startupCancelled:
            return text("integrations.mcp.failure.startup_cancelled", "the start was cancelled");
        case MCPServerError::Case::startupTimedOut:
            return text("integrations.mcp.failure.startup_timed_out", "the start timed out");
        }
    } catch (...) {
    }
    return QString::fromStdString(errorDescriptionText(failure, dependencies_.localization));
}

QString McpSlice::formatted(std::string_view textKey, std::string_view english,
                            const std::exception_ptr& failure) const {
    return formatted(textKey, english, failureText(failure).toStdString());
}

void McpSlice::showTokenStoreUnavailable() {
    setMcpServerRunning(false);
    setStatus(KLFeedbackTone::error, [=, this] {
        return formatted("integrations.mcp.status.token_store_unavailable",
                         "The MCP token could not be read from the credential store, so the "
                         "server stays stopped: %@",
                         tokenStoreFailure_);
    });
}

void McpSlice::showTokenNotSaved(const std::exception_ptr& failure) {
    tokenSaveFailure_ = failure;
    setMcpServerRunning(false);
    setMcpPort(std::nullopt);
    setStatus(KLFeedbackTone::error, [=, this] {
        return formatted("integrations.mcp.status.token_not_saved",
                         "The MCP token could not be saved in the credential store, so the "
                         "server stays stopped: %@",
                         failure);
    });
}

void McpSlice::refreshMaskedToken(const std::string& token) {
    if (!token.empty()) {
        setMaskedMCPToken(maskedToken(token, {}));
        return;
    }
    // A token the store could not read (a locked keyring) is kept there, not missing.
    setMaskedMCPToken([this, unreadable = tokenStoreFailure_ != nullptr] {
        return unreadable ? text("integrations.mcp.token.unreadable",
                                 "Token cannot be read from the keyring")
                          : text("integrations.mcp.token.not_generated", "Token not generated yet");
    });
}

template <typename Result>
void McpSlice::runThenApply(std::function<Result()> job, std::function<void(Result)> outcome) {
    executor_->submit([this, generation = startGeneration_, job = std::move(job),
                       outcome = std::move(outcome)]() mutable {
        Result result = job();
        postToMain(this, [this, generation, outcome = std::move(outcome),
                          result = std::move(result)]() mutable {
            if (generation == startGeneration_)
                outcome(std::move(result));
        });
    });
}

void McpSlice::loadMCPSettings(std::function<void()> then) {
    const Settings& settings = *dependencies_.settings;
    setMcpEnabled(settings.boolForKey(key(mcpEnabledDefaultsKey)));
    setMcpPathPolicy(QString::fromStdString(std::string(
        rawValue(normalisedPathPolicy(settings.stringForKey(key(mcpPathPolicyDefaultsKey)))))));
    setMcpRateLimitPerMinute(
        normalisedRateLimit(settings.integerForKey(key(mcpRateLimitDefaultsKey))));
    setMcpPort(std::nullopt);
    setMcpEndpointPath("/mcp");
    setMcpTransport("streamable-http");
    setMcpServerRunning(false);
    if (mcpEnabled())
        setStatus(KLFeedbackTone::warning, [=, this] {
            return text("integrations.mcp.status.enabled_will_start_on_bootstrap",
                        "MCP enabled. Server will start on app bootstrap.");
        });
    else
        setStatus(KLFeedbackTone::info, [=, this] {
            return text("integrations.mcp.status.disabled", "MCP server is disabled.");
        });
    // The token's read blocks; what comes back is applied whatever started meanwhile.
    executor_->submit([this, credentials = dependencies_.credentials, then = std::move(then)] {
        CredentialLookup lookup = credentials->read(mcpTokenDefaultsKey);
        postToMain(this, [this, lookup = std::move(lookup), then = std::move(then)] {
            applyLoadedToken(lookup.secret(),
                             lookup.outcome() != CredentialLookup::Outcome::unavailable,
                             lookup.failure(), std::move(then));
        });
    });
}

void McpSlice::applyLoadedToken(const std::string& stored, bool available,
                                const std::exception_ptr& failure, std::function<void()> then) {
    const auto finish = [this, then = std::move(then)] {
        persistMCPSettings();
        if (then)
            then();
    };
    if (!available) {
        // Never a new token over one that could not be read: the server stays stopped.
        tokenStoreFailure_ = failure;
        setMcpToken({});
        refreshMaskedToken(mcpToken());
        showTokenStoreUnavailable();
        finish();
        return;
    }
    tokenStoreFailure_ = nullptr;
    if (!stored.empty()) {
        setMcpToken(stored);
        finish();
        return;
    }
    // A start will try again and say why when this save fails.
    storeNewToken([finish](const CredentialChange&) { finish(); });
}

void McpSlice::persistMCPSettings() {
    Settings& settings = *dependencies_.settings;
    settings.setBool(key(mcpEnabledDefaultsKey), mcpEnabled());
    // An empty token is one that could not be read or was never made: saving it would erase
    // the stored one.
    if (!mcpToken().empty())
        saveToken(mcpToken(), [](const CredentialChange&) {});
    settings.setString(key(mcpPathPolicyDefaultsKey), std::string(rawValue(pathPolicy())));
    settings.setInteger(key(mcpRateLimitDefaultsKey), mcpRateLimitPerMinute());
}

void McpSlice::saveToken(const std::string& token,
                         std::function<void(const CredentialChange& change)> done) {
    executor_->submit([this, credentials = dependencies_.credentials, token,
                       done = std::move(done)]() mutable {
        CredentialChange change = credentials->save(mcpTokenDefaultsKey, token);
        postToMain(this, [done = std::move(done), change = std::move(change)] { done(change); });
    });
}

void McpSlice::storeNewToken(std::function<void(const CredentialChange& change)> done) {
    const std::string token = MCPTokenFactory::makeToken();
    saveToken(token, [this, token, done = std::move(done)](const CredentialChange& change) {
        if (change.ok()) {
            tokenSaveFailure_ = nullptr;
            setMcpToken(token);
        }
        done(change);
    });
}

void McpSlice::prepareMCPServer() {
    if (mcpRouter_) {
        executor_->submit([router = mcpRouter_, configuration = makeMCPServerConfiguration()] {
            router->updateConfiguration(configuration);
        });
        return;
    }
    mcpRouter_ = std::make_shared<KelvaneMCPRouter>(
        makeMCPServerConfiguration(), dependencies_.toolService, dependencies_.auditStore);
    mcpServer_ = dependencies_.makeServer(mcpRouter_);
}

MCPServerConfiguration McpSlice::makeMCPServerConfiguration() const {
    return MCPServerConfiguration::normalised({.token = mcpToken(),
                                               .port = dependencies_.port,
                                               .endpointPath = mcpEndpointPath().toStdString(),
                                               .rateLimitPerMinute = mcpRateLimitPerMinute(),
                                               .maxRequestBodyBytes = mcpMaxRequestBytes,
                                               .maxResponseBodyBytes = mcpMaxResponseBytes,
                                               .pathPolicy = pathPolicy(),
                                               .apiVersion = "1.0.0",
                                               .serverVersion = "0.1.0",
                                               .serverName = "Kelvane MCP",
                                               .appVersion = dependencies_.appVersion});
}

void McpSlice::applyMCPRuntimeSnapshot(const MCPServerRuntimeSnapshot& snapshot) {
    setMcpServerRunning(snapshot.isRunning);
    // A failed or starting server still names the port it tried; only a running one listens.
    setMcpPort(snapshot.isRunning ? snapshot.port : std::nullopt);
    setMcpEndpointPath(QString::fromStdString(snapshot.endpointPath));
    setMcpTransport(QString::fromStdString(snapshot.transport));
    setStatus(toneOfSnapshot(snapshot, mcpEnabled()),
              [this, snapshot] { return runtimeStatusText(snapshot); });
}

// The server's own status line is for its log; the screen words the same state.
QString McpSlice::runtimeStatusText(const MCPServerRuntimeSnapshot& snapshot) const {
    const std::string address =
        snapshot.port ? "127.0.0.1:" + std::to_string(*snapshot.port) : std::string();
    if (snapshot.state == "running")
        return formatted("integrations.mcp.status.server_running", "Server running on %@", address);
    if (snapshot.state == "starting")
        return formatted("integrations.mcp.status.server_starting", "Starting MCP server on %@",
                         address);
    // A failed bind leaves the server "stopped" with its error kept: the reason still shows.
    if (snapshot.state == "failed" || (!snapshot.isRunning && snapshot.lastErrorNumber))
        return formatted("integrations.mcp.status.server_failed", "Server failed: %@",
                         snapshot.lastErrorNumber ? systemErrorText(dependencies_.localization,
                                                                    *snapshot.lastErrorNumber)
                                                  : std::string());
    return text("integrations.mcp.server.stopped", "Server stopped");
}

void McpSlice::stopMCPServer() {
    if (!mcpServer_) {
        showStopped([=, this] {
            return text("integrations.mcp.status.disabled", "MCP server is disabled.");
        });
        return;
    }
    runThenApply<bool>(
        [server = mcpServer_] {
            server->stop();
            return true;
        },
        [this](bool) {
            showStopped([=, this] {
                return text("integrations.mcp.status.stopped", "MCP server stopped.");
            });
        });
}

void McpSlice::startMCPServerIfEnabled(std::optional<TextRecipe<QString>> messageOnceRunning) {
    if (!mcpEnabled())
        return;
    if (tokenStoreFailure_) {
        showTokenStoreUnavailable();
        return;
    }
    if (mcpToken().empty()) {
        storeNewToken([this, messageOnceRunning](const CredentialChange& change) {
            if (!mcpEnabled())
                return;
            if (!change.ok()) {
                showTokenNotSaved(change.failure());
                return;
            }
            startMCPServerIfEnabled(messageOnceRunning);
        });
        return;
    }
    prepareMCPServer();
    if (!mcpServer_) {
        setStatus(KLFeedbackTone::error, [=, this] {
            return text("integrations.mcp.status.init_failed",
                        "Failed to initialize MCP server components.");
        });
        return;
    }
    ++startGeneration_;
    runThenApply<StartOutcome>(
        [server = mcpServer_, configuration = makeMCPServerConfiguration()]() -> StartOutcome {
            try {
                return server->start(configuration);
            } catch (...) {
                return std::current_exception();
            }
        },
        [this, messageOnceRunning = std::move(messageOnceRunning)](StartOutcome outcome) {
            if (const auto* snapshot = std::get_if<MCPServerRuntimeSnapshot>(&outcome)) {
                applyMCPRuntimeSnapshot(*snapshot);
                if (messageOnceRunning && snapshot->isRunning)
                    setStatus(KLFeedbackTone::success, *messageOnceRunning);
                persistMCPSettings();
                return;
            }
            setMcpServerRunning(false);
            setMcpPort(std::nullopt);
            setStatus(KLFeedbackTone::error, [=, this] {
                return formatted("integrations.mcp.status.startup_failed", "MCP startup failed: %@",
                                 std::get<std::exception_ptr>(outcome));
            });
        });
}

void McpSlice::refreshMCPStatus() {
    if (mcpServer_) {
        runThenApply<MCPServerRuntimeSnapshot>(
            [server = mcpServer_] { return server->currentRuntimeSnapshot(); },
            [this](MCPServerRuntimeSnapshot snapshot) { applyMCPRuntimeSnapshot(snapshot); });
        return;
    }
    setMcpServerRunning(false);
    if (tokenStoreFailure_)
        showTokenStoreUnavailable();
    else if (mcpEnabled() && tokenSaveFailure_)
        showTokenNotSaved(tokenSaveFailure_);
    else if (mcpEnabled())
        setStatus(KLFeedbackTone::warning, [=, this] {
            return text("integrations.mcp.status.enabled_but_not_running",
                        "MCP is enabled but server is not running.");
        });
    else
        setStatus(KLFeedbackTone::info, [=, this] {
            return text("integrations.mcp.status.disabled", "MCP server is disabled.");
        });
}

void McpSlice::rotateMCPToken() {
    storeNewToken([this](const CredentialChange& change) {
        if (!change.ok() && mcpToken().empty()) {
            showTokenNotSaved(change.failure());
            return;
        }
        if (!change.ok()) {
            showTokenSaveFailure(change);
            return;
        }
        tokenStoreFailure_ = nullptr;
        persistMCPSettings();
        const TextRecipe<QString> rotated = [this] {
            return text("integrations.mcp.status.token_rotated",
                        "MCP token rotated. Old token is no longer valid.");
        };
        setStatus(KLFeedbackTone::success, rotated);
        restartIfEnabled(rotated);
    });
}

void McpSlice::showTokenSaveFailure(const CredentialChange& change) {
    if (const std::optional<std::string>& folder = change.folderWithoutSpace()) {
        setStatus(KLFeedbackTone::error, [=, this] {
            return formatted("integrations.mcp.status.token_no_space",
                             "The new MCP token could not be saved, so the old token stays in "
                             "use: there is not enough free space in %@. Free up space on that "
                             "disk, then rotate the token again.",
                             *folder);
        });
        return;
    }
    setStatus(KLFeedbackTone::error, [=, this, failure = change.failure()] {
        return formatted("integrations.mcp.status.token_save_failed",
                         "The new MCP token could not be saved, so the old token stays in use: %@",
                         failure);
    });
}

void McpSlice::restartIfEnabled(std::optional<TextRecipe<QString>> messageOnceRunning) {
    if (!mcpEnabled())
        return;
    stopMCPServer();
    startMCPServerIfEnabled(std::move(messageOnceRunning));
}

void McpSlice::copyMCPClientConfigSnippet() {
    if (mcpToken().empty()) {
        setStatus(KLFeedbackTone::warning, [=, this] {
            return text("integrations.mcp.status.generate_token_first",
                        "Generate token before copying config snippet.");
        });
        return;
    }
    if (dependencies_.copyToClipboard)
        dependencies_.copyToClipboard(mcpClientConfigSnippet());
    else
        copyToDesktopClipboard(mcpClientConfigSnippet());
    setStatus(KLFeedbackTone::success, [=, this] {
        return text("integrations.mcp.status.config_copied",
                    "Client config snippet copied to clipboard.");
    });
}

std::string McpSlice::mcpClientConfigSnippet() const {
    const std::string url = fmt::format("http://127.0.0.1:{}{}", mcpPort().value_or(mcpDefaultPort),
                                        mcpEndpointPath().toStdString());
    return fmt::format("{{\n"
                       "  \"mcpServers\": {{\n"
                       "    \"kelvane\": {{\n"
                       "      \"transport\": \"streamable_http\",\n"
                       "      \"url\": \"{}\",\n"
                       "      \"headers\": {{\n"
                       "        \"Authorization\": \"Bearer {}\"\n"
                       "      }}\n"
                       "    }}\n"
                       "  }}\n"
                       "}}",
                       url, mcpToken());
}

void McpSlice::setMCPPathPolicy(MCPPathPolicy policy) {
    if (policy == pathPolicy())
        return;
    setMcpPathPolicy(QString::fromStdString(std::string(rawValue(policy))));
    persistMCPSettings();
    restartIfEnabled();
}

void McpSlice::setMCPPathPolicyNamed(const QString& caseName) {
    if (const auto policy = fromRawValue<MCPPathPolicy>(caseName.toStdString()))
        setMCPPathPolicy(*policy);
}

void McpSlice::setMCPEnabled(bool enabled) {
    if (enabled == mcpEnabled())
        return;
    setMcpEnabled(enabled);
    persistMCPSettings();
    if (enabled)
        startMCPServerIfEnabled();
    else
        stopMCPServer();
}

void McpSlice::waitForBackgroundWork() {
    std::promise<void> done;
    executor_->submit([&done] { done.set_value(); });
    done.get_future().wait();
}

void McpSlice::showAuditLogSaveOutcome(const SaveOutcome& outcome) {
    setMcpAuditLogSaveFailureMessage([=, this] {
        return outcome ? formatted("integrations.mcp.audit_log.save_failed",
                                   "The MCP audit log could not be saved: %@. Its entries are kept "
                                   "until Kelvane quits and written with the next request.",
                                   withoutClosingFullStop(
                                       errorDescriptionText(*outcome, dependencies_.localization)))
                       : QString();
    });
}

} // namespace kelvane
