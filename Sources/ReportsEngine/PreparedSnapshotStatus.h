#pragma once

#include "Support/Hashing.h"
#include "Support/Json.h"
#include "Support/JsonWriter.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// How far the prepared snapshot of one scan session got. Its JSON form is an object with one
/// member named after the case: {"ready":{"entryCount":12}}, {"failed":{"message":"…"}},
/// {"preparing":{}}, {"unavailable":{}}.
class PreparedSnapshotStatus {
public:
    /// In declaration order; the index is what hashing feeds.
    enum class Case { unavailable, preparing, ready, failed };

    static PreparedSnapshotStatus unavailable() {
        return PreparedSnapshotStatus(Case::unavailable);
    }
    static PreparedSnapshotStatus preparing() { return PreparedSnapshotStatus(Case::preparing); }
    static PreparedSnapshotStatus ready(std::int64_t entryCount);
    static PreparedSnapshotStatus failed(std::string message);

    Case statusCase() const { return case_; }
    /// The payload of `ready`; 0 for the other cases.
    std::int64_t entryCount() const { return entryCount_; }
    /// The payload of `failed`; empty for the other cases.
    const std::string& message() const { return message_; }

    friend bool operator==(const PreparedSnapshotStatus&, const PreparedSnapshotStatus&) = default;

private:
    explicit PreparedSnapshotStatus(Case statusCase) : case_(statusCase) {}

    Case case_;
    std::int64_t entryCount_ = 0;
    std::string message_;
};

/// Reading fails with "Invalid number of keys found, expected one." unless exactly one member
/// names a case; members that name no case are ignored.
template <>
struct JsonCoding<PreparedSnapshotStatus> {
    static void encode(JsonWriter& writer, const PreparedSnapshotStatus& status);
    static PreparedSnapshotStatus decode(const JsonValue& value);
};

} // namespace kelvane

template <>
struct std::hash<kelvane::PreparedSnapshotStatus> {
    std::size_t operator()(const kelvane::PreparedSnapshotStatus& status) const noexcept {
        kelvane::Hasher hasher;
        hasher.combine(static_cast<int>(status.statusCase()));
        if (status.statusCase() == kelvane::PreparedSnapshotStatus::Case::ready)
            hasher.combine(status.entryCount());
        if (status.statusCase() == kelvane::PreparedSnapshotStatus::Case::failed)
            hasher.combine(status.message());
        return hasher.value();
    }
};
