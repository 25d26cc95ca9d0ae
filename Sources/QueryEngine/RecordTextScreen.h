#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Tells, from a node's record as the node-stream writer writes it, whether the lower-case
/// mapping of its name or path can contain a search text, without decoding the record. It lets
/// through every record that can: where only the mapping itself can tell (an escape other than
/// "\/", text that is not UTF-8, or one of the two letters whose mapping holds an ASCII letter:
/// KELVIN SIGN and LATIN CAPITAL LETTER I WITH DOT ABOVE), the record passes. Every other ASCII
/// byte of such a mapping is the ASCII lower case of the record's own byte, so a record passes
/// when its bytes, so lower-cased, hold the longest run of the text's ASCII bytes that a record
/// holds as they are (a "/" also as "\/"). A text without such a run passes every record with
/// bytes that are not ASCII.
class RecordTextScreen {
public:
    /// `loweredText` is the search text lower-cased already.
    explicit RecordTextScreen(std::string_view loweredText);

    /// Keeps, of the records of a block as NodeRecordFile::BlockScreen hands them, those whose
    /// mapping may contain the text.
    void keepMayContain(std::string_view text, std::span<const std::size_t> recordEnds,
                        std::vector<std::uint32_t>& kept) const;

private:
    /// The longest run of the text's ASCII bytes but quotes, backslashes and control
    /// characters; empty when it has none.
    std::string asciiRun_;
    /// The run with each "/" written "\/".
    std::string escapedASCIIRun_;
};

} // namespace kelvane
