#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// One data row of the table `docker system df` prints, every column as printed.
struct DockerSystemDFRow {
    /// "Images", "Local Volumes", …
    std::string type;
    std::string total;
    std::string active;
    std::string size;
    /// A size, optionally followed by a percentage in parentheses: "3.1GB (59%)".
    std::string reclaimable;

    friend bool operator==(const DockerSystemDFRow&, const DockerSystemDFRow&) = default;
};

/// The data rows of `docker system df`'s default table, in output order; the header, the
/// verbose form's section title and lines too short to be a row are skipped.
std::vector<DockerSystemDFRow> parseDockerSystemDFRows(std::string_view text);

/// The units a Docker size may have: the estimate reads petabytes, the guided apply's readers
/// stop at terabytes.
enum class DockerSizeUnits { upToPetabytes, upToTerabytes };

/// Bytes of a Docker size text ("1.5GB", "900MB (81%)", "0B"), in powers of 1024; none for a
/// text without a number and a known unit ("12", "2GiB", "N/A") or beyond 64 bits.
std::optional<std::int64_t> parseDockerSize(std::string_view text,
                                            DockerSizeUnits units = DockerSizeUnits::upToPetabytes);

} // namespace kelvane
