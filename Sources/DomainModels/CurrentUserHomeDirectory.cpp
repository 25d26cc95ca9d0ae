#include "DomainModels/CurrentUserHomeDirectory.h"

#include "Support/Paths.h"
#include "Support/Unicode.h"

namespace kelvane::CurrentUserHomeDirectory {

std::string resolvePath(const std::optional<std::string>& first,
                        const std::optional<std::string>& second,
                        const std::optional<std::string>& third) {
    for (const auto* candidate : {&first, &second, &third}) {
        if (!*candidate)
            continue;
        const std::string trimmed = std::string(unicode::trimmedWhitespaceAndNewlines(**candidate));
        if (trimmed.starts_with('/'))
            return standardizedFilePath(trimmed, "/");
    }
    return "/";
}

} // namespace kelvane::CurrentUserHomeDirectory
