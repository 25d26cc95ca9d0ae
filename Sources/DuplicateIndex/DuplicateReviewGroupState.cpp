/*
 * Derives the key that identifies a duplicate group, builds and ranks the user's states for such
 * groups, and converts the states to and from JSON. A key is a hash over one assembled text, so
 * changing how that text is put together, even by one separator, gives existing groups new keys
 * and their stored states no longer match. Ranking is a chain of tie-breaks in which a later field
 * counts only when all earlier ones are equal. The JSON form carries a schema version, which
 * decoding checks first.
 */
#include "DuplicateIndex/DuplicateReviewGroupState.h"

#include "DuplicateIndex/DuplicateGroupSummary.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace kelvane::duplicateindex {

namespace {

std::string sha256Hex(std::string_view text) {
    // Room for the largest digest the library makes; `length` receives the bytes really written,
    // 32 for SHA-256, which become 64 hex digits.
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 is not available");
    static constexpr char hexDigits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned int index = 0; index < length; ++index) {
        // High half first, and two digits for every byte: 0xA7 gives "a7" and 0x05 gives "05".
        hex += hexDigits[digest[index] >> 4];
        hex += hexDigits[digest[index] & 15];
    }
    return hex;
}

} // namespace

DuplicateReviewGroupStateKey
DuplicateReviewGroupStateKey::make(std::int64_t sizeInBytes, std::string_view algorithm,
                                   std::string_view digest,
                                   const std::vector<std::string>& memberPaths) {
    std::vector<std::string> paths;
    paths.reserve(memberPaths.size());
    // Standardised before sorting, because the order must depend on the final paths: "/a/./z" as
    // written sorts before "/a/b", but as "/a/z" it belongs after it. Repeated paths are kept, so
    // they change the key.
    for (const std::string& path : memberPaths)
        paths.push_back(standardizedFilePath(path));
    std::sort(paths.begin(), paths.end(), canonicallyBefore);
    constexpr char recordSeparator = '\x1E';
    std::string text = "exact-file-review-state-v1";
    text += recordSeparator;
    // The template argument is spelled out because std::max cannot deduce one type from a 64-bit
    // size and an int literal. A size of -5 is written as "size=0".
    text += "size=" + std::to_string(std::max<std::int64_t>(sizeInBytes, 0));
    text += recordSeparator;
    text += "algorithm=" + unicode::lowercased(algorithm);
    text += recordSeparator;
    text += "digest=" + unicode::lowercased(digest);
    text += recordSeparator;
    text += "members=";
    // The separator goes between paths only; with no members the text simply ends in "members=".
    for (std::size_t index = 0; index < paths.size(); ++index) {
        if (index > 0)
            text += '\x1F';
        text += paths[index];
    }
    return {"exact-file-v1:" + sha256Hex(text)};
}

DuplicateReviewGroupUserState
DuplicateReviewGroupUserState::make(DuplicateReviewGroupStateKey groupKey,
                                    DuplicateReviewQueueState queueState,
                                    std::optional<std::string> pinnedKeeperPath, Date createdAt,
                                    Date updatedAt, std::optional<std::string> lastReasonID) {
    // An absent path stays absent and is not turned into the standardised form of an empty one.
    if (pinnedKeeperPath)
        pinnedKeeperPath = standardizedFilePath(*pinnedKeeperPath);
    return {std::move(groupKey), queueState, std::move(pinnedKeeperPath),
            createdAt,           updatedAt,  std::move(lastReasonID)};
}

bool DuplicateReviewGroupUserState::isPreferred(const DuplicateReviewGroupUserState& candidate,
                                                const DuplicateReviewGroupUserState& incumbent) {
    // Decides only when the times differ. With equal update times and creation times 5 and 3, the
    // candidate created at 5 wins and nothing below is looked at.
    if (candidate.updatedAt != incumbent.updatedAt)
        return candidate.updatedAt > incumbent.updatedAt;
    if (candidate.createdAt != incumbent.createdAt)
        return candidate.createdAt > incumbent.createdAt;
    const auto compare = [](std::string_view lhs, std::string_view rhs) {
        return unicode::compareCanonical(lhs, rhs);
    };
    // Compared by text, not by enumerator value, so "unreviewed" beats "reviewed", which beats
    // "ignored", which beats "blocked". Renaming a raw value can therefore change which state
    // wins.
    if (const auto order = compare(rawValue(candidate.queueState), rawValue(incumbent.queueState));
        order != 0)
        return order > 0;
    // An absent path counts as empty text, so it loses to a non-empty one and ties with an empty
    // one.
    if (const auto order = compare(candidate.pinnedKeeperPath.value_or(""),
                                   incumbent.pinnedKeeperPath.value_or(""));
        order != 0)
        return order > 0;
    return compare(candidate.lastReasonID.value_or(""), incumbent.lastReasonID.value_or("")) > 0;
}

} // namespace kelvane::duplicateindex

using namespace kelvane;
using namespace kelvane::duplicateindex;

void JsonCoding<DuplicateReviewGroupUserState>::encode(JsonWriter& writer,
                                                       const DuplicateReviewGroupUserState& state) {
    writer.beginObject();
    writer.member("createdAt", state.createdAt);
    writer.member("groupKey", state.groupKey.rawValue);
    writer.optionalMember("lastReasonID", state.lastReasonID);
    writer.optionalMember("pinnedKeeperPath", state.pinnedKeeperPath);
    writer.member("queueState", state.queueState);
    writer.member("schemaVersion", 1);
    writer.member("updatedAt", state.updatedAt);
    writer.endObject();
}

DuplicateReviewGroupUserState
JsonCoding<DuplicateReviewGroupUserState>::decode(const JsonValue& value) {
    const JsonObject object = value.object();
    // Checked before the other members are read, so a state of another version is refused for its
    // version and not for a member it happens to lack.
    if (object.required<std::int64_t>("schemaVersion") != 1)
        value.fail(JsonDecodingError::Kind::dataCorrupted, "the schema version is not 1");
    DuplicateReviewGroupUserState state;
    state.groupKey = {object.required<std::string>("groupKey")};
    state.queueState = object.required<DuplicateReviewQueueState>("queueState");
    state.pinnedKeeperPath = object.optional<std::string>("pinnedKeeperPath");
    state.createdAt = object.required<Date>("createdAt");
    state.updatedAt = object.required<Date>("updatedAt");
    state.lastReasonID = object.optional<std::string>("lastReasonID");
    return state;
}
