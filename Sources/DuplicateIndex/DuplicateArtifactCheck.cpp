/*
 * Takes the stamp of a file from the file system and turns the list of checks into JSON text and
 * back. Encoder and decoder share the schema version 1, so a change of form must change the number
 * in both.
 */
#include "DuplicateIndex/DuplicateArtifactCheck.h"

#include "DuplicateIndex/DuplicateIndexJson.h"

#include <sys/stat.h>

namespace kelvane::duplicateindex {

namespace {

std::int64_t nanoseconds(const struct timespec& time) {
    // The cast comes first so that the product is computed in 64 bits; 2 s and 5 ns give
    // 2000000005.
    return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

} // namespace

std::optional<DuplicateArtifactStamp> DuplicateArtifactStamp::ofFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    return DuplicateArtifactStamp{status.st_size, status.st_dev, status.st_ino,
                                  nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

std::string encodeDuplicateArtifactChecks(const std::vector<DuplicateArtifactCheck>& checks) {
    JsonWriter writer(storeEncoding);
    writer.beginObject();
    writer.member("checks", checks);
    writer.member("schemaVersion", 1);
    writer.endObject();
    return writer.take();
}

std::vector<DuplicateArtifactCheck> decodeDuplicateArtifactChecks(const std::string& text) {
    const nlohmann::json document = parseJson(text);
    const JsonValue root(document, storeDecoding);
    const JsonObject object = root.object();
    // Tested before the checks are decoded, so that another version is reported as such and not as
    // a malformed member.
    if (object.required<std::int64_t>("schemaVersion") != 1)
        root.fail(JsonDecodingError::Kind::dataCorrupted, "the schema version is not 1");
    return object.required<std::vector<DuplicateArtifactCheck>>("checks");
}

} // namespace kelvane::duplicateindex
