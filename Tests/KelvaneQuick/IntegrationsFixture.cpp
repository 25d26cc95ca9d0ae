/*
 * Puts the endpoint's flags, port, message, tone and token into the MCP slice one by one, with no
 * server started.
 */
#include "KelvaneQuick/IntegrationsFixture.h"

#include "Kelvane/Integrations/McpSlice.h"

#include <QMetaEnum>

namespace kelvane::testing {

void IntegrationsFixture::showEndpoint(ShellViewModel* viewModel, bool enabled, bool running,
                                       int port, const QString& message,
                                       const QString& tone) const {
    McpSlice& mcp = *viewModel->mcp();
    mcp.setMcpEnabled(enabled);
    mcp.setMcpServerRunning(running);
    // Zero and negative numbers become an empty port; 8080 is stored as it is.
    mcp.setMcpPort(port > 0 ? std::optional<std::uint16_t>(static_cast<std::uint16_t>(port))
                            : std::nullopt);
    mcp.setMcpStatusMessage(message);
    const int value = QMetaEnum::fromType<KLFeedbackTone>().keyToValue(tone.toUtf8().constData());
    // `keyToValue` returns -1 for an unknown name, which then falls back to the enum value 0.
    mcp.setMcpStatusTone(static_cast<KLFeedbackTone>(value < 0 ? 0 : value));
}

void IntegrationsFixture::setToken(ShellViewModel* viewModel, const QString& token) const {
    viewModel->mcp()->setMcpToken(token.toStdString());
}

} // namespace kelvane::testing
