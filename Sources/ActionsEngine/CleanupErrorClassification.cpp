#include "ActionsEngine/CleanupErrorClassification.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>

namespace kelvane {

namespace {

// The Cocoa file-error codes that classification knows.
constexpr std::int64_t fileNoSuchFile = 4;
constexpr std::int64_t fileReadNoSuchFile = 260;
constexpr std::int64_t fileReadNoPermission = 257;
constexpr std::int64_t fileWriteNoPermission = 513;
constexpr std::int64_t fileWriteFileExists = 516;

CleanupErrorReason classifyPosix(std::int64_t code) {
    switch (code) {
    case EPERM:
    case EACCES:
        return CleanupErrorReason::permissionDenied;
    case ENOENT:
        return CleanupErrorReason::missingPath;
    case EBUSY:
        return CleanupErrorReason::resourceBusy;
    case EEXIST:
        return CleanupErrorReason::pathAlreadyExists;
    default:
        return CleanupErrorReason::unknown;
    }
}

CleanupErrorReason classifyCocoa(std::int64_t code) {
    switch (code) {
    case fileNoSuchFile:
    case fileReadNoSuchFile:
        return CleanupErrorReason::missingPath;
    case fileReadNoPermission:
    case fileWriteNoPermission:
        return CleanupErrorReason::permissionDenied;
    case fileWriteFileExists:
        return CleanupErrorReason::pathAlreadyExists;
    default:
        return CleanupErrorReason::unknown;
    }
}

DiagnosticUserInfo renderedUserInfo(const PlatformError& error) {
    DiagnosticUserInfo info;
    for (const auto& [key, value] : error.userInfo) {
        if (key != underlyingErrorKey)
            info.emplace(key, diagnosticValueString(value));
    }
    return info;
}

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

std::string joined(const std::vector<std::string>& items) {
    return fmt::format("{}", fmt::join(items, ", "));
}

} // namespace

CleanupErrorReason classifyCleanupError(const PlatformError& error) {
    if (error.domain == posixErrorDomain)
        return classifyPosix(error.code);
    if (error.domain == cocoaErrorDomain)
        return classifyCocoa(error.code);
    return CleanupErrorReason::unknown;
}

CleanupErrorDiagnostics
makeCleanupErrorDiagnostics(const PlatformError& error, std::optional<std::string> operation,
                            std::optional<CleanupRemovalStrategy> strategy) {
    CleanupErrorDiagnostics diagnostics;
    diagnostics.domain = error.domain;
    diagnostics.code = error.code;
    diagnostics.localizedDescription = error.localizedDescription;
    diagnostics.userInfo = renderedUserInfo(error);
    diagnostics.operation = std::move(operation);
    if (strategy)
        diagnostics.removalStrategy = std::string(rawValue(*strategy));
    if (const auto underlying = underlyingError(error)) {
        diagnostics.underlyingDomain = underlying->domain;
        diagnostics.underlyingCode = underlying->code;
        diagnostics.underlyingLocalizedDescription = underlying->localizedDescription;
        diagnostics.underlyingUserInfo = renderedUserInfo(*underlying);
    }
    return diagnostics;
}

std::shared_ptr<const PlatformError> underlyingError(const PlatformError& error) {
    using ErrorPointer = std::shared_ptr<const PlatformError>;
    if (const auto single = error.userInfo.find(underlyingErrorKey);
        single != error.userInfo.end()) {
        if (const auto* found = std::get_if<ErrorPointer>(&single->second.content); found && *found)
            return *found;
    }
    if (const auto list = error.userInfo.find(underlyingErrorsKey); list != error.userInfo.end()) {
        if (const auto* items = std::get_if<DiagnosticValue::List>(&list->second.content)) {
            for (const DiagnosticValue& item : *items) {
                if (const auto* found = std::get_if<ErrorPointer>(&item.content); found && *found)
                    return *found;
            }
        }
    }
    return nullptr;
}

std::string diagnosticValueString(const DiagnosticValue& value) {
    return std::visit(Overloaded{
                          [](const std::string& text) { return text; },
                          [](const DiagnosticPath& location) { return location.path; },
                          [](std::int64_t number) { return std::to_string(number); },
                          [](double number) { return fmt::format("{}", number); },
                          [](const DiagnosticValue::List& items) {
                              std::vector<std::string> rendered;
                              for (const DiagnosticValue& item : items)
                                  rendered.push_back(diagnosticValueString(item));
                              return joined(rendered);
                          },
                          [](const DiagnosticValue::Dictionary& entries) {
                              std::vector<std::string> rendered;
                              for (const auto& [key, item] : entries)
                                  rendered.push_back(key + "=" + diagnosticValueString(item));
                              std::sort(rendered.begin(), rendered.end());
                              return joined(rendered);
                          },
                          [](const std::shared_ptr<const PlatformError>& error) {
                              if (!error)
                                  return std::string("nil");
                              return fmt::format("{}#{}: {}", error->domain, error->code,
                                                 error->localizedDescription);
                          },
                      },
                      value.content);
}

} // namespace kelvane
