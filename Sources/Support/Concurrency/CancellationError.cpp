/*
 * Defines the exception that marks cancelled work and a check that tasks can call between steps to
 * stop early.
 */
#include "Support/Concurrency/CancellationError.h"

namespace kelvane {

CancellationError::CancellationError() : KelvaneError("The operation was cancelled.") {}

std::string CancellationError::typeName() const {
    return "CancellationError";
}

void throwIfCancelled(const std::stop_token& token) {
    if (token.stop_requested()) {
        throw CancellationError();
    }
}

} // namespace kelvane
