#pragma once

#include "ActionsEngine/CleanupErrorDiagnostics.h"
#include "ActionsEngine/CleanupErrorReason.h"
#include "ActionsEngine/CleanupRemovalStrategy.h"
#include "ActionsEngine/PlatformError.h"

#include <optional>
#include <string>

namespace kelvane {

/// The reason for `error` by its own domain and code; its underlying errors never count.
CleanupErrorReason classifyCleanupError(const PlatformError& error);

/// The record of `error` and of its first underlying error (one level), with the label and
/// strategy of the step that met it.
CleanupErrorDiagnostics makeCleanupErrorDiagnostics(const PlatformError& error,
                                                    std::optional<std::string> operation,
                                                    std::optional<CleanupRemovalStrategy> strategy);

/// The error under "NSUnderlyingError", else the first error in the "NSUnderlyingErrors" list.
std::shared_ptr<const PlatformError> underlyingError(const PlatformError& error);

/// A value of an error's additional information as text: lists joined with ", ", dictionaries
/// as sorted "key=value" items joined with ", ", errors as "domain#code: description".
std::string diagnosticValueString(const DiagnosticValue& value);

} // namespace kelvane
