#include "Kelvane/ScanPipeline/ScanSlice.h"

namespace kelvane {

// PLACEHOLDER: replaced by the largest-items share.
void ScanSlice::loadLargestFilters() {}
void ScanSlice::persistLargestFilters() {}
void ScanSlice::normalizeLargestFilters() {}
void ScanSlice::applyLargestFilters() {}
void ScanSlice::resetLargestFilters() {}
void ScanSlice::reloadLargest(bool) {}
void ScanSlice::applyLargestQueryResult(std::int64_t, const UUID&, bool, LargestQueryResult) {}
void ScanSlice::clearLargestResults() {}

} // namespace kelvane
