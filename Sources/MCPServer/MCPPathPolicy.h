#pragma once

#include "Support/RawEnum.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane {

/// How file-system paths leave the MCP tools. The user picks it; every tool result applies it to
/// every path it carries, so an agent never sees more of the disk than the user allowed.
enum class MCPPathPolicy { generalized, rawRedacted };

template <>
struct RawEnumTraits<MCPPathPolicy> {
    static constexpr std::array<std::pair<MCPPathPolicy, std::string_view>, 2> cases{{
        {MCPPathPolicy::generalized, "generalized"},
        {MCPPathPolicy::rawRedacted, "rawRedacted"},
    }};
};

/// The mount point of the external volume that holds a standardised path; none for the system
/// volume.
using ExternalVolumeLocating = std::function<std::optional<std::string>(std::string_view path)>;

/// What the policy forms measure a path against.
struct MCPPathPlaces {
    /// Standardised, without a trailing "/".
    std::string homePath;
    /// Empty: every path counts as one on the system volume.
    ExternalVolumeLocating externalVolumeMountPoint;
    /// The user's login name, which the folders of their volumes carry ("/media/<login>/…",
    /// "/run/media/<login>/…") and which a path leaves without, as it leaves without the home
    /// folder. Empty: no folder is hidden.
    std::string loginName;
};

// The path forms below compare with `homePath` byte for byte; it is a standardised absolute path
// without a trailing "/". They expect a standardised `path`; applyPathPolicy standardises first.

/// The coarse form: "~" for home, "~/<first folder>/*" inside home, "/<top folder>/*" outside
/// it (a top-level folder named by itself stays as it is), and the Xcode build folder collapsed
/// as a whole. A path outside home on an external volume keeps the volume's mount point in place
/// of the top folder, as home keeps "~": "<mount point>/<first folder>/*", the mount point alone
/// for itself. Otherwise every path on a USB stick would read "/run/*" or "/media/*".
std::string
generalizeDerivedDataPath(std::string_view path, std::string_view homePath,
                          std::optional<std::string_view> volumeMountPoint = std::nullopt);

/// The full path with home written as "~", repeated and trailing "/" gone, and every component
/// that is a UUID or 24 or more characters long replaced by "<redacted>".
std::string redactHomePath(std::string_view path, std::string_view homePath);

/// `path` with the `loginName` folder of "/media/<login>" or "/run/media/<login>" written as
/// `replacement`; any other path, another user's folder among them, as it is.
std::string hidingLoginFolder(std::string_view path, std::string_view loginName,
                              std::string_view replacement);

/// `path` standardised as a file path ("/" when empty), then put into the policy's form; in both
/// forms the user's own folder of the volume folders reads "*" (generalised) or "<redacted>".
std::string applyPathPolicy(std::string_view path, MCPPathPolicy policy,
                            const MCPPathPlaces& places);

/// `path` standardised as a file path; a relative or empty path is taken against "/", so the
/// server's working directory never finds its way into a result.
std::string mcpStandardizedPath(std::string_view path);

/// True when `path` is `homePath` or lies inside it (byte-wise, component-aligned).
bool isHomeOrInside(std::string_view path, std::string_view homePath);

/// A user-written path made absolute: exactly "~" is `homePath`, otherwise every "~" is replaced
/// by `homePath`; then standardised.
std::string expandingTildes(std::string_view text, std::string_view homePath);

} // namespace kelvane
