#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kelvane {

struct PlatformError;

/// The error domains that classification knows. System calls report errors in the POSIX
/// domain; the Cocoa one stays for errors that name it explicitly.
inline constexpr std::string_view posixErrorDomain = "NSPOSIXErrorDomain";
inline constexpr std::string_view cocoaErrorDomain = "NSCocoaErrorDomain";
/// Keys of an error's additional information.
inline constexpr std::string_view underlyingErrorKey = "NSUnderlyingError";
inline constexpr std::string_view underlyingErrorsKey = "NSUnderlyingErrors";
inline constexpr std::string_view filePathKey = "NSFilePath";

/// A file location, rendered as its path.
struct DiagnosticPath {
    std::string path;
};

/// One value of an error's additional information.
struct DiagnosticValue {
    using List = std::vector<DiagnosticValue>;
    using Dictionary = std::map<std::string, DiagnosticValue, std::less<>>;
    std::variant<std::string, DiagnosticPath, std::int64_t, double, List, Dictionary,
                 std::shared_ptr<const PlatformError>>
        content;
};

/// A failure as the file operations report it: a domain, a code within it, a description a
/// user may read and additional information, which may hold the error it arose from.
struct PlatformError {
    std::string domain;
    std::int64_t code = 0;
    std::string localizedDescription;
    std::map<std::string, DiagnosticValue, std::less<>> userInfo;

    /// The POSIX error of `errorNumber`, with the system's message and, when `path` is not
    /// empty, the path it concerns.
    static PlatformError fromErrno(int errorNumber, std::string_view path = {});
};

} // namespace kelvane
