#pragma once

#include "DomainModels/FileNode.h"
#include "Kelvane/Cleanup/CleanupActionRequest.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// `path` as the user reads it: "~" for the home folder, "~/…" below it, else the standardised
/// path. Both are standardised first.
std::string abbreviatedHomePath(std::string_view path, std::string_view homePath);

/// Why a cleanup of `displayPath` is refused, in its single-item or collector wording.
std::string cleanupGuardrailMessage(LocalizationLookup& localization, std::string_view displayPath,
                                    bool isCollectorCleanup);

/// The high-risk root among `targets` that sorts first (standardised, byte order), with its
/// display path and message; none when no target is one.
std::optional<CleanupGuardrailBlock> cleanupGuardrailBlockOf(const std::vector<FileNode>& targets,
                                                             bool isCollectorCleanup,
                                                             std::string_view homePath,
                                                             LocalizationLookup& localization);

} // namespace kelvane
