#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Qt 6.4's moc cannot parse the concepts these headers bring in.
#ifndef Q_MOC_RUN
#include "ActionsEngine/CleanupItemError.h"
#endif

namespace kelvane {

class LocalizationLookup;

/// A sentence a failed item's message may be made of, as its maker writes it in English: a
/// "%@" stands for the one value it carries (a path, a tool's own text). A sentence that counts
/// is an ICU plural message of one argument "count", which its maker formats in English.
struct ItemErrorSentence {
    std::string_view key;
    std::string_view english;
};

/// `sentence` as its maker writes it: in English, with `value` in the place of its "%@".
std::string englishSentence(const ItemErrorSentence& sentence, const std::string& value);
/// A counting `sentence` as its maker writes it, for `count`.
std::string englishSentence(const ItemErrorSentence& sentence, std::int64_t count);

/// The line a failed item shows, in the interface language of `lookup`: a message that is one of
/// the actions engine's own sentences, or one of `moreSentences`, is worded through the lookup
/// with the value it carries; any other message (a path with the system's description of its
/// error, a tool's output) is shown as it was written.
std::string itemErrorLine(std::string_view message, LocalizationLookup& lookup,
                          std::span<const ItemErrorSentence> moreSentences = {});

/// `itemErrorLine` of the first `limit` errors, in order.
std::vector<std::string> itemErrorLines(const std::vector<CleanupItemError>& errors,
                                        std::size_t limit, LocalizationLookup& lookup,
                                        std::span<const ItemErrorSentence> moreSentences = {});

} // namespace kelvane
