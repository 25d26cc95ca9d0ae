// The input as the duplicate index's hash-cache file. The reader must refuse anything it cannot
// take with JsonDecodingError alone, and leave the cache empty then; what it takes must be
// written, read back, and written again to the same bytes.

#include "DuplicateIndex/HashCache.h"
#include "FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

using namespace kelvane;
using namespace kelvane::fuzz;
using kelvane::duplicateindex::HashCache;

namespace {

/// False when the text was refused.
bool load(HashCache& cache, std::string text, const std::string& what) {
    try {
        cache.loadJson(text);
        return true;
    } catch (const JsonDecodingError&) {
        require(cache.size() == 0, what + " refused the text but kept records");
        return false;
    } catch (...) {
        finding(what + " threw " + describeCurrentException());
    }
}

std::string written(const HashCache& cache, const std::string& what) {
    const ScratchFolder folder("kelvane-fuzz-hash-cache");
    const std::string path = folder.path() + "/hash-cache.json";
    try {
        cache.writeJson(path);
    } catch (...) {
        finding(what + " threw " + describeCurrentException());
    }
    return readFile(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HashCache cache;
    if (!load(cache, std::string(asText(data, size)), "load of the input"))
        return 0;
    const std::string first = written(cache, "write of the records read");
    HashCache again;
    if (!load(again, first, "load of the file written"))
        finding("the file written of the records read is refused:\n" + first);
    require(again.size() == cache.size(), "the file written reads back with another count");
    require(written(again, "write of the records read back") == first,
            "the records read back from the file written are written differently");
    return 0;
}
