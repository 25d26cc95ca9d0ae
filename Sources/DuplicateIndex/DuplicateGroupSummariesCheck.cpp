#include "DuplicateIndex/DuplicateGroupSummariesCheck.h"

#include "DuplicateIndex/CompactJsonCursor.h"
#include "DuplicateIndex/CompactObjectArray.h"
#include "DuplicateIndex/DuplicateGroupSummary.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonObjectArray.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Support/StoreFiles.h"

#include <simdjson.h>

#include <vector>

namespace kelvane::duplicateindex {

namespace {

/// Checks summaries in the form the store writes (members in its order, none null), so that a
/// summary it passes is one the generic decoder reads the same.
class CompactGroupsCheck {
public:
    /// False when `object` is not such a summary.
    bool check(const CompactArrayObject& object) {
        if (!simdjson::validate_utf8(object.data, object.size))
            return false;
        CompactJsonCursor cursor(object.data, object.data + object.size);
        cursor.beginObject();
        if (cursor.takeName("fullHashRecordID"))
            cursor.skipString();
        cursor.expectName("id");
        cursor.skipString();
        cursor.expectName("lastCheckState");
        cursor.readEnum<DuplicateLastCheckedState>();
        cursor.expectName("lastCheckedAt");
        dates_.skipDate(cursor);
        cursor.expectName("logicalReclaimableBytes");
        cursor.readInt64();
        cursor.expectName("memberCount");
        cursor.readInt64();
        cursor.expectName("memberPaths");
        skipMemberPaths(cursor);
        cursor.expectName("sizeInBytes");
        cursor.readInt64();
        cursor.endObject();
        return cursor.isDone();
    }

private:
    static void skipMemberPaths(CompactJsonCursor& cursor) {
        cursor.expect('[');
        if (cursor.take(']'))
            return;
        do
            cursor.skipString();
        while (cursor.take(','));
        cursor.expect(']');
    }

    CompactDateCheck dates_;
};

} // namespace

void checkDuplicateGroupSummariesFile(const std::string& path) {
    // Several parts per core, so that a core done early takes another.
    std::vector<CompactGroupsCheck> parts(usableCores() * 4);
    if (forEachObjectOfCompactArrayFileInParts(
            path, parts.size(), [&](std::size_t part, const CompactArrayObject& object) {
                return parts[part].check(object);
            }))
        return;
    checkObjectArray<DuplicateGroupSummary>(readWholeFile(path), storeDecoding);
}

} // namespace kelvane::duplicateindex
