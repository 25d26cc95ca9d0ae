/*
 * Checks how a file path is turned into a cloud provider state and how that state decides whether
 * the file may be opened for hashing. The resolver infers a provider from the folder names in the
 * path and reports the locality as unknown, or builds a state from a known locality.
 * cloudPolicySkip then combines the state with the user's chosen handling and returns either a
 * reason to skip or nothing, which lets the file through. The states are plain values, so the
 * tests need no cloud folder on disk.
 */
#include "DuplicateEngine/DuplicateCloudPolicy.h"
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Resolver = DefaultDuplicateCloudProviderStateResolver;
using ProviderKind = DuplicateCloudProviderKind;
using Locality = DuplicateCloudLocality;
using Handling = DuplicateCloudScanHandling;

// A provider is recognised by a folder directly in a user's home, by one under
// Library/CloudStorage, or by special Library folders. Case is ignored. A suffix has to be set off
// from the name: OneDrive-Work matches but OneDriveWork does not. An unrecognised folder under
// CloudStorage still counts as an unknown provider, whereas CloudStorage itself gives none.
TEST(DuplicateCloudProviderStateResolverTest, NamesTheProviderFromTheFolderUnderAUsersHome) {
    // Dot segments and doubled slashes are resolved before matching.
    // /tmp/x/../../Users/ann/Dropbox/a climbs back to the root and is Dropbox, while a trailing ..
    // in place of the a leaves just the home folder and gives none. A segment such as ..x or x..
    // is an ordinary name, so those paths stay under /tmp.
    const std::vector<std::pair<std::string, std::optional<ProviderKind>>> cases{
        {"/Users/ann/Library/Mobile Documents/docs/a.txt", ProviderKind::iCloudDrive},
        {"/Users/ann/Library/Mobile Documents", ProviderKind::iCloudDrive},
        {"/Users/ann/Library/CloudStorage/GoogleDrive-ann/My Drive/a", ProviderKind::googleDrive},
        {"/Users/ann/Library/CloudStorage/Google Drive/a", ProviderKind::googleDrive},
        {"/Users/ann/Library/CloudStorage/Box-Box/a", ProviderKind::box},
        {"/Users/ann/Library/CloudStorage/OneDrive-Personal/a", ProviderKind::oneDrive},
        {"/Users/ann/Library/CloudStorage/CreativeCloud/a", ProviderKind::creativeCloud},
        {"/Users/ann/Library/CloudStorage/iCloud/a", ProviderKind::iCloudDrive},
        {"/Users/ann/Library/CloudStorage/SomeSync-ann/a", ProviderKind::unknownProvider},
        {"/Users/ann/Library/CloudStorage", std::nullopt},
        {"/Users/ann/Library/Application Support/FileProvider/x", ProviderKind::fileProvider},
        {"/Users/ann/Library/Application Support/Other/x", std::nullopt},
        {"/Users/ann/Dropbox/a", ProviderKind::dropbox},
        {"/Users/ann/GoogleDrive/a", ProviderKind::googleDrive},
        {"/Users/ann/OneDrive - Work/a", ProviderKind::oneDrive},
        {"/Users/ann/OneDrive-Work/a", ProviderKind::oneDrive},
        {"/Users/ann/OneDriveWork/a", std::nullopt},
        {"/Users/ann/Creative Cloud Files/a", ProviderKind::creativeCloud},
        {"/Users/ann/Dropbox (Old)/a", std::nullopt},
        {"/users/ANN/library/MOBILE DOCUMENTS/x", ProviderKind::iCloudDrive},
        {"/Users/ann/Documents/../Dropbox/a", ProviderKind::dropbox},
        {"/tmp/../Users/ann/Dropbox/a", ProviderKind::dropbox},
        {"//Users/ann/Dropbox/a", ProviderKind::dropbox},
        {"/./Users/ann/Dropbox/a", ProviderKind::dropbox},
        {"/tmp/x/../../Users/ann/Dropbox/..", std::nullopt},
        {"/tmp/x/../../Users/ann/Dropbox/a", ProviderKind::dropbox},
        {"/tmp/..x/../Users/ann/Dropbox/a", std::nullopt},
        {"/tmp/x../Users/ann/Dropbox/a", std::nullopt},
        {"/Usersx/ann/Dropbox/a", std::nullopt},
        {"/Users/ann/Dropbox", ProviderKind::dropbox},
        {"/Volumes/Disk/Dropbox/a", std::nullopt},
        {"/home/ann/Dropbox/a", std::nullopt},
        {"/private/tmp/x", std::nullopt},
        {"/Users", std::nullopt},
        {"/Users/ann", std::nullopt},
        {"/", std::nullopt},
    };
    for (const auto& [path, kind] : cases)
        EXPECT_EQ(Resolver::inferredProviderKind(path), kind) << path;
}

TEST(DuplicateCloudProviderStateResolverTest, AProviderFileResolvesToAnUnknownStateByItsPathAlone) {
    const Resolver resolver;
    EXPECT_EQ(resolver.resolverIdentifier(), "default-public-url-resource-values-v1");
    EXPECT_EQ(resolver.resolve("/tmp/x"), DuplicateCloudProviderState::notProviderManaged());
    // A folder named Dropbox on another volume is not in a user's home, so it resolves just like a
    // temporary path.
    EXPECT_EQ(resolver.resolve("/Volumes/Disk/Dropbox/a"),
              DuplicateCloudProviderState::notProviderManaged());

    // The path names the provider but cannot tell whether the content is on disk. Hence the
    // unknown locality and the path heuristic as the stated confidence.
    const DuplicateCloudProviderState state = resolver.resolve("/Users/ann/Dropbox/a");
    EXPECT_EQ(state.providerKind, ProviderKind::dropbox);
    EXPECT_EQ(state.providerDisplayName, "Dropbox");
    EXPECT_EQ(state.locality, Locality::unknown);
    EXPECT_EQ(state.detectionConfidence, DuplicateCloudDetectionConfidence::pathHeuristic);
    EXPECT_TRUE(state.isProviderManaged);
    EXPECT_EQ(state.reasonCode, "provider_path_state_unknown");
    EXPECT_EQ(state.recoveryHint, "Make the file available offline in Dropbox, then scan again.");
    // Consent covers files known to be cloud-only. While the locality is unknown, both handlings
    // give the same skip.
    for (const Handling handling :
         {Handling::localMaterializedOnly, Handling::includeCloudOnlyWithExplicitUserConsent})
        EXPECT_EQ(cloudPolicySkip(state, handling),
                  (DuplicateCloudPolicySkip{
                      DuplicatePathIssueReason::cloudProviderStateUnknown,
                      "Dropbox state is unknown, so the file was not opened for hashing."}));
}

TEST(DuplicateCloudProviderStateResolverTest, TheManagedStateIsTheResolvedOneOrNone) {
    // A second resolver that does not define managedState, so the inherited version runs on top of
    // its resolve. It treats /sync/ as managed and, unlike the path resolver, does not recognise a
    // user's Dropbox folder.
    struct EveryFileDownloaded final : DuplicateCloudProviderStateResolving {
        std::string resolverIdentifier() const override { return "downloaded"; }
        DuplicateCloudProviderState resolve(std::string_view path) const override {
            if (path.starts_with("/sync/"))
                return Resolver::providerState(ProviderKind::box, Locality::localMaterialized);
            // The changed reason code makes this state differ from the plain constant although it
            // is still unmanaged. A managedState that compared with the constant instead of
            // reading isProviderManaged would wrongly return it.
            DuplicateCloudProviderState state = DuplicateCloudProviderState::notProviderManaged();
            state.reasonCode = "outside_sync_folder";
            return state;
        }
    };
    const Resolver byPath;
    const EveryFileDownloaded downloaded;
    // The list type is spelled out because the two pointers have different types, from which no
    // common element type would be deduced.
    for (const DuplicateCloudProviderStateResolving* resolver :
         std::initializer_list<const DuplicateCloudProviderStateResolving*>{&byPath, &downloaded}) {
        for (const std::string_view path :
             {"/tmp/x", "/sync/a", "/Users/ann/Dropbox/a", "/tmp/../Users/ann/Box/a",
              "/Users/ann/Documents/a", "/Usersx/ann/Dropbox/a"}) {
            const DuplicateCloudProviderState state = resolver->resolve(path);
            // The expected value comes from the same resolver's own resolve, so the rule tested is
            // that the two calls agree: the full state when it is managed, otherwise none.
            EXPECT_EQ(resolver->managedState(path),
                      state.isProviderManaged ? std::optional(state) : std::nullopt)
                << resolver->resolverIdentifier() << " " << path;
        }
    }
}

TEST(DuplicateCloudProviderStateResolverTest, DownloadEvidenceSetsLocalityCodeAndHint) {
    // A state built from a known locality claims resource values as its evidence, not the path
    // heuristic. The reason code ends in the name of the locality, so cloudOnly and
    // localMaterialized give different codes.
    const DuplicateCloudProviderState cloudOnly =
        Resolver::providerState(ProviderKind::dropbox, Locality::cloudOnly);
    EXPECT_EQ(cloudOnly.locality, Locality::cloudOnly);
    EXPECT_EQ(cloudOnly.detectionConfidence, DuplicateCloudDetectionConfidence::resourceValues);
    EXPECT_EQ(cloudOnly.reasonCode, "public_resource_values_cloudOnly");
    EXPECT_EQ(cloudOnly.recoveryHint, "Download the file in Dropbox, then scan again, or "
                                      "explicitly include cloud-only files.");

    const DuplicateCloudProviderState local =
        Resolver::providerState(ProviderKind::box, Locality::localMaterialized);
    EXPECT_EQ(local.reasonCode, "public_resource_values_localMaterialized");
    // A local file needs nothing from the user, so there is no hint.
    EXPECT_EQ(local.recoveryHint, std::nullopt);
}

TEST(DuplicateCloudProviderStateResolverTest, PolicyOpensOnlyLocalFilesOrConsentedPlaceholders) {
    using State = DuplicateCloudProviderState;
    using Confidence = DuplicateCloudDetectionConfidence;
    const State placeholder = Resolver::providerState(ProviderKind::dropbox, Locality::cloudOnly);
    // Without a kind or display name, the skip message has to fall back to the general words
    // "Cloud provider".
    const State unnamedUnknown = State::make(std::nullopt, std::nullopt, Locality::unknown,
                                             Confidence::injected, true, "injected", std::nullopt);
    // Contradictory on purpose: cloud-only yet not managed. The managed flag wins, and the file is
    // not skipped.
    const State unmanagedCloudOnly = State::make(std::nullopt, std::nullopt, Locality::cloudOnly,
                                                 Confidence::injected, false, "x", std::nullopt);
    const State local = Resolver::providerState(ProviderKind::box, Locality::localMaterialized);

    struct Case {
        const char* name;
        State state;
        Handling handling;
        // No value means that the policy lets the file be opened.
        std::optional<DuplicateCloudPolicySkip> expected;
    };
    // The same placeholder appears with both handlings, so its two rows differ by consent alone.
    // The unnamed unknown state is given consent too and is still skipped, which shows that
    // consent does not stand in for a known locality.
    const std::vector<Case> cases{
        {"placeholder", placeholder, Handling::localMaterializedOnly,
         DuplicateCloudPolicySkip{DuplicatePathIssueReason::cloudOnlyPlaceholder,
                                  "Dropbox placeholder skipped before hashing."}},
        {"consented placeholder", placeholder, Handling::includeCloudOnlyWithExplicitUserConsent,
         std::nullopt},
        {"unnamed unknown", unnamedUnknown, Handling::includeCloudOnlyWithExplicitUserConsent,
         DuplicateCloudPolicySkip{
             DuplicatePathIssueReason::cloudProviderStateUnknown,
             "Cloud provider state is unknown, so the file was not opened for hashing."}},
        {"not managed", unmanagedCloudOnly, Handling::localMaterializedOnly, std::nullopt},
        {"local", local, Handling::localMaterializedOnly, std::nullopt},
        {"constant", State::notProviderManaged(), Handling::localMaterializedOnly, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cloudPolicySkip(c.state, c.handling), c.expected) << c.name;
}

} // namespace
} // namespace kelvane
