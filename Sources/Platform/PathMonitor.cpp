/*
 * Holds the out-of-line definition of the abstract monitor's virtual destructor.
 */
#include "Platform/PathMonitor.h"

namespace kelvane {

PathMonitor::~PathMonitor() = default;

} // namespace kelvane
