#include "DuplicateIndex/DuplicateGroupSummariesCheck.h"

#include "DuplicateIndex/CompactObjectArray.h"
#include "DuplicateIndex/DuplicateGroupSummary.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonObjectArray.h"
#include "DuplicateIndex/OndemandDecoder.h"
#include "Support/StoreFiles.h"

namespace kelvane::duplicateindex {

namespace {

namespace ondemand = simdjson::ondemand;

/// Checks summaries in the form the store writes: every member known and given once, so that a
/// summary it passes is one the generic decoder reads the same.
class CompactGroupsCheck {
public:
    /// False when `object` is not such a summary.
    bool check(const CompactArrayObject& object) {
        try {
            ondemand::document document;
            decoder_.check(
                parser_.iterate(object.data, object.size, object.capacity).get(document));
            ondemand::value value;
            decoder_.check(document.get_value().get(value));
            checkSummary(value);
            const char* after = nullptr;
            return document.current_location().get(after) != simdjson::SUCCESS;
        } catch (const JsonDecodingError&) {
            return false;
        }
    }

private:
    void checkMemberPaths(ondemand::value value) {
        ondemand::array array;
        decoder_.check(value.get_array().get(array));
        for (auto element : array) {
            ondemand::value path;
            decoder_.check(element.get(path));
            decoder_.readText(path);
        }
    }

    void checkSummary(ondemand::value value) {
        OndemandMember<bool> id, sizeInBytes, fullHashRecordID, memberPaths, memberCount,
            logicalReclaimableBytes, lastCheckedAt, lastCheckState;
        const auto text = [this](ondemand::value field) {
            decoder_.readText(field);
            return true;
        };
        const auto int64 = [this](ondemand::value field) {
            decoder_.readInt64(field);
            return true;
        };
        decoder_.forEachMember(value, [&](std::string_view key, ondemand::value field) {
            if (key == "id")
                decoder_.assign(id, field, text);
            else if (key == "sizeInBytes")
                decoder_.assign(sizeInBytes, field, int64);
            else if (key == "fullHashRecordID")
                decoder_.assign(fullHashRecordID, field, text);
            else if (key == "memberPaths")
                decoder_.assign(memberPaths, field, [this](auto v) {
                    checkMemberPaths(v);
                    return true;
                });
            else if (key == "memberCount")
                decoder_.assign(memberCount, field, int64);
            else if (key == "logicalReclaimableBytes")
                decoder_.assign(logicalReclaimableBytes, field, int64);
            else if (key == "lastCheckedAt")
                decoder_.assign(lastCheckedAt, field, [this](auto v) {
                    decoder_.readDate(v);
                    return true;
                });
            else if (key == "lastCheckState")
                decoder_.assign(lastCheckState, field, [this](auto v) {
                    decoder_.readEnum<DuplicateLastCheckedState>(v);
                    return true;
                });
            else
                return false;
            return true;
        });
        for (auto [member, name] : {std::pair{&id, "id"},
                                    {&sizeInBytes, "sizeInBytes"},
                                    {&memberPaths, "memberPaths"},
                                    {&memberCount, "memberCount"},
                                    {&logicalReclaimableBytes, "logicalReclaimableBytes"},
                                    {&lastCheckedAt, "lastCheckedAt"},
                                    {&lastCheckState, "lastCheckState"}})
            decoder_.required(*member, name);
    }

    ondemand::parser parser_;
    OndemandDecoder decoder_{"groups", OndemandMemberRule::onlyKnownMembersOnce};
};

} // namespace

void checkDuplicateGroupSummariesFile(const std::string& path) {
    CompactGroupsCheck check;
    if (forEachObjectOfCompactArrayFile(
            path, [&](const CompactArrayObject& object) { return check.check(object); }))
        return;
    checkObjectArray<DuplicateGroupSummary>(readWholeFile(path), storeDecoding);
}

} // namespace kelvane::duplicateindex
