#include "DuplicateIndex/ParallelParts.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

using kelvane::duplicateindex::encodeInPieces;

namespace {

void appendValues(std::string& text, std::size_t first, std::size_t end) {
    for (std::size_t value = first; value < end; ++value)
        text += std::to_string(value) + ',';
}

std::string valuesText(std::size_t count) {
    std::string text;
    appendValues(text, 0, count);
    return text;
}

} // namespace

// A window smaller than the cores, or of one piece, makes the encoders wait on the writer; the
// text must still come out whole and in order, whatever the pieces' sizes.
TEST(EncodeInPieces, WritesEveryValueInOrderWhateverTheWindow) {
    struct Case {
        std::size_t count, valuesPerPiece, piecesInFlight;
    };
    for (const Case& c : {Case{0, 4, 4}, Case{1, 4, 4}, Case{10, 3, 1}, Case{5000, 7, 2},
                          Case{5000, 1, 3}, Case{20000, 64, 32}}) {
        SCOPED_TRACE(c.count);
        SCOPED_TRACE(c.piecesInFlight);
        std::string written;
        std::size_t pieces = 0;
        encodeInPieces(c.count, c.valuesPerPiece, c.piecesInFlight, appendValues,
                       [&](std::string_view text) {
                           if (++pieces % 97 == 0)
                               std::this_thread::yield();
                           written += text;
                       });
        EXPECT_EQ(written, valuesText(c.count));
    }
}

// An error on either side must reach the caller once the encoders stop, not hang or end quietly,
// and nothing is written past the piece that failed.
TEST(EncodeInPieces, RethrowsAnErrorOfEncodingWritingOrTheCheckBeforeEachPiece) {
    enum class Failing { append, write, beforeWrite };
    for (const Failing failing : {Failing::append, Failing::write, Failing::beforeWrite}) {
        SCOPED_TRACE(static_cast<int>(failing));
        std::size_t writes = 0;
        std::size_t checks = 0;
        const auto append = [&](std::string& text, std::size_t first, std::size_t end) {
            if (failing == Failing::append && first == 500)
                throw std::runtime_error("append");
            appendValues(text, first, end);
        };
        const auto write = [&](std::string_view) {
            if (failing == Failing::write && writes == 50)
                throw std::runtime_error("write");
            ++writes;
        };
        const auto beforeWrite = [&] {
            if (failing == Failing::beforeWrite && checks == 50)
                throw std::runtime_error("check");
            ++checks;
        };
        EXPECT_THROW(encodeInPieces(2000, 10, 4, append, write, beforeWrite), std::runtime_error);
        EXPECT_LE(writes, 50u);
    }
}
