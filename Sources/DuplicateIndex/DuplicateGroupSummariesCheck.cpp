#include "DuplicateIndex/DuplicateGroupSummariesCheck.h"

#include "DuplicateIndex/CompactJsonCursor.h"
#include "DuplicateIndex/CompactObjectArray.h"
#include "DuplicateIndex/DuplicateGroupSummary.h"
#include "DuplicateIndex/DuplicateIndexJson.h"
#include "DuplicateIndex/JsonObjectArray.h"
#include "Support/StoreFiles.h"

namespace kelvane::duplicateindex {

namespace {

/// Checks summaries in the form the store writes (members in its order, none null), so that a
/// summary it passes is one the generic decoder reads the same.
class CompactGroupsCheck {
public:
    /// False when `object` is not such a summary.
    bool check(const CompactArrayObject& object) {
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
        cursor.readArray([&cursor] { cursor.skipString(); });
        cursor.expectName("sizeInBytes");
        cursor.readInt64();
        cursor.endObject();
        return cursor.isDone();
    }

private:
    CompactDateCheck dates_;
};

} // namespace

void checkDuplicateGroupSummariesFile(const std::string& path) {
    if (checkEachObjectOfCompactArrayFile<CompactGroupsCheck>(path))
        return;
    checkObjectArray<DuplicateGroupSummary>(readWholeFile(path), storeDecoding);
}

} // namespace kelvane::duplicateindex
