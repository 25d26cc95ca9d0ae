#pragma once

#include <string>
#include <string_view>

namespace kelvane {

/// Bearer tokens of the local MCP endpoint and their identifiers. A token is "klmcp_" followed
/// by 56 lower-case hexadecimal digits: the 32 digits of one random version-4 UUID and the first
/// 24 of a second. The identifier names a token in rate windows and audit entries without
/// revealing it. Both operations are free of shared state.
class MCPTokenFactory {
public:
    MCPTokenFactory() = delete;

    static constexpr std::string_view tokenPrefix = "klmcp_";
    static constexpr std::size_t tokenLength = 62;
    static constexpr std::size_t tokenIDLength = 12;

    /// A fresh token from the operating system's cryptographically secure generator. Aborts the
    /// program when that generator fails: a predictable token must never be handed out.
    static std::string makeToken();

    /// The first 12 lower-case hexadecimal digits of the SHA-256 digest of the token's bytes,
    /// exactly as passed (no trimming, no case folding).
    static std::string tokenID(std::string_view token);
};

} // namespace kelvane
