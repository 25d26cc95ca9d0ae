#pragma once

#include "Kelvane/AppUninstaller/AppUninstallTint.h"

#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "AppUninstaller/UninstallCandidate.h"
#endif

namespace kelvane {

class AppUninstallerText;

/// The colour of a candidate's card and status badge: by risk while it is accessible, orange
/// when blocked, gray when missing.
AppUninstallTint candidateTint(const UninstallCandidate& candidate);

std::string categoryTitle(UninstallCandidateCategory category, const AppUninstallerText& text);
std::string candidateStatusTitle(const UninstallCandidate& candidate,
                                 const AppUninstallerText& text);
/// None for the app bundle; a group container is explained by its risk.
std::optional<std::string> categoryExplanation(const UninstallCandidate& candidate,
                                               const AppUninstallerText& text);
/// "Unknown" for a blocked candidate nobody could measure, else its bytes, a negative estimate
/// as none.
std::string candidateSizeText(const UninstallCandidate& candidate, const AppUninstallerText& text);
std::string mayRequireAppManagementText(const AppUninstallerText& text);
std::string showInFilesTitle(const AppUninstallerText& text);

/// The include toggle acts only for a candidate the selection can hold: accessible and safe, or
/// accessible and caution while caution paths take part.
bool isCandidateToggleEnabled(const UninstallCandidate& candidate, bool includeCautionPaths);
/// A missing candidate has nothing to show in the file manager.
bool canRevealCandidate(const UninstallCandidate& candidate);

} // namespace kelvane
