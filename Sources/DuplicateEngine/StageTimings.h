#pragma once

#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"
#include "Support/RawEnum.h"

#include <chrono>
#include <map>

namespace kelvane {

/// Milliseconds since it was made, as the stage timings count them.
class StageStopwatch {
public:
    double milliseconds() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
            .count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// Milliseconds per stage, as the scan summaries keep them.
template <RawEnum Stage>
using StageTimings = std::map<Stage, double>;

/// The JSON form of stage timings: being keyed by an enumeration, one flat array alternating the
/// stage's raw value and its milliseconds, in the map's order (the stages' declaration order).
template <RawEnum Stage>
struct StageTimingsJson {
    StageTimings<Stage> timings;
};

template <RawEnum Stage>
struct JsonCoding<StageTimingsJson<Stage>> {
    static void encode(JsonWriter& writer, const StageTimingsJson<Stage>& json) {
        writer.beginArray();
        for (const auto& [stage, milliseconds] : json.timings) {
            writer.value(rawValue(stage));
            writer.value(milliseconds);
        }
        writer.endArray();
    }

    static StageTimingsJson<Stage> decode(const JsonValue& array) {
        const std::size_t count = array.arraySize();
        if (count % 2 != 0)
            array.fail(JsonDecodingError::Kind::dataCorrupted,
                       "expected pairs of a stage and its milliseconds");
        StageTimingsJson<Stage> json;
        for (std::size_t index = 0; index < count; index += 2)
            json.timings[array.element(index).template decode<Stage>()] =
                array.element(index + 1).number();
        return json;
    }
};

/// The same for any iteration order of equal maps.
template <RawEnum Stage>
std::size_t hashStageTimings(const StageTimings<Stage>& timings) {
    std::size_t combined = 0;
    for (const auto& [stage, milliseconds] : timings)
        combined += Hasher::of(rawValue(stage), milliseconds);
    return combined;
}

} // namespace kelvane
