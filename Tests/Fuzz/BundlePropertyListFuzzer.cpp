// The input as an application bundle's property list. The reader must never throw or crash,
// whatever the bytes (XML, binary, truncated, nested deep within the size caps); what it reads
// must hold only the text values of a top-level dictionary.

#include "AppUninstaller/BundlePropertyList.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>

using namespace kelvane;
using namespace kelvane::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const auto values = parseBundlePropertyList(asText(data, size));
        require(!values || size > 0, "an empty input read as a property list");
    } catch (...) {
        finding("parseBundlePropertyList threw " + describeCurrentException());
    }
    return 0;
}
