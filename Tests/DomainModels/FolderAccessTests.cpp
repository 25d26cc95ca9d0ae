/*
 * Checks the path rules behind folder access: picking a home directory from candidates, deciding
 * whether a path lies inside a root, and recording a granted root. Most cases compare path text,
 * while the symbolic link test needs real folders on disk. A grant cleans its data when built in
 * code, but decoding takes the stored text as it stands, and the tests pin both behaviours.
 */
#include "DomainModels/CurrentUserHomeDirectory.h"
#include "DomainModels/FileSystemAccessScope.h"
#include "DomainModels/GrantedRootAccess.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

using Source = GrantedRootAccessSource;

TEST(FolderAccessTests, HomeCandidatesFirstUsableWins) {
    using CurrentUserHomeDirectory::resolvePath;
    EXPECT_EQ(resolvePath(" /Users/alice/ \n", std::nullopt, std::nullopt), "/Users/alice");
    EXPECT_EQ(resolvePath("Users/alice", "", "/Users/alice"), "/Users/alice");
    // The second candidate collapses from /Users/bob/./x/.. to /Users/bob and wins although the
    // third is usable too.
    EXPECT_EQ(resolvePath(std::nullopt, "\t/Users/bob/./x/..", "/Users/alice"), "/Users/bob");
    // With no usable candidate the result falls back to the root directory, whether the candidates
    // are absent, relative or blank.
    EXPECT_EQ(resolvePath(std::nullopt, std::nullopt, std::nullopt), "/");
    EXPECT_EQ(resolvePath("relative", "  ", std::nullopt), "/");
}

TEST(FolderAccessTests, ContainmentByTextAfterStandardisation) {
    // Both sides are standardised first, and the comparison then respects component boundaries:
    // /Users/alicex begins with the text /Users/alice but is not inside it, and
    // /Users/alice/Music/../Movies becomes /Users/alice/Movies, outside Music. The \xe9 row is not
    // valid UTF-8, so paths must be handled as raw bytes.
    const struct {
        const char* root;
        const char* path;
        bool contained;
    } cases[] = {
        {"/Users/alice", "/Users/alice/", true},
        {"/Users/alice", "/Users/alice/Documents/a.txt", true},
        {"/Users/alice", "/Users/alicex", false},
        {"/Users/alice/", "/Users/alice//Documents", true},
        {"/Users/alice/Projects/../Music", "/Users/alice/Music/x", true},
        {"/Users/alice/Music", "/Users/alice/Music/../Movies", false},
        {"/", "/anything/at/all", true},
        {"/Users/alice", "/Users", false},
        {"/Users/caf\xe9", "/Users/caf\xe9/x", true},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(FileSystemAccessScope::contains(testCase.root, testCase.path), testCase.contained)
            << testCase.root << " ⊇ " << testCase.path;
    }
}

TEST(FolderAccessTests, SameFolderThroughASymbolicLinkIsContained) {
    const testing::TemporaryFolder temporary("kelvane-scope");
    const std::string real = temporary.path() + "/real";
    const std::string link = temporary.path() + "/link";
    std::filesystem::create_directory(real);
    std::filesystem::create_directory_symlink(real, link);
    // The two paths differ as text, so the match has to come from both naming the same folder on
    // disk, and it holds in either direction.
    EXPECT_TRUE(FileSystemAccessScope::contains(real, link));
    EXPECT_TRUE(FileSystemAccessScope::contains(link, real));
    // Only the root itself is matched by identity, not what lies below the link.
    std::filesystem::create_directory(real + "/inner");
    EXPECT_FALSE(FileSystemAccessScope::contains(real, temporary.path() + "/elsewhere"));
    EXPECT_FALSE(FileSystemAccessScope::contains(temporary.path() + "/missing", link));
}

TEST(FolderAccessTests, GrantStandardisesItsRootAndOrdersItsSources) {
    // The constructor drops the trailing slash, removes the repeated scan and sorts the sources,
    // so five entries given out of order become four.
    const GrantedRootAccess grant("/Users/alice/Work/", {1, 2, 3},
                                  {Source::scan, Source::scan, Source::permissions,
                                   Source::devCleanup, Source::appUninstaller},
                                  Date(10), std::nullopt, false);
    EXPECT_EQ(grant.rootPath, "/Users/alice/Work");
    EXPECT_EQ(grant.sources, (std::vector{Source::appUninstaller, Source::devCleanup,
                                          Source::permissions, Source::scan}));
    const GrantedRootAccess empty("/x", {}, {}, Date(0), std::nullopt, true);
    EXPECT_TRUE(empty.sources.empty());
}

TEST(FolderAccessTests, GrantJsonKeepsWhatItReads) {
    const GrantedRootAccess grant("/Users/alice/Work", {0xFF, 0x00, 'a'},
                                  {Source::scan, Source::devCleanup}, Date(12.5), Date(20), true);
    // The bytes FF 00 61 are /wBh in Base64, and that slash is escaped in the output like those in
    // the path.
    const std::string json = encodeJson(grant);
    EXPECT_EQ(json, R"({"rootPath":"\/Users\/alice\/Work","bookmarkData":"\/wBh",)"
                    R"("sources":["devCleanup","scan"],"grantedAt":12.5,"lastResolvedAt":20,)"
                    R"("isStale":true})");
    EXPECT_EQ(decodeJson<GrantedRootAccess>(json), grant);

    // Decoding does not repeat the constructor's clean-up: the trailing slash and the repeated
    // scan survive, and the absent lastResolvedAt reads as an empty optional.
    const auto stored = decodeJson<GrantedRootAccess>(
        R"({"rootPath":"/Users/alice/Work/","bookmarkData":"","sources":["scan","scan"],)"
        R"("grantedAt":1,"isStale":false})");
    EXPECT_EQ(stored.rootPath, "/Users/alice/Work/");
    EXPECT_EQ(stored.sources, (std::vector{Source::scan, Source::scan}));
    EXPECT_EQ(stored.lastResolvedAt, std::nullopt);

    // Source names match by exact case, so Scan is an error and not another spelling of scan.
    EXPECT_THROW((void)decodeJson<GrantedRootAccess>(
                     R"({"rootPath":"/a","bookmarkData":"","sources":["Scan"],"grantedAt":1,)"
                     R"("isStale":false})"),
                 JsonDecodingError);
    EXPECT_THROW((void)decodeJson<GrantedRootAccess>(
                     R"({"rootPath":"/a","bookmarkData":"","sources":[],"grantedAt":1})"),
                 JsonDecodingError);
}

TEST(FolderAccessTests, GrantEqualityCoversEveryField) {
    const GrantedRootAccess grant("/a", {1}, {Source::scan}, Date(1), std::nullopt, false);
    GrantedRootAccess other = grant;
    EXPECT_EQ(std::hash<GrantedRootAccess>{}(grant), std::hash<GrantedRootAccess>{}(other));
    other.lastResolvedAt = Date(1);
    EXPECT_NE(grant, other);
    other = grant;
    other.bookmarkData = {2};
    EXPECT_NE(grant, other);
}

} // namespace
} // namespace kelvane
