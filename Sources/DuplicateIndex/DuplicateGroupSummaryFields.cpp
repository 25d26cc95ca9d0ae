#include "DuplicateIndex/DuplicateGroupSummaryFields.h"

#include "DuplicateIndex/DuplicateIndexJson.h"

namespace kelvane::duplicateindex {

DuplicateGroupSummaryFields DuplicateGroupSummaryFields::of(const DuplicateGroupSummary& summary,
                                                            std::vector<std::string_view>& paths) {
    paths.assign(summary.memberPaths.begin(), summary.memberPaths.end());
    return {summary.id,
            summary.sizeInBytes,
            summary.fullHashRecordID ? std::optional<std::string_view>(*summary.fullHashRecordID)
                                     : std::nullopt,
            paths,
            summary.memberCount,
            summary.logicalReclaimableBytes,
            summary.lastCheckedAt,
            summary.lastCheckState};
}

void appendStoredJson(std::string& out, const DuplicateGroupSummaryFields& group) {
    // The keys in ascending byte order, as the store's sorted encoding leaves them; only the
    // first may be absent.
    out += '{';
    if (group.fullHashRecordID) {
        out += "\"fullHashRecordID\":";
        appendStoreHashRecordID(out, *group.fullHashRecordID, group.fullHashRecordIDIsEscaped);
        out += ',';
    }
    out += "\"id\":";
    appendStoreText(out, group.id);
    out += ",\"lastCheckState\":";
    appendStoreText(out, rawValue(group.lastCheckState));
    out += ",\"lastCheckedAt\":";
    appendStoreDate(out, group.lastCheckedAt);
    out += ",\"logicalReclaimableBytes\":";
    appendJsonInteger(out, group.logicalReclaimableBytes);
    out += ",\"memberCount\":";
    appendJsonInteger(out, group.memberCount);
    out += ",\"memberPaths\":[";
    for (std::size_t index = 0; index < group.memberPaths.size(); ++index) {
        if (index > 0)
            out += ',';
        appendStoreText(out, group.memberPaths[index]);
    }
    out += "],\"sizeInBytes\":";
    appendJsonInteger(out, group.sizeInBytes);
    out += '}';
}

} // namespace kelvane::duplicateindex
