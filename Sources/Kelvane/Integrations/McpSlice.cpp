#include "Kelvane/Integrations/McpSlice.h"

#include "Kelvane/Core/LocalizationLookup.h"

namespace kelvane {

McpSlice::McpSlice(LocalizationLookup& localization, QObject* parent)
    : QObject(parent), mcpStatusMessage_(QString::fromStdString(localization.localizedString(
                           "integrations.mcp.status.disabled", "MCP server is disabled."))) {}

} // namespace kelvane
