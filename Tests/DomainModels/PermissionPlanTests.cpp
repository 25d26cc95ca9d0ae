/*
 * Pins how a permission step is identified, compared and stored, and how a plan wraps its steps. A
 * step's id is built from three of its fields, whereas equality also looks at the others, so two
 * unequal steps can share one id. The JSON tests fix which keys may be missing and show that
 * stored paths are not rewritten on reading.
 */
#include "DomainModels/PermissionActionPlan.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Mechanism = PermissionGrantMechanism;

PermissionActionStep chooseProjects() {
    return {Mechanism::chooseFolder,
            "Choose your projects folder",
            "Kelvane needs access.",
            {"/Users/alice/Projects/a"},
            "/Users/alice/Projects/",
            "Choose Folder",
            Mechanism::recheck,
            "Check Again",
            true};
}

TEST(PermissionPlanTests, StepIdentityIsMechanismRootAndLabel) {
    // The id uses the standardised root, so the trailing slash given in chooseProjects is gone
    // here.
    EXPECT_EQ(chooseProjects().id(), "chooseFolder|/Users/alice/Projects|Choose Folder");
    const PermissionActionStep settings{
        Mechanism::fullDiskAccess, "t",          "m",          {},   std::nullopt,
        "Open Settings",           std::nullopt, std::nullopt, false};
    // An absent root is written as none, which keeps the id in three parts.
    EXPECT_EQ(settings.id(), "fullDiskAccess|none|Open Settings");
}

TEST(PermissionPlanTests, StepsDifferingOutsideTheIdentityShareItButAreUnequal) {
    const PermissionActionStep base = chooseProjects();
    // Six copies each get one changed field, so an inequality below can only come from that field,
    // while the unchanged id shows that the field plays no part in it.
    std::vector<PermissionActionStep> variants(6, base);
    variants[0].title = "other";
    variants[1].message = "other";
    variants[2].affectedPaths.clear();
    variants[3].secondaryMechanism.reset();
    variants[4].secondaryCTALabel = "other";
    variants[5].isBlockingCurrentAction = false;
    for (const auto& variant : variants) {
        EXPECT_EQ(variant.id(), base.id());
        EXPECT_NE(variant, base);
    }
}

TEST(PermissionPlanTests, StepJsonLeavesAbsentOptionalsOutAndKeepsStoredPaths) {
    const PermissionActionStep minimal{
        Mechanism::recheck, "t",          "m",  {"/a"}, std::nullopt, "Check",
        std::nullopt,       std::nullopt, false};
    const std::string json = encodeJson(minimal);
    EXPECT_EQ(json, R"({"mechanism":"recheck","title":"t","message":"m","affectedPaths":["\/a"],)"
                    R"("ctaLabel":"Check","isBlockingCurrentAction":false})");
    EXPECT_EQ(decodeJson<PermissionActionStep>(json), minimal);

    // The root keeps its trailing slash in the decoded field; standardising it is left to id().
    const auto stored = decodeJson<PermissionActionStep>(
        R"({"mechanism":"chooseFolder","title":"t","message":"m","affectedPaths":[],)"
        R"("recommendedRootPath":"/Users/alice/Projects/","ctaLabel":"c",)"
        R"("isBlockingCurrentAction":true})");
    EXPECT_EQ(stored.recommendedRootPath, "/Users/alice/Projects/");
    // A mechanism name outside the known cases fails the whole step.
    EXPECT_THROW((void)decodeJson<PermissionActionStep>(R"({"mechanism":"openFolder","title":"t",)"
                                                        R"("message":"m","affectedPaths":[],)"
                                                        R"("ctaLabel":"c",)"
                                                        R"("isBlockingCurrentAction":true})"),
                 JsonDecodingError);
}

TEST(PermissionPlanTests, PlanRoundTripsAndNeedsItsSteps) {
    const PermissionActionPlan plan{PermissionWorkflowContext::removedLeftovers,
                                    {chooseProjects()}};
    EXPECT_EQ(decodeJson<PermissionActionPlan>(encodeJson(plan)), plan);
    EXPECT_THROW((void)decodeJson<PermissionActionPlan>(R"({"workflow":"scan"})"),
                 JsonDecodingError);
    // These two checks pin the list of cases, so adding a workflow, or a mechanism after
    // manualFallback, means updating them.
    EXPECT_EQ(allCases<PermissionWorkflowContext>().size(), 6u);
    EXPECT_EQ(rawValue(allCases<PermissionGrantMechanism>().back()), "manualFallback");
}

} // namespace
} // namespace kelvane
