#pragma once

#include "Kelvane/DevCleanup/DevProfileCardListModel.h"

#include <vector>

#ifndef Q_MOC_RUN
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DevCleanup/DevCleanupVisibleProfiles.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPreset.h"
#endif

namespace kelvane {

class DevCleanupSlice;
class LocalizationLookup;
struct DevProfileCardSignature;

/// What the rows of the Dev Cleanup list are drawn with besides the slice.
struct DevCleanupRowContext {
    const DevCleanupSlice& slice;
    LocalizationLookup& lookup;
    ColorScheme scheme = ColorScheme::light;
    ColorSchemeContrast contrast = ColorSchemeContrast::standard;
    int appearance = 0;
};

/// One header row per risk section, each followed by its cards in the section's order.
std::vector<DevCleanupListRow> makeListRows(const DevCleanupRowContext& context,
                                            const std::vector<DevCleanupRiskSection>& sections,
                                            const std::set<DevProfileID>& expanded);

/// The card row of one profile, every text and tint drawn from its signature.
DevCleanupListRow makeCardRow(const DevCleanupRowContext& context,
                              const DevProfileCardSignature& signature);

/// "Safe", "Caution" or "Inspect": the risk's badge and chip word.
std::string riskLabel(RiskLevel risk, LocalizationLookup& lookup);
/// "Safe", "Caution" or "Dangerous": the guided sheet's badge, which names the risk itself.
std::string riskLevelTitle(RiskLevel risk, LocalizationLookup& lookup);
std::string_view riskSymbol(RiskLevel risk);
QColor riskTint(RiskLevel risk, ColorScheme scheme, ColorSchemeContrast contrast);
/// The tint of a profile: the Docker profile's follows its prune preset.
QColor devProfileRiskTint(const DevProfile& profile, DockerCleanupPreset preset, ColorScheme scheme,
                          ColorSchemeContrast contrast);
std::string dockerModeBadgeTitle(DockerCleanupPreset preset, LocalizationLookup& lookup);
/// The filter option's title: a Russian default for the options that have one.
std::string ecosystemFilterTitle(DevCleanupEcosystemFilter filter, LocalizationLookup& lookup);

} // namespace kelvane
