#pragma once

#include "MCPServer/JSONValue.h"
#include "MCPServer/MCPToolContext.h"
#include "ReportsEngine/DuplicateReportLogger.h"
#include "Support/Date.h"

#include <functional>
#include <memory>
#include <string>

namespace kelvane {

struct DuplicateReportGroup;
namespace duplicateindex {
class DuplicateIndexStoreType;
}

/// get_duplicate_summary and list_duplicate_groups: the latest completed duplicate scan as the
/// duplicate report sees it. Groups are described by sizes, review state, risk and folders,
/// never by their member files. Each call builds the report afresh; any thread.
class MCPDuplicateTools {
public:
    /// A null store makes both tools answer "NOT_FOUND" "Duplicate index is not configured.".
    MCPDuplicateTools(std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store,
                      DuplicateReportLogger logger, std::function<Date()> now,
                      MCPPathPlaces places);

    JSONValue getDuplicateSummary(const JSONValue::Object& arguments,
                                  const MCPToolContext& context) const;
    JSONValue listDuplicateGroups(const JSONValue::Object& arguments,
                                  const MCPToolContext& context) const;

    /// The 13-key group object, its folders in the policy's form.
    JSONValue duplicateGroupPayload(const DuplicateReportGroup& group, MCPPathPolicy policy) const;

private:
    void requireStore() const;

    std::shared_ptr<duplicateindex::DuplicateIndexStoreType> store_;
    DuplicateReportLogger logger_;
    std::function<Date()> now_;
    MCPPathPlaces places_;
};

} // namespace kelvane
