/*
 * Gives a removed application a name and a pseudo path, and decides whether its plan is worth
 * showing. The inventory asks for the name and the path component before evaluation, and for the
 * listing decision afterwards, on the evaluated candidates. That decision boils the plan down to a
 * few figures and applies looser rules when a bundle identifier is known than when there is just a
 * name. The functions keep no state, so clusters can be handled in parallel.
 */
#include "AppUninstaller/RemovedAppNaming.h"

#include "AppUninstaller/NameKeys.h"
#include "AppUninstaller/SteamLibrary.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <set>

namespace kelvane {
namespace {

constexpr std::string_view fallbackName = "Removed App";
// For a plan with an identifier that has one sure candidate and nothing else to back it up: 10
// MiB, inclusive.
constexpr std::int64_t largeSureLeftoverBytes = 10 * 1024 * 1024;
// For a plan without identifier that has middling confidence and few candidates: 512 MiB,
// inclusive.
constexpr std::int64_t largeUnsureLeftoverBytes = 512 * 1024 * 1024;

// "com.vendor.tool" qualifies, while "Tool 2.0" does not, having just two pieces.
bool looksLikeReverseDomainIdentifier(std::string_view name) {
    const std::string_view trimmed = unicode::trimmedWhitespaceAndNewlines(name);
    if (trimmed.empty())
        return false;
    const std::vector<std::string> pieces = NameKeys::pieceList(trimmed);
    return pieces.size() >= 3 &&
           std::none_of(pieces.begin(), pieces.end(), [](const std::string& piece) {
               return NameKeys::containsNonIdentifierCharacter(piece);
           });
}

// "com.vendor.my-tool_pro" becomes "my tool pro"; an identifier that yields no pieces is used
// whole.
std::string readableLastPiece(const std::string& identifier) {
    const std::vector<std::string> pieces = NameKeys::pieceList(identifier);
    std::string text = pieces.empty() ? identifier : pieces.back();
    std::replace(text.begin(), text.end(), '_', ' ');
    std::replace(text.begin(), text.end(), '-', ' ');
    return std::string(unicode::trimmedWhitespaceAndNewlines(text));
}

struct PlanFigures {
    std::size_t count = 0;
    double topConfidence = 0;
    std::size_t categoryCount = 0;
    std::size_t sureCount = 0;
    std::int64_t totalBytes = 0;
    bool onlyContainers = true;
};

PlanFigures figuresOf(const AppUninstallPlan& plan) {
    PlanFigures figures;
    std::set<UninstallCandidateCategory> categories;
    for (const UninstallCandidate& candidate : plan.candidates) {
        // The first candidate's confidence is taken as it is, so the initial zero never competes
        // with real values.
        figures.topConfidence = figures.count == 0
                                    ? candidate.confidence
                                    : std::max(figures.topConfidence, candidate.confidence);
        ++figures.count;
        // A set, so that two caches and one preferences file count as two categories, not three.
        categories.insert(candidate.category);
        if (candidate.confidence >= 0.95)
            ++figures.sureCount;
        if (candidate.category != UninstallCandidateCategory::containers &&
            candidate.category != UninstallCandidateCategory::groupContainers)
            figures.onlyContainers = false;
    }
    figures.categoryCount = categories.size();
    figures.totalBytes = plan.totalEstimatedBytes();
    return figures;
}

} // namespace

std::string removedAppDisplayName(const std::unordered_set<std::string>& bundleIDs,
                                  const std::vector<std::string>& displayNames,
                                  const std::optional<std::string>& localeIdentifier) {
    std::vector<std::string> acceptable;
    std::copy_if(displayNames.begin(), displayNames.end(), std::back_inserter(acceptable),
                 [](const std::string& name) { return !looksLikeReverseDomainIdentifier(name); });
    if (!acceptable.empty()) {
        const std::string locale = localeIdentifier.value_or(unicode::systemLocaleIdentifier());
        std::stable_sort(acceptable.begin(), acceptable.end(),
                         [&](const std::string& a, const std::string& b) {
                             // Length is counted in characters as the user sees them, so an
                             // accented letter stored as two code points does not make a name
                             // longer. "Tool Helper" wins over "Tool".
                             const std::size_t aLength = unicode::graphemeCount(a);
                             const std::size_t bLength = unicode::graphemeCount(b);
                             if (aLength != bLength)
                                 return aLength > bLength;
                             return unicode::localizedCaseInsensitiveCompare(a, b, locale) < 0;
                         });
        return acceptable.front();
    }
    if (bundleIDs.empty())
        return std::string(fallbackName);
    return readableLastPiece(*std::min_element(bundleIDs.begin(), bundleIDs.end()));
}

std::string removedAppInventoryPathComponent(const std::vector<CandidateSeed>& seeds,
                                             const std::string& displayName,
                                             const std::optional<std::string>& bundleID) {
    std::string leaf = displayName;
    if (!seeds.empty()) {
        std::vector<std::string_view> names;
        // The seeds arrive in the order they were found; the smallest file name does not depend on
        // it.
        for (const CandidateSeed& seed : seeds)
            names.push_back(lastPathComponent(seed.path));
        leaf = std::string(*std::min_element(names.begin(), names.end()));
    }
    // Removing the separators keeps the result a single path component: "A/B: Tool" becomes "AB
    // Tool".
    return SteamLibrary::sanitizedPathComponent(bundleID.value_or(displayName)) + "-" +
           SteamLibrary::sanitizedPathComponent(leaf);
}

bool isGenericRemovedAppIdentity(const InstalledAppDescriptor& app) {
    // The evidence filter has kept only the auxiliary identifiers of vendors with nothing
    // installed; of those, only one that names no more than a component is generic.
    if (app.bundleID)
        return NameKeys::isBareComponentKey(
            NameKeys::bundleSuffixKey(unicode::lowercased(*app.bundleID)));
    // Without an identifier the display name is the whole identity, so a generic one cannot tell
    // which application is meant.
    return NameKeys::isGenericNameKey(NameKeys::fingerprint(app.displayName));
}

bool shouldListRemovedAppPlan(const AppUninstallPlan& plan) {
    const PlanFigures figures = figuresOf(plan);
    if (figures.count == 0 || isGenericRemovedAppIdentity(plan.app))
        return false;
    // Containers that hold no bytes are no sufficient evidence, however high their confidence.
    if (figures.totalBytes == 0 && figures.onlyContainers)
        return false;
    if (plan.app.bundleID) {
        // With an identifier, one very sure candidate is enough, as are two at 0.95 or more, or
        // evidence from two categories at whatever confidence.
        if (figures.topConfidence >= 0.98 || figures.sureCount > 1 || figures.categoryCount > 1)
            return true;
        // A single candidate at 0.96 is listed with 12 MiB and refused with 5 MiB.
        return figures.topConfidence >= 0.95 && figures.totalBytes >= largeSureLeftoverBytes;
    }
    // From here on just a name is known, so each rule asks for two categories. The three rules
    // trade confidence against number and size: at 0.8, three candidates pass at once, while two
    // need 512 MiB together.
    if (figures.topConfidence >= 0.9 && figures.count >= 2 && figures.categoryCount >= 2)
        return true;
    if (figures.count >= 3 && figures.categoryCount >= 2 && figures.topConfidence >= 0.74)
        return true;
    return figures.topConfidence >= 0.74 && figures.totalBytes >= largeUnsureLeftoverBytes &&
           figures.categoryCount >= 2;
}

} // namespace kelvane
