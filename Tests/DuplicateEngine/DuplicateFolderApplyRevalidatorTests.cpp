/*
 * Checks that a folder proven by a scan is compared with the disk again, and refused with a reason
 * when it no longer matches. A test builds two equal trees, scans them for a proof, may then alter
 * the disk, the proof or the cloud state, and compares the revalidator's counts, valid paths and
 * issues with what it expects. The proof has to be taken before the change, or it would describe
 * the changed tree. Scan and revalidation share one configuration, so a mismatch comes from the
 * altered part.
 */
#include "DuplicateEngine/DefaultDuplicateFolderEngine.h"
#include "DuplicateEngine/DuplicateFolderApplyRevalidator.h"
#include "FileScanFixtures.h"
#include "FolderScanFixtures.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace kelvane {
namespace {

using namespace kelvane::testing;
using FolderIssueReason = DuplicateFolderApplyRevalidationIssueReason;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so log entries, cloud states and the case counter
// do not reach the next one. Member order matters: configuration is initialised from log and
// resolver, which must be declared above it. The resolver is shared with configuration, so a state
// set after the scan is seen by the revalidation that follows.
class DuplicateFolderApplyRevalidatorTests : public ::testing::Test {
protected:
    /// Two equal trees, "keep" and "copy", under a fresh root; returns the root.
    std::string equalTrees(const std::vector<std::pair<std::string, std::string>>& files) {
        // The counter gives every call its own root, case1, case2 and so on, so one test can build
        // several pairs without leftovers from an earlier one.
        const std::string root = folder.path() + "/case" + std::to_string(++cases_);
        for (const char* tree : {"keep", "copy"})
            for (const auto& [name, content] : files) {
                const std::string path = root + "/" + tree + "/" + name;
                fs::create_directories(fs::path(path).parent_path());
                writeRawFile(path, content);
            }
        return root;
    }

    // .DS_Store is there as metadata noise: once README and src are gone it is all that remains,
    // which the emptied case below depends on.
    std::string projectTrees() {
        return equalTrees({{"README", "read me"},
                           {"src/main.c", "int main() { return 0; }"},
                           {".DS_Store", "noise"}});
    }

    /// The proof a folder scan of `root` records for its one group.
    DuplicateFolderProof scannedProof(const std::string& root) {
        DefaultDuplicateFolderEngine engine(pool, nullptr);
        auto stream = engine.scan(root, configuration);
        std::vector<DuplicateFolderScanEvent> events;
        std::exception_ptr error;
        // Groups arrive as one kind of event among others, so the whole stream is read first and
        // the first group found supplies the proof.
        readWholeStream(stream, events, error);
        for (const DuplicateFolderScanEvent& event : events)
            if (const auto* group = std::get_if<DuplicateFolderScanEvent::Group>(&event.value))
                return group->group.proof;
        ADD_FAILURE() << "no group under " << root;
        return {};
    }

    DuplicateFolderApplyRevalidationResult revalidate(const std::string& path,
                                                      const DuplicateFolderProof& proof) {
        return revalidator().revalidate(
            {DuplicateFolderApplyRevalidationCandidate::make(path, proof)});
    }

    DuplicateFolderApplyRevalidator revalidator() {
        return DuplicateFolderApplyRevalidator(configuration, log.logger(), pool);
    }

    TaskPool pool;
    TemporaryFolder folder{"kelvane-folder-revalidation"};
    ScanLog log;
    std::shared_ptr<FakeCloudResolver> resolver = std::make_shared<FakeCloudResolver>();
    DuplicateFolderScanConfiguration configuration = folderConfiguration(
        log.logger(), DuplicateFolderPackagePolicy::boundary, {}, std::nullopt, resolver);

private:
    int cases_ = 0;
};

TEST_F(DuplicateFolderApplyRevalidatorTests, RefusesEveryChangeSinceTheScanWithItsReason) {
    struct Case {
        const char* name;
        std::function<void(const std::string& copy)> change;
        std::optional<FolderIssueReason> reason;
    };
    // In the second case README keeps its length of seven bytes, so its size cannot give the
    // change away and the content has to be hashed again.
    const std::vector<Case> cases{
        {"unchanged", [](const std::string&) {}, std::nullopt},
        {"one byte changed in place",
         [](const std::string& copy) { writeRawFile(copy + "/README", "read mE"); },
         FolderIssueReason::fingerprintMismatch},
        {"file added", [](const std::string& copy) { writeRawFile(copy + "/src/extra.c", "x"); },
         FolderIssueReason::fingerprintMismatch},
        {"link inside",
         [](const std::string& copy) { fs::create_symlink("/etc/hostname", copy + "/src/link"); },
         FolderIssueReason::symlink},
        {"fifo inside",
         [](const std::string& copy) { ::mkfifo((copy + "/src/pipe").c_str(), 0600); },
         FolderIssueReason::unreadable},
        {"emptied down to metadata noise",
         [](const std::string& copy) {
             // Removes the real content and leaves .DS_Store, so the folder still exists but
             // counts as empty.
             fs::remove_all(copy + "/src");
             fs::remove(copy + "/README");
         },
         FolderIssueReason::emptyOrMetadataOnly},
        {"deleted", [](const std::string& copy) { fs::remove_all(copy); },
         FolderIssueReason::missing},
        {"replaced by a file",
         [](const std::string& copy) {
             fs::remove_all(copy);
             writeRawFile(copy, "now a file");
         },
         FolderIssueReason::nonDirectory},
        {"replaced by a link",
         [](const std::string& copy) {
             // The moved tree is still identical and reachable through the link, so the path
             // itself has to be checked without following links to refuse it.
             fs::rename(copy, copy + "-moved");
             fs::create_symlink(copy + "-moved", copy);
         },
         FolderIssueReason::symlink},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The changes destroy the copy, so each case needs its own trees and its own proof.
        const std::string root = projectTrees();
        const DuplicateFolderProof proof = scannedProof(root);
        each.change(root + "/copy");

        const DuplicateFolderApplyRevalidationResult result = revalidate(root + "/copy", proof);

        EXPECT_EQ(result.checkedCount, 1);
        if (!each.reason) {
            EXPECT_TRUE(result.isFullyValid());
            EXPECT_EQ(result.validPaths(), std::vector<std::string>{root + "/copy"});
            continue;
        }
        ASSERT_EQ(result.issues.size(), 1U);
        EXPECT_EQ(result.issues[0].reason, *each.reason);
        EXPECT_EQ(result.issues[0].path, root + "/copy");
        EXPECT_FALSE(result.isFullyValid());
    }
}

TEST_F(DuplicateFolderApplyRevalidatorTests, NamesAreFingerprintedByTheirBytesAndStillRevalidate) {
    // "é" composed and decomposed, and a name that is not UTF-8 at all.
    const std::string root =
        equalTrees({{"caf\xc3\xa9", "one"}, {"cafe\xcc\x81", "two"}, {"raw\xf5\xff", "three"}});
    const DuplicateFolderProof proof = scannedProof(root);
    EXPECT_EQ(proof.fileCount, 3);

    EXPECT_TRUE(revalidate(root + "/copy", proof).isFullyValid());
    // The trailing hyphen keeps the new name clear of the decomposed file already there, which a
    // rename would overwrite. The content stays the same, so the mismatch comes from the name
    // alone.
    fs::rename(root + "/copy/caf\xc3\xa9", root + "/copy/cafe\xcc\x81-");
    EXPECT_EQ(revalidate(root + "/copy", proof).issues.at(0).reason,
              FolderIssueReason::fingerprintMismatch);
}

TEST_F(DuplicateFolderApplyRevalidatorTests, ComparesTheDigestIgnoringCaseAndTheRulesExactly) {
    const std::string root = projectTrees();
    const DuplicateFolderProof proof = scannedProof(root);
    DuplicateFolderProof upperCase = proof;
    for (char& character : upperCase.fingerprint.hexDigest)
        character = static_cast<char>(std::toupper(static_cast<unsigned char>(character)));
    DuplicateFolderProof otherRules = proof;
    otherRules.metadataRuleVersion += "-next";
    DuplicateFolderProof otherPolicy = proof;
    otherPolicy.packagePolicy = DuplicateFolderPackagePolicy::scanInside;
    DuplicateFolderProof otherCounts = proof;
    // entryCount is not compared: a wrong value still passes as long as the digest, the rule
    // version and the policy agree.
    otherCounts.entryCount += 7;

    EXPECT_TRUE(revalidate(root + "/copy", upperCase).isFullyValid());
    EXPECT_TRUE(revalidate(root + "/copy", otherCounts).isFullyValid());
    // The disk is unchanged here; a proof that names other rules is refused even though its digest
    // still matches.
    EXPECT_EQ(revalidate(root + "/copy", otherRules).issues.at(0).reason,
              FolderIssueReason::fingerprintMismatch);
    EXPECT_EQ(revalidate(root + "/copy", otherPolicy).issues.at(0).reason,
              FolderIssueReason::fingerprintMismatch);
}

TEST_F(DuplicateFolderApplyRevalidatorTests, AFileKeptClosedByTheCloudPolicyFailsItsFolder) {
    const std::string root = projectTrees();
    const DuplicateFolderProof proof = scannedProof(root);
    // Set after the scan, which could still read README. The bytes on disk stay the same, so the
    // failure comes from the cloud state alone.
    resolver->states[root + "/copy/README"] = DuplicateCloudProviderState::providerManaged(
        DuplicateCloudProviderKind::dropbox, DuplicateCloudLocality::cloudOnly,
        DuplicateCloudDetectionConfidence::injected, "test", std::nullopt);

    const DuplicateFolderApplyRevalidationResult result = revalidate(root + "/copy", proof);

    ASSERT_EQ(result.issues.size(), 1U);
    // One file that cannot be hashed fails the whole folder, and as hashFailed rather than as a
    // mismatch, since nothing was shown to differ.
    EXPECT_EQ(result.issues[0].reason, FolderIssueReason::hashFailed);
    EXPECT_EQ(result.issues[0].message, "Folder content hashing failed during revalidation.");
}

TEST_F(DuplicateFolderApplyRevalidatorTests, ChecksEachDistinctFolderOnceInPathOrderUntilStopped) {
    const std::string root = projectTrees();
    const DuplicateFolderProof proof = scannedProof(root);
    // Four candidates name two folders: the two spellings of copy fold into one and the empty path
    // is dropped, giving a checkedCount of 2. keep comes first here but last in the result, which
    // shows the sorting by path.
    const std::vector<DuplicateFolderApplyRevalidationCandidate> candidates{
        DuplicateFolderApplyRevalidationCandidate::make(root + "/keep/", proof),
        DuplicateFolderApplyRevalidationCandidate::make(root + "/./copy", proof),
        DuplicateFolderApplyRevalidationCandidate::make(root + "/copy", proof),
        DuplicateFolderApplyRevalidationCandidate::make("", proof)};

    const DuplicateFolderApplyRevalidationResult result = revalidator().revalidate(candidates);

    EXPECT_EQ(result.checkedCount, 2);
    EXPECT_EQ(result.validPaths(), (std::vector<std::string>{root + "/copy", root + "/keep"}));
    EXPECT_TRUE(result.isFullyValid());
    const LogMetadata finished = log.find("folder apply revalidation finished").at(0);
    EXPECT_EQ(finished.at("validCount"), "2");
    EXPECT_TRUE(log.find("folder apply revalidation blocked candidates").empty());

    // The stop is requested before the call, so no folder gets a verdict. checkedCount still gives
    // the 2 distinct folders, and isFullyValid must be false although there are no issues, or an
    // interrupted check would pass for a successful one.
    std::stop_source stop;
    stop.request_stop();
    const DuplicateFolderApplyRevalidationResult stopped =
        revalidator().revalidate(candidates, stop.get_token());
    EXPECT_EQ(stopped.checkedCount, 2);
    EXPECT_TRUE(stopped.validFolders.empty());
    EXPECT_TRUE(stopped.issues.empty());
    EXPECT_FALSE(stopped.isFullyValid());

    // With no candidates the result is fully valid with a count of 0, so isFullyValid alone does
    // not tell that a folder was checked.
    const DuplicateFolderApplyRevalidationResult none = revalidator().revalidate({});
    EXPECT_EQ(none.checkedCount, 0);
    EXPECT_TRUE(none.isFullyValid());
}

} // namespace
} // namespace kelvane
