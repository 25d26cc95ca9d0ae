#pragma once

#include "Support/KelvaneError.h"

#include <stop_token>
#include <string>

namespace kelvane {

/// Thrown by work that stops because it was cancelled: a task whose stop was requested, a
/// channel read that was cancelled, or a channel whose producer went away without finishing.
class CancellationError : public KelvaneError {
public:
    CancellationError();

    std::string typeName() const override;
};

/// Throws CancellationError when a stop was requested on `token`; a token without a stop
/// state never throws.
void throwIfCancelled(const std::stop_token& token);

} // namespace kelvane
