/*
 * Compares, normalizes, case-maps, trims and measures UTF-8 text, mostly through ICU. Most
 * functions first pass their input through wellFormed, so malformed bytes are treated as the
 * replacement characters that displayText shows for them. Views returned by the helpers point into
 * the caller's text or a local `storage` string, and public functions copy before that string goes
 * away. Pure ASCII takes shortcuts that give the same answer without normalization or a break
 * iterator. Two things outlive a call: a cache of collators shared under a mutex, and one break
 * iterator per thread.
 */
#include "Support/Unicode.h"

#include "Support/GraphemePrefix.h"
#include "Support/Utf8.h"

#include <unicode/brkiter.h>
#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <tuple>

namespace kelvane::unicode {
namespace {

constexpr std::string_view replacementCharacter = "\xEF\xBF\xBD";

bool isWhiteSpaceOrLineBreak(UChar32 codePoint) {
    // Tab to carriage return and U+0085 are control characters to ICU, so the category test below
    // would miss them. That test covers the other spaces, such as the no-break space.
    if ((codePoint >= 0x09 && codePoint <= 0x0D) || codePoint == 0x85)
        return true;
    const auto type = u_charType(codePoint);
    return type == U_SPACE_SEPARATOR || type == U_LINE_SEPARATOR || type == U_PARAGRAPH_SEPARATOR;
}

// Warnings pass: ICU reports a fallback to default data with a status that U_FAILURE does not
// count as an error.
void throwOnFailure(UErrorCode status, const char* operation) {
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("ICU ") + operation +
                                 " failed: " + u_errorName(status));
    }
}

// ICU takes lengths as int32_t, and a longer text would turn into a wrong or negative length in
// the cast. The piece only refers to `text`, which must outlive it.
icu::StringPiece piece(std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())) {
        throw std::length_error("text too long for ICU");
    }
    return {text.data(), static_cast<int32_t>(text.size())};
}

/// The text itself when it is well formed, else its display form kept in `storage`.
std::string_view wellFormed(std::string_view text, std::string& storage) {
    // Callers must keep both `text` and `storage` alive and unchanged while they use the view, as
    // it may point into either.
    if (isValidUTF8(text)) {
        return text;
    }
    storage = displayText(text);
    return storage;
}

// ICU owns this shared instance; callers may use it from any thread but must not delete it.
const icu::Normalizer2& nfcNormalizer() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFCInstance(status);
    throwOnFailure(status, "NFC instance");
    return *normalizer;
}

const icu::Normalizer2& nfdNormalizer() {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = icu::Normalizer2::getNFDInstance(status);
    throwOnFailure(status, "NFD instance");
    return *normalizer;
}

// Expects well-formed text, which callers get from wellFormed. The size given to the sink is only
// a first capacity; the result may grow beyond it, as decomposed text often does.
std::string normalizeWellFormed(const icu::Normalizer2& normalizer, std::string_view text) {
    std::string result;
    icu::StringByteSink<std::string> sink(&result, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    normalizer.normalizeUTF8(0, piece(text), sink, nullptr, status);
    throwOnFailure(status, "normalization");
    return result;
}

bool isNFC(std::string_view wellFormedText) {
    // ASCII characters neither compose with each other nor decompose, so such text is already
    // normalized.
    if (isASCII(wellFormedText)) {
        return true;
    }
    UErrorCode status = U_ZERO_ERROR;
    const bool normalized = nfcNormalizer().isNormalizedUTF8(piece(wellFormedText), status);
    throwOnFailure(status, "normalization check");
    return normalized;
}

/// The NFC form of the text: the text itself when it already is, else kept in `storage`.
std::string_view canonicalForm(std::string_view text, std::string& storage) {
    const std::string_view input = wellFormed(text, storage);
    if (isNFC(input)) {
        return input;
    }
    // `input` may point into `storage` here. The new string is complete before the assignment
    // replaces the old content, so the view is not read after it goes stale.
    storage = normalizeWellFormed(nfcNormalizer(), input);
    return storage;
}

// Full folding can change the length: "ß" becomes "ss".
std::string foldWellFormed(std::string_view text) {
    std::string result;
    icu::StringByteSink<std::string> sink(&result, static_cast<int32_t>(text.size()));
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8Fold(U_FOLD_CASE_DEFAULT, piece(text), sink, nullptr, status);
    throwOnFailure(status, "case folding");
    return result;
}

/// Canonical caseless form: decomposing first lets folding see every cased letter.
std::string caselessForm(std::string_view text) {
    std::string storage;
    const std::string_view input = wellFormed(text, storage);
    if (isASCII(input)) {
        return foldWellFormed(input);
    }
    const std::string decomposed = normalizeWellFormed(nfdNormalizer(), input);
    // Composing last gives both spellings of a letter one form: "É" splits into "E" and an accent,
    // folds to "e" and the accent and ends as "é", just as the already split spelling does.
    return normalizeWellFormed(nfcNormalizer(), foldWellFormed(decomposed));
}

template <typename Ordering>
Ordering byteOrder(std::string_view a, std::string_view b) {
    // char_traits<char> compares as unsigned char, and UTF-8 byte order is scalar order.
    const int result = a.compare(b);
    return result < 0 ? Ordering::less : result > 0 ? Ordering::greater : Ordering::equivalent;
}

/// Collators by locale and settings, made once and never changed afterwards: ICU collators are
/// safe to share between threads for comparing once their attributes are set.
class CollatorCache {
public:
    const icu::Collator& collator(std::string_view localeIdentifier, UColAttributeValue strength,
                                  bool numeric) {
        // Held while a missing collator is made, so two threads asking for the same settings get
        // one object. If make throws, nothing is stored and the next call tries again.
        std::lock_guard lock(mutex_);
        auto key = std::make_tuple(std::string(localeIdentifier), strength, numeric);
        auto found = collators_.find(key);
        if (found == collators_.end()) {
            found =
                collators_.emplace(std::move(key), make(localeIdentifier, strength, numeric)).first;
        }
        // The reference stays good after the lock is released: entries are never removed, and the
        // collator sits behind a pointer that later insertions do not move.
        return *found->second;
    }

private:
    /// The C and POSIX locales collate with the root order: ICU reads them as en_US_POSIX, whose
    /// byte-like order keeps case apart and would undo "case-insensitive".
    static icu::Locale collationLocale(std::string_view localeIdentifier) {
        // The copy supplies the terminating null that the C string parameter needs and a
        // string_view does not promise.
        const icu::Locale locale =
            icu::Locale::createCanonical(std::string(localeIdentifier).c_str());
        const std::string_view language = locale.getLanguage();
        const bool isPosix = language == "c" || language == "posix" ||
                             std::string_view(locale.getVariant()) == "POSIX";
        return isPosix ? icu::Locale::getRoot() : locale;
    }

    static std::unique_ptr<icu::Collator> make(std::string_view localeIdentifier,
                                               UColAttributeValue strength, bool numeric) {
        const icu::Locale locale = collationLocale(localeIdentifier);
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(locale, status));
        if (U_FAILURE(status)) {
            // The status has to be cleared first, since ICU calls do nothing when they are handed
            // a failed one. The root collator then stands in for the locale's own.
            status = U_ZERO_ERROR;
            collator.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
            throwOnFailure(status, "collator");
        }
        collator->setAttribute(UCOL_STRENGTH, strength, status);
        // With normalization on, composed and decomposed spellings of a letter compare equal
        // without callers having to normalize.
        collator->setAttribute(UCOL_NORMALIZATION_MODE, UCOL_ON, status);
        // Numeric collation compares runs of digits by value: "file2" sorts before "file10".
        collator->setAttribute(UCOL_NUMERIC_COLLATION, numeric ? UCOL_ON : UCOL_OFF, status);
        // One check covers the three settings, because a failure makes the later calls leave the
        // status alone.
        throwOnFailure(status, "collator settings");
        return collator;
    }

    std::mutex mutex_;
    std::map<std::tuple<std::string, UColAttributeValue, bool>, std::unique_ptr<icu::Collator>>
        collators_;
};

CollatorCache& collatorCache() {
    // Made on first use; the language guarantees that threads arriving together construct it once.
    static CollatorCache cache;
    return cache;
}

// Malformed bytes compare as replacement characters, so two different malformed texts can come out
// equivalent; compareCanonical tells those apart.
std::weak_ordering collate(const icu::Collator& collator, std::string_view a, std::string_view b) {
    std::string storageA;
    std::string storageB;
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = collator.compareUTF8(piece(wellFormed(a, storageA)),
                                                         piece(wellFormed(b, storageB)), status);
    throwOnFailure(status, "collation");
    return result == UCOL_LESS      ? std::weak_ordering::less
           : result == UCOL_GREATER ? std::weak_ordering::greater
                                    : std::weak_ordering::equivalent;
}

// Expects ASCII only, where CR followed by LF is the one pair that forms a single grapheme:
// "a\r\nb" has 4 bytes and counts 3.
std::size_t asciiGraphemeCount(std::string_view text) {
    std::size_t count = text.size();
    for (std::size_t index = 1; index < text.size(); ++index) {
        if (text[index - 1] == '\r' && text[index] == '\n') {
            --count;
        }
    }
    return count;
}

icu::BreakIterator& characterBreakIterator() {
    // Break iterators keep their position, so each thread has its own.
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> made(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        throwOnFailure(status, "character break iterator");
        return made;
    }();
    return *iterator;
}

} // namespace

bool isASCII(std::string_view text) {
    // Eight bytes at a time: paths are compared by this test on every step of a sort.
    constexpr std::uint64_t highBits = 0x8080808080808080ULL;
    std::size_t index = 0;
    std::uint64_t seen = 0;
    for (; index + 8 <= text.size(); index += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + index, sizeof(word));
        // Collecting the bits avoids a branch per word. One byte of 0x80 or more leaves its high
        // bit set in `seen`, whichever word it came from; the bytes left over at the end land in
        // the lowest byte, which the mask covers too. Empty text counts as ASCII.
        seen |= word;
    }
    for (; index < text.size(); ++index)
        seen |= static_cast<unsigned char>(text[index]);
    return (seen & highBits) == 0;
}

bool isValidUTF8(std::string_view text) {
    for (std::size_t offset = 0; offset < text.size();) {
        if (static_cast<unsigned char>(text[offset]) < 0x80) {
            ++offset;
            continue;
        }
        const auto [length, isScalar] = utf8SequenceAt(text.substr(offset));
        if (!isScalar) {
            return false;
        }
        // The loop moves on only by this length, so utf8SequenceAt must not answer zero for a text
        // that is not empty.
        offset += length;
    }
    return true;
}

std::string displayText(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t offset = 0; offset < text.size();) {
        const auto [length, isScalar] = utf8SequenceAt(text.substr(offset));
        if (isScalar) {
            result.append(text.substr(offset, length));
        } else {
            // The result can outgrow the reserved size, as the replacement takes three bytes and
            // may stand for a single one.
            result.append(replacementCharacter);
        }
        offset += length;
    }
    return result;
}

// Answers a view into `text` itself, so it lives only as long as the caller's bytes. The text need
// not be well formed: a malformed sequence is no white space and ends the trimming on its side.
// Text that is all white space gives an empty view.
std::string_view trimmedWhitespaceAndNewlines(std::string_view text) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto length = piece(text).length();
    std::int32_t start = 0;
    while (start < length) {
        std::int32_t next = start;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, next, length, codePoint);
        // U8_NEXT sets a negative code point for a malformed sequence.
        if (codePoint < 0 || !isWhiteSpaceOrLineBreak(codePoint))
            break;
        start = next;
    }
    std::int32_t end = length;
    while (end > start) {
        // Step back to the lead byte of the last sequence, then read it forwards.
        std::int32_t candidate = end - 1;
        // Continuation bytes have the form 10xxxxxx and a sequence is at most four bytes long, so
        // three steps back are enough. A no-break space, C2 A0, is found from A0 by one step to
        // C2.
        while (candidate > start && end - candidate < 4 && (bytes[candidate] & 0xC0) == 0x80)
            --candidate;
        std::int32_t next = candidate;
        UChar32 codePoint = 0;
        U8_NEXT(bytes, next, length, codePoint);
        // The sequence has to end exactly at `end`. In "a " followed by a stray byte 0x80, the
        // step back lands on the space, but reading it stops one byte short, so the stray byte and
        // the space before it are kept.
        if (next != end || codePoint < 0 || !isWhiteSpaceOrLineBreak(codePoint))
            break;
        end = candidate;
    }
    return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
}

std::string nfc(std::string_view text) {
    std::string storage;
    return std::string(canonicalForm(text, storage));
}

std::string lowercased(std::string_view text) {
    // Most names and paths are ASCII; their mapping needs no ICU.
    if (isASCII(text)) {
        std::string result(text);
        std::transform(result.begin(), result.end(), result.begin(), asciiLowercased);
        return result;
    }
    // The whole text goes to ICU in one call because a mapping can depend on the neighbours: a
    // Greek capital sigma takes another small form at the end of a word.
    std::string storage;
    const std::string_view input = wellFormed(text, storage);
    std::string result;
    icu::StringByteSink<std::string> sink(&result, static_cast<int32_t>(input.size()));
    UErrorCode status = U_ZERO_ERROR;
    icu::CaseMap::utf8ToLower("", 0, piece(input), sink, nullptr, status);
    throwOnFailure(status, "lower-case mapping");
    return result;
}

// Folds without normalizing, so a composed and a decomposed "é" stay different here; caselessForm
// brings them together.
std::string caseFolded(std::string_view text) {
    std::string storage;
    return foldWellFormed(wellFormed(text, storage));
}

// Orders by NFC form first, so canonically equivalent well-formed texts are equal even when their
// bytes differ. The later steps matter only for malformed text, which can share its display form
// with another text.
std::strong_ordering compareCanonical(std::string_view a, std::string_view b) {
    std::string storageA;
    std::string storageB;
    const auto order =
        byteOrder<std::strong_ordering>(canonicalForm(a, storageA), canonicalForm(b, storageB));
    if (order != 0) {
        return order;
    }
    const bool aWellFormed = isValidUTF8(a);
    const bool bWellFormed = isValidUTF8(b);
    if (aWellFormed && bWellFormed) {
        return std::strong_ordering::equal;
    }
    if (aWellFormed != bWellFormed) {
        // A text that really contains a replacement character sorts before one with malformed
        // bytes in its place.
        return aWellFormed ? std::strong_ordering::less : std::strong_ordering::greater;
    }
    // Both are malformed and look the same, so the raw bytes decide, and only identical ones are
    // equal.
    return byteOrder<std::strong_ordering>(a, b);
}

// Uses no locale, so the order is the same on every system; accents still count.
std::weak_ordering caseInsensitiveCompare(std::string_view a, std::string_view b) {
    return byteOrder<std::weak_ordering>(caselessForm(a), caselessForm(b));
}

std::string systemLocaleIdentifier() {
    return icu::Locale::getDefault().getName();
}

std::weak_ordering localizedCaseInsensitiveCompare(std::string_view a, std::string_view b,
                                                   std::string_view localeIdentifier) {
    // Secondary strength ignores case but not accents: "a" equals "A" and differs from "á". Digits
    // compare one by one, so "file10" comes before "file2".
    return collate(collatorCache().collator(localeIdentifier, UCOL_SECONDARY, false), a, b);
}

std::weak_ordering localizedStandardCompare(std::string_view a, std::string_view b,
                                            std::string_view localeIdentifier) {
    auto& cache = collatorCache();
    // This pass settles letters, accents and the values of numbers; case is looked at only when
    // they tie.
    if (const auto order = collate(cache.collator(localeIdentifier, UCOL_SECONDARY, true), a, b);
        order != 0) {
        return order;
    }
    if (const auto order = collate(cache.collator(localeIdentifier, UCOL_TERTIARY, true), a, b);
        order != 0) {
        return order;
    }
    // Numeric collation ignores leading zeros, so "file02" and "file2" tie in both passes. The
    // canonical order separates them, "file02" first, which keeps a sorted list stable from run to
    // run.
    return compareCanonical(a, b);
}

namespace {

// Calls `visit` with the byte offset at the end of each grapheme of the well-formed UTF-8
// `input`, in order, until it answers false.
template <typename Visit>
void visitGraphemeEnds(std::string_view input, Visit visit) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::StringPiece inputPiece = piece(input);
    // Closed on each way out, also when `visit` throws. Because the text is opened as UTF-8, the
    // boundaries are byte offsets and need no conversion.
    std::unique_ptr<UText, decltype(&utext_close)> utext(
        utext_openUTF8(nullptr, inputPiece.data(), inputPiece.length(), &status), &utext_close);
    throwOnFailure(status, "text access");
    icu::BreakIterator& iterator = characterBreakIterator();
    // The iterator is shared by all calls on this thread, so `visit` must not start another
    // grapheme walk: that would move this one onto another text.
    iterator.setText(utext.get(), status);
    throwOnFailure(status, "break iteration");
    // setText puts the iterator at offset 0, so the first next() answers the end of the first
    // grapheme. Empty input gives DONE at once and no visit.
    for (int32_t boundary = iterator.next(); boundary != icu::BreakIterator::DONE;
         boundary = iterator.next()) {
        if (!visit(static_cast<std::size_t>(boundary))) {
            return;
        }
    }
}

} // namespace

namespace {

bool isASCIIByte(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

/// Whether a character boundary lies at `index` of `text` whatever comes before and after: no
/// rule joins two ASCII characters but CR and LF, and no sequence the rules join across holds one.
bool isCertainBoundary(std::string_view text, std::size_t index) {
    // Reads the bytes on both sides, so `index` must lie between 1 and text.size() - 1.
    return isASCIIByte(text[index - 1]) && isASCIIByte(text[index]) &&
           !(text[index - 1] == '\r' && text[index] == '\n');
}

/// The characters of well-formed `input` when no rule joins any two of them, as none joins two
/// characters of the break property "Other"; none otherwise.
std::optional<std::size_t> unjoinedCharacterCount(std::string_view input) {
    std::size_t count = 0;
    const auto length = static_cast<std::int32_t>(input.size());
    for (std::int32_t offset = 0; offset < length; ++count) {
        UChar32 character = 0;
        U8_NEXT(input.data(), offset, length, character);
        // "日本" passes and counts 2 without a break iterator. A combining accent, a joiner, a flag
        // letter or a line break has another property and sends the piece to the iterator.
        if (u_getIntPropertyValue(character, UCHAR_GRAPHEME_CLUSTER_BREAK) != U_GCB_OTHER)
            return std::nullopt;
    }
    return count;
}

std::size_t iteratedGraphemeCount(std::string_view input) {
    if (const std::optional<std::size_t> count = unjoinedCharacterCount(input))
        return *count;
    std::size_t count = 0;
    visitGraphemeEnds(input, [&count](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

} // namespace

// Only the pieces around other characters than ASCII go through the break iterator, split from
// the rest at certain boundaries: a folder's path is mostly ASCII, and a walk counts each one.
std::size_t graphemeCount(std::string_view text) {
    // For "abécd" with a two-byte "é", the first round counts "a" as ASCII and "béc" as a piece of
    // 3; the second finds only "d" left, for 5 in all.
    std::string storage;
    const std::string_view input = wellFormed(text, storage);
    std::size_t count = 0;
    std::size_t start = 0;
    while (start < input.size()) {
        std::size_t other = start;
        while (other < input.size() && isASCIIByte(input[other]))
            ++other;
        // Without another non-ASCII character the rest needs no iterator; plain ASCII text ends
        // here in the first round.
        if (other == input.size())
            return count + asciiGraphemeCount(input.substr(start));
        // The ASCII character before another may join it; a CR stays with its LF.
        std::size_t pieceStart = other;
        // Takes at least one step back unless `other` is already at `start`. Stopping at `start`
        // is sound, as it is the beginning of the text or a certain boundary found by the round
        // before.
        while (pieceStart > start && !(pieceStart < other && isCertainBoundary(input, pieceStart)))
            --pieceStart;
        std::size_t pieceEnd = other + 1;
        // Going on to a certain boundary keeps combining marks and joined sequences in one piece,
        // so the counts of separate pieces can simply be added.
        while (pieceEnd < input.size() && !isCertainBoundary(input, pieceEnd))
            ++pieceEnd;
        count += asciiGraphemeCount(input.substr(start, pieceStart - start)) +
                 iteratedGraphemeCount(input.substr(pieceStart, pieceEnd - pieceStart));
        start = pieceEnd;
    }
    return count;
}

std::string graphemePrefix(std::string_view text, std::size_t count) {
    std::string storage;
    const std::string_view input = wellFormed(text, storage);
    std::size_t end = 0;
    std::size_t seen = 0;
    // The visitor takes a boundary before it compares the count, so without this test a count of 0
    // would still give one grapheme.
    if (count > 0) {
        visitGraphemeEnds(input, [&](std::size_t boundary) {
            end = boundary;
            // For "abc" and a count of 2, the walk stops at offset 2 and gives "ab". A count above
            // the number of graphemes runs to the end and gives the whole text.
            return ++seen < count;
        });
    }
    // Copied because `input` may point into the local `storage`; malformed text therefore comes
    // back in its display form.
    return std::string(input.substr(0, end));
}

} // namespace kelvane::unicode
