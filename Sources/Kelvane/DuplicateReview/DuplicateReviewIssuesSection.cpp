/*
 * Builds the issues section for either mode from its scan state. forFiles() and forFolders() pull
 * the failure, the issues and the hidden count out of their own state type and supply the mode's
 * texts. Both then go through makeIssuesSection(), which decides between failure, cards and empty
 * note, so the two modes cannot drift apart in that choice. The functions keep no state of their
 * own and return a section that owns its strings.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewIssuesSection.h"

#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressAccumulator.h"

namespace kelvane {

namespace {

SystemColor issueToneTint(DuplicateReviewIssueTone tone) {
    switch (tone) {
    case DuplicateReviewIssueTone::info:
        return SystemColor::blue;
    case DuplicateReviewIssueTone::warning:
        return SystemColor::orange;
    case DuplicateReviewIssueTone::error:
        return SystemColor::red;
    }
    // Reached for a tone outside the enumerators; blue is also the default tint of a card.
    return SystemColor::blue;
}

using IssueMessage = std::string (*)(DuplicatePathIssueReason, LocalizationLookup&);

// Both modes share the title and the count text, but word the explanation of a reason differently,
// hence the message function as a parameter. A count of 1 gives "1 path", a count of 3 "3 paths"
// in the English fallback.
DuplicateReviewIssueCard issueCard(const DuplicateReviewIssuePresentation& issue,
                                   IssueMessage message, LocalizationLookup& lookup) {
    // The values fill the struct by position, so they must keep the order of its fields: id,
    // title, countText, message, samplePaths, symbol, tint. Four of the first six are neighbouring
    // strings, and swapping two of them would still compile.
    return {issue.id,
            reviewIssueTitle(issue.reason, lookup),
            pluralText(lookup, "duplicate_review.issues.count",
                       "{count, plural, =1 {# path} other {# paths}}", issue.count),
            message(issue.reason, lookup),
            issue.samplePaths,
            issue.symbolName,
            issueToneTint(issue.tone)};
}

// Failed wins; then the snapshot's issues; else the empty note.
DuplicateReviewIssuesSection
makeIssuesSection(std::string subtitle, const DuplicateReviewFailurePresentation* failure,
                  const std::vector<DuplicateReviewIssuePresentation>* issues,
                  std::int64_t hiddenIssueCount, std::string emptyText, IssueMessage message,
                  LocalizationLookup& lookup) {
    // Starts with content at empty, which is why the branch without issues sets only its text.
    DuplicateReviewIssuesSection section;
    section.subtitle = std::move(subtitle);
    // Returns before the issues are looked at, so a failed scan that also has a snapshot shows no
    // cards and no hidden note.
    if (failure != nullptr) {
        section.content = DuplicateReviewIssuesContent::failure;
        section.failure = *failure;
        return section;
    }
    // Null means the state has no snapshot; an empty list means the snapshot has no issues. Both
    // show the same note, and a hidden count is then ignored.
    if (issues == nullptr || issues->empty()) {
        section.emptyText = std::move(emptyText);
        return section;
    }
    section.content = DuplicateReviewIssuesContent::issues;
    for (const DuplicateReviewIssuePresentation& issue : *issues)
        section.cards.push_back(issueCard(issue, message, lookup));
    // With 0 the note stays empty; 1 gives "1 more issue group hidden." and 4 gives "4 more issue
    // groups hidden."
    if (hiddenIssueCount >= 1)
        section.hiddenNote = pluralText(
            lookup, "duplicate_review.issues.hidden_count",
            "{count, plural, =1 {# more issue group hidden.} other {# more issue groups hidden.}}",
            hiddenIssueCount);
    return section;
}

} // namespace

DuplicateReviewIssuesSection
DuplicateReviewIssuesSection::forFiles(const DuplicateReviewScanState& state,
                                       LocalizationLookup& lookup) {
    // get_if gives null when the state holds another alternative, and that null is what tells
    // makeIssuesSection() there is no failure.
    const auto* failed = std::get_if<DuplicateReviewScanState::Failed>(&state.value);
    const DuplicateReviewProgressSnapshot* snapshot = state.snapshot();
    return makeIssuesSection(
        lookup.localizedString(
            "duplicate_review.issues.summary",
            "Blocked paths are summarized here instead of shown as raw event logs."),
        failed != nullptr ? &failed->failure : nullptr,
        snapshot != nullptr ? &snapshot->issues : nullptr,
        snapshot != nullptr ? snapshot->hiddenIssueCount : 0,
        lookup.localizedString("duplicate_review.issues.empty",
                               "No access or policy issues yet. Package and cloud "
                               "policies remain visible before scanning."),
        reviewIssueMessage, lookup);
}

DuplicateReviewIssuesSection
DuplicateReviewIssuesSection::forFolders(const DuplicateFolderReviewScanState& state,
                                         LocalizationLookup& lookup) {
    const auto* failed = std::get_if<DuplicateFolderReviewScanState::Failed>(&state.value);
    // Here the snapshot comes by value, unlike the pointer in forFiles(). It has to stay in this
    // local, because the call below receives the address of its issues.
    const std::optional<DuplicateFolderReviewProgressSnapshot> snapshot = state.snapshot();
    return makeIssuesSection(
        lookup.localizedString("duplicate_folder_review.issues.summary",
                               "Folder mode suppresses metadata noise but still reports "
                               "access, symlink and hash blockers."),
        failed != nullptr ? &failed->presentation : nullptr, snapshot ? &snapshot->issues : nullptr,
        snapshot ? snapshot->hiddenIssueCount : 0,
        lookup.localizedString("duplicate_folder_review.issues.empty",
                               "No folder access or policy issues yet."),
        DuplicateFolderReviewProgressAccumulator::issueMessage, lookup);
}

} // namespace kelvane
