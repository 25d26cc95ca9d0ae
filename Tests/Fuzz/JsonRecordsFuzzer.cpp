// The input as each stored JSON record, in every date form a store uses. A decode may fail only
// with JsonDecodingError; a record that decodes must encode, and its encoding must decode to an
// equal record. The fast entries decoder and the compact row count must agree with the general
// decoder.

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "FuzzSupport.h"
#include "IndexStore/IndexStore.h"
#include "ReportsEngine/CompactFootprintEntries.h"
#include "ReportsEngine/FileBackedPreparedSnapshotStore.h"
#include "ReportsEngine/FileBackedSnapshotStore.h"
#include "ReportsEngine/FootprintEntriesDecoder.h"
#include "ReportsEngine/ReportsStoreFiles.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "ReportsEngine/SnapshotSession.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace kelvane;
using namespace kelvane::fuzz;

namespace {

// Pairs the options for reading a record with those for writing it. Both must name the same date
// form, because checkRoundTrip reads the encoder's text back with the same decoding. The name
// serves only the findings.
struct Coding {
    std::string_view name;
    JsonDecoderOptions decoding;
    JsonEncoderOptions encoding;
};

// Shared by the two ISO 8601 codings, which therefore differ only in the text their encoders
// write.
constexpr JsonDecoderOptions iso8601Decoding{.dateForm = JsonDateForm::iso8601};

// The default form, the index store's compact form and the reports stores' indented form.
constexpr std::array codings{
    Coding{"seconds since 2001", {}, {}},
    Coding{"ISO 8601, compact",
           iso8601Decoding,
           {.keyOrder = JsonKeyOrder::sorted, .dateForm = JsonDateForm::iso8601}},
    Coding{"ISO 8601, indented",
           iso8601Decoding,
           {.keyOrder = JsonKeyOrder::sorted,
            .prettyPrinted = true,
            .escapeSlashes = false,
            .dateForm = JsonDateForm::iso8601}},
};

// An empty result means that the text was refused with JsonDecodingError, the one permitted
// failure. The last handler returns no value, so this relies on finding not returning.
template <typename Record>
std::optional<Record> decodeOrRefuse(std::string_view text, const JsonDecoderOptions& options,
                                     const std::string& what) {
    try {
        return decodeJson<Record>(text, options);
    } catch (const JsonDecodingError&) {
        return std::nullopt;
    } catch (...) {
        finding(what + " threw " + describeCurrentException());
    }
}

// Record needs equality as well as decoding and encoding, since the last step compares two decoded
// values.
template <typename Record>
void checkRoundTrip(std::string_view typeName, std::string_view text) {
    for (const Coding& coding : codings) {
        const std::string what =
            "decodeJson<" + std::string(typeName) + "> (" + std::string(coding.name) + ")";
        const std::optional<Record> decoded = decodeOrRefuse<Record>(text, coding.decoding, what);
        // A refusal ends this coding only: the same text may still decode under another date form.
        if (!decoded)
            continue;
        std::string encoded;
        try {
            encoded = encodeJson(*decoded, coding.encoding);
        } catch (...) {
            finding(what +
                    " decoded a record that encodeJson refuses: " + describeCurrentException());
        }
        std::optional<Record> again;
        // Here even a JsonDecodingError is a finding, because the text comes from the encoder and
        // not from the input.
        try {
            again = decodeJson<Record>(encoded, coding.decoding);
        } catch (...) {
            finding(what + " cannot read its own encoding " + encoded + ": " +
                    describeCurrentException());
        }
        // Records are compared, not texts: the input may differ from its encoding in spacing or
        // key order and still be correct.
        require(*again == *decoded,
                what + " reads its own encoding " + encoded + " as a different record");
    }
}

// An empty list gives "0 rows", which stays distinct from "refused".
std::string describe(const std::optional<std::vector<SnapshotFootprintEntry>>& rows) {
    return rows ? std::to_string(rows->size()) + " rows" : "refused";
}

// Cut into parts of a few bytes or counted whole, the compact count is a number only where the
// general decoder reads as many rows, and the same number either way.
void checkCompactCount(std::string_view text,
                       const std::optional<std::vector<SnapshotFootprintEntry>>& general) {
    const std::optional<std::size_t> whole =
        countCompactFootprintEntries(text, std::numeric_limits<std::size_t>::max());
    const std::optional<std::size_t> cut = countCompactFootprintEntries(text, 16);
    // An absent count passes even where the general decoder reads rows. With 3 general rows, a
    // count of 3 or none passes and 2 is a finding; with a refused text, even a count of 0 is one.
    for (const std::optional<std::size_t>& rows : {whole, cut}) {
        if (rows && (!general || *rows != general->size()))
            finding("countCompactFootprintEntries gave " + std::to_string(*rows) +
                    " rows where the general decoder gave " + describe(general));
    }
    // Once the whole text gives a number, the cut count must give it too: 3 against none is a
    // finding. Without a whole count, the cut one has only the loop above to satisfy.
    if (whole && cut != whole)
        finding("countCompactFootprintEntries of the text cut into parts differs from its count "
                "of the whole");
}

void checkEntriesDecoders(std::string_view text) {
    // Stays empty when decode refuses the text, so that a refusal can be compared like a result.
    std::optional<std::vector<SnapshotFootprintEntry>> fast;
    try {
        // Decoding works on its own copy, so text still holds the input for the decoders and
        // counts that follow.
        std::string copy(text);
        fast = FootprintEntriesDecoder::decode(copy);
    } catch (const JsonDecodingError&) {
    } catch (...) {
        finding("FootprintEntriesDecoder::decode threw " + describeCurrentException());
    }
    const auto general = decodeOrRefuse<std::vector<SnapshotFootprintEntry>>(
        text, reportsStore::decoding, "decodeJson<std::vector<SnapshotFootprintEntry>>");
    // Compares refusals and row contents, but the message gives only row counts, so rows that
    // differ in one field can read as "3 rows" against "3 rows".
    if (fast != general)
        finding("FootprintEntriesDecoder gave " + describe(fast) +
                " where the general decoder gave " + describe(general));
    std::optional<std::size_t> counted;
    try {
        counted = FootprintEntriesDecoder::count(text);
    } catch (const JsonDecodingError&) {
    } catch (...) {
        finding("FootprintEntriesDecoder::count threw " + describeCurrentException());
    }
    // Stricter than the compact count: both must refuse or both must answer. The first test also
    // ensures that counted holds a value when it is dereferenced.
    if (counted.has_value() != general.has_value() || (general && *counted != general->size()))
        finding("FootprintEntriesDecoder::count disagrees with the general decoder");
    checkCompactCount(text, general);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = asText(data, size);
    // Parses without any record type; the result is dropped, as only the kind of exception
    // matters.
    try {
        (void)parseJson(text);
    } catch (const JsonDecodingError&) {
    } catch (...) {
        finding("parseJson threw " + describeCurrentException());
    }
    checkRoundTrip<ScanSession>("ScanSession", text);
    checkRoundTrip<FileNode>("FileNode", text);
    checkRoundTrip<SnapshotSession>("SnapshotSession", text);
    checkRoundTrip<SnapshotFootprintEntry>("SnapshotFootprintEntry", text);
    checkRoundTrip<FileBackedIndexStore::StoreManifest>("StoreManifest", text);
    checkRoundTrip<FileBackedSnapshotStore::Manifest>("FileBackedSnapshotStore::Manifest", text);
    checkRoundTrip<FileBackedPreparedSnapshotStore::PreparedSnapshotMetadata>(
        "PreparedSnapshotMetadata", text);
    // Takes the text as a whole array of entries, where the round trip above took it as a single
    // one.
    checkEntriesDecoders(text);
    return 0;
}
