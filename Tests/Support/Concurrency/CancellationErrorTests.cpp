/*
 * Checks that throwIfCancelled passes a token with no stop source and one not yet stopped, then
 * after a stop request throws an error that can be caught as KelvaneError, with its name and
 * message.
 */
#include "Support/Concurrency/CancellationError.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

TEST(CancellationErrorTests, ThrownOnlyForAStoppedToken) {
    std::stop_source source;
    EXPECT_NO_THROW(throwIfCancelled(std::stop_token()));
    EXPECT_NO_THROW(throwIfCancelled(source.get_token()));
    source.request_stop();
    try {
        throwIfCancelled(source.get_token());
        FAIL() << "expected CancellationError";
    } catch (const KelvaneError& error) {
        EXPECT_EQ(error.typeName(), "CancellationError");
        EXPECT_EQ(error.localizedDescription(), "The operation was cancelled.");
    }
}

} // namespace
} // namespace kelvane
