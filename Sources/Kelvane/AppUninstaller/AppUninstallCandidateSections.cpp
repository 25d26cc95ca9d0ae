/*
 * Splits a plan into the titled, tinted and counted sections of the file list, and words the
 * message about what is left to review. candidateSections asks the partition for each group in
 * turn, has sectionHeader fill the fixed parts and then adds either the rows or a note. Nothing is
 * kept between calls, so a changed plan or caution switch needs a new call.
 */
#include "Kelvane/AppUninstaller/AppUninstallCandidateSections.h"

#include "Kelvane/AppUninstaller/AppUninstallerText.h"

namespace kelvane {

namespace {

// Fills group, title, tint and count, and leaves rows and hiddenNote empty for the caller. The
// tint belongs to the group: the unavailable section is gray although candidateTint can give its
// candidates orange, gray or red.
AppUninstallCandidateSection sectionHeader(AppUninstallCandidateGroup group,
                                           const std::vector<UninstallCandidate>& candidates,
                                           const AppUninstallerText& text) {
    AppUninstallCandidateSection section;
    section.group = group;
    section.countText = text.count(static_cast<std::int64_t>(candidates.size()));
    switch (group) {
    case AppUninstallCandidateGroup::removable:
        section.title =
            text.keyed("app_uninstaller.candidates.section.can_remove", "Removable Now");
        section.tint = AppUninstallTint::green;
        break;
    case AppUninstallCandidateGroup::review:
        section.title =
            text.keyed("app_uninstaller.candidates.section.needs_review", "Review First");
        section.tint = AppUninstallTint::orange;
        break;
    case AppUninstallCandidateGroup::unavailable:
        section.title = text.keyed("app_uninstaller.candidates.section.unavailable", "Unavailable");
        section.tint = AppUninstallTint::gray;
        break;
    }
    return section;
}

// The plural rule picks the wording from the count: 1 gives "1 more file", 3 gives "3 more files".
std::string hiddenReviewNote(std::size_t count, const AppUninstallerText& text) {
    return text.plural("app_uninstaller.candidates.section.needs_review.hidden",
                       "Additional files are hidden. Click \"Show\" above if you want to review "
                       "{count, plural, one {# more file} other {# more files}}.",
                       static_cast<std::int64_t>(count));
}

} // namespace

std::vector<AppUninstallCandidateSection> candidateSections(const AppUninstallPlan& plan,
                                                            bool includeCautionPaths,
                                                            const AppUninstallerText& text) {
    using enum AppUninstallCandidateGroup;
    std::vector<AppUninstallCandidateSection> sections;
    // The order of this list is the order of the sections in the result.
    for (const AppUninstallCandidateGroup group : {removable, review, unavailable}) {
        std::vector<UninstallCandidate> candidates = candidatesInGroup(plan, group);
        if (candidates.empty())
            continue;
        // The header reads the number of candidates, so it has to be built before they are moved
        // into the rows below.
        AppUninstallCandidateSection section = sectionHeader(group, candidates, text);
        // With 2 removable and 3 review candidates and the switch off, the result is two sections:
        // the first with 2 rows, the second with a count of 3, no rows and a note about 3 files.
        if (group == review && !includeCautionPaths)
            section.hiddenNote = hiddenReviewNote(candidates.size(), text);
        else
            section.rows = std::move(candidates);
        sections.push_back(std::move(section));
    }
    return sections;
}

// The safe step's bytes come from the caller, while the second amount is always the whole review
// group of the plan, whether or not caution paths are switched on.
std::string reviewMoreMessage(const AppUninstallPlan& plan, std::int64_t safeStepBytes,
                              const AppUninstallerText& text) {
    return text.format(text.keyed("app_uninstaller.next_step.review_more.message",
                                  "The current safe step covers only %@. %@ still need review if "
                                  "you want a more complete app removal."),
                       text.bytes(safeStepBytes), text.bytes(reviewBytes(plan)));
}

} // namespace kelvane
