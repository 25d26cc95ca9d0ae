#pragma once

#include "Kelvane/Core/ObservableProperty.h"
#include "Kelvane/Core/Records/KLFeedbackTone.h"

#include <QtQml/qqmlregistration.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kelvane {

class LocalizationLookup;

/// The local MCP endpoint: its settings and status.
class McpSlice : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Part of the ShellViewModel")

    KELVANE_PROPERTY(bool, mcpEnabled, setMcpEnabled) = false;
    KELVANE_PROPERTY(qint64, mcpRateLimitPerMinute, setMcpRateLimitPerMinute) = 60;
    KELVANE_STATE(std::optional<std::uint16_t>, mcpPort, setMcpPort);
    KELVANE_PROPERTY(QString, mcpEndpointPath, setMcpEndpointPath) = "/mcp";
    KELVANE_PROPERTY(QString, mcpTransport, setMcpTransport) = "streamable-http";
    KELVANE_PROPERTY(bool, mcpServerRunning, setMcpServerRunning) = false;
    KELVANE_PROPERTY(QString, mcpStatusMessage, setMcpStatusMessage);
    KELVANE_PROPERTY(KLFeedbackTone, mcpStatusTone, setMcpStatusTone) = KLFeedbackTone::info;
    KELVANE_PROPERTY(QString, mcpToken, setMcpToken);

public:
    static constexpr std::uint16_t mcpDefaultPort = 7342;
    static constexpr std::int64_t mcpMaxRequestBytes = 1'000'000;
    static constexpr std::int64_t mcpMaxResponseBytes = 1'000'000;
    static constexpr std::string_view mcpEnabledDefaultsKey = "kelvane.mcp.enabled.v1";
    /// The name of the access token in the secure credential store, never in Settings.
    static constexpr std::string_view mcpTokenDefaultsKey = "kelvane.mcp.token.v1";
    static constexpr std::string_view mcpPathPolicyDefaultsKey = "kelvane.mcp.path.policy.v1";
    static constexpr std::string_view mcpRateLimitDefaultsKey = "kelvane.mcp.rate.limit.v1";

    explicit McpSlice(LocalizationLookup& localization, QObject* parent = nullptr);
};

} // namespace kelvane
