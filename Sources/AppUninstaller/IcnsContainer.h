#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace kelvane {

/// One PNG image held in an ICNS icon container, pointing into the container's bytes.
struct IcnsPngEntry {
    int width = 0;
    int height = 0;
    std::string_view png;
};

/// The PNG entries of an ICNS container, in file order. Entries of other encodings (the old
/// run-length and JPEG 2000 ones) are skipped. Reading stops at the first entry whose length
/// runs past the container or the bytes, so a truncated or lying file yields only the entries
/// that lie wholly inside both; bytes that are no container yield none. Never reads outside
/// `bytes`.
std::vector<IcnsPngEntry> icnsPngEntries(std::string_view bytes);

/// The entry to draw at `side` pixels: the smallest whose larger side covers it (nothing is
/// scaled up when a sharper one exists), else the largest; none when there are no entries.
std::optional<IcnsPngEntry> icnsPngEntryForSide(const std::vector<IcnsPngEntry>& entries, int side);

} // namespace kelvane
