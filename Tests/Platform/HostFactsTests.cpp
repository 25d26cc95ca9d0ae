/*
 * Checks two facts read from the host: whether a set of group ids includes an administrator group,
 * and the system's display name. Both take their source as an argument, a lookup function or a
 * file path, so the tests use made-up groups and a temporary file instead of the machine's own.
 */
#include "Platform/AdministratorGroup.h"
#include "Platform/OperatingSystemName.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace kelvane {
namespace {

TEST(AdministratorGroupTests, MembershipOfAnyAdministratorGroupCountsAndMissingGroupsDoNot) {
    const std::map<std::string, gid_t> groups{{"sudo", 27}, {"wheel", 10}, {"staff", 50}};
    // An unknown group name gives no id, which has to be skipped and not taken for a match.
    const auto lookup = [&groups](const std::string& name) -> std::optional<gid_t> {
        const auto found = groups.find(name);
        return found == groups.end() ? std::nullopt : std::optional(found->second);
    };
    EXPECT_TRUE(belongsToAdministratorGroup({1000, 27}, lookup));
    EXPECT_TRUE(belongsToAdministratorGroup({10}, lookup));
    EXPECT_FALSE(belongsToAdministratorGroup({1000, 50}, lookup));
    EXPECT_FALSE(belongsToAdministratorGroup({}, lookup));
    // Id 27 counted above, but here no name leads to it: the number alone makes nobody an
    // administrator.
    EXPECT_FALSE(belongsToAdministratorGroup(
        {27}, [](const std::string&) -> std::optional<gid_t> { return std::nullopt; }));
}

TEST(OperatingSystemNameTests, ReadsThePrettyNameOrFallsBackToLinux) {
    testing::TemporaryFolder folder;
    const std::string path = folder.path() + "/os-release";
    // Values may be bare, in double quotes or in single quotes, and escaped quotes lose their
    // backslash. Without PRETTY_NAME the answer is Linux, even when NAME is there.
    const std::pair<std::string, std::string> cases[] = {
        {"NAME=\"Debian\"\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n",
         "Debian GNU/Linux 12 (bookworm)"},
        {"PRETTY_NAME=Plain\n", "Plain"},
        {"PRETTY_NAME='Single \\\"quoted\\\"'\n", "Single \"quoted\""},
        {"NAME=Other\n", "Linux"},
    };
    for (const auto& [contents, expected] : cases) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before it is read. Opening it also drops the previous case's contents.
        std::ofstream(path) << contents;
        EXPECT_EQ(operatingSystemPrettyName(path), expected) << contents;
    }
    EXPECT_EQ(operatingSystemPrettyName(folder.path() + "/missing"), "Linux");
}

} // namespace
} // namespace kelvane
