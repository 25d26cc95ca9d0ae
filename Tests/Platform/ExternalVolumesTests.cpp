/*
 * Checks which mounts count as a user's external volumes, which folder the desktop mounts them in,
 * and how volume labels are read from links to devices. The inputs are a mount table parsed from
 * text, a lambda that stands in for the file system, and links made in a temporary folder, so the
 * results don't depend on what the machine has mounted. The tests share no state and can run in
 * any order.
 */
#include "Platform/ExternalVolumes.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace kelvane {
namespace {

TEST(ExternalVolumesTests, ListsOnlyTheVolumesMountedForTheUser) {
    const MountTable table =
        MountTable::parse("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                          "23 22 0:21 / /proc rw - proc proc rw\n"
                          "24 22 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                          "25 22 0:30 / /media rw - tmpfs tmpfs rw\n"
                          "26 25 8:17 / /media/alice/USB\\040Stick rw - vfat /dev/sdb1 rw\n"
                          "27 22 8:33 / /run/media/alice/Backup rw - ext4 /dev/sdc1 rw\n"
                          "28 22 8:49 / /run/media/bob/Private rw - ext4 /dev/sdd1 rw\n"
                          "29 22 8:65 / /mnt rw - xfs /dev/sde1 rw\n"
                          "30 29 0:31 / /mnt/tools ro - tmpfs tools ro\n"
                          "31 29 0:32 / /mnt/auto rw - autofs systemd-1 rw\n"
                          "32 22 8:81 / /srv/data rw - ext4 /dev/sdf1 rw\n"
                          "33 25 8:18 / /media/alice/USB\\040Stick rw - vfat /dev/sdb1 rw\n"
                          "34 22 8:97 / /run/media/alice rw - ext4 /dev/sdg1 rw\n");

    // The table names /media/alice/USB\040Stick twice, yet it is listed once, with a real space.
    // /mnt counts while the tmpfs and autofs mounts below it don't, and /run/media/alice is left
    // out because a volume has to lie below that folder, not on it.
    EXPECT_EQ(
        externalVolumeMountPoints(table, "alice"),
        (std::vector<std::string>{"/media/alice/USB Stick", "/run/media/alice/Backup", "/mnt"}));
    // Without a user name no one's folder below /run/media is taken.
    EXPECT_EQ(externalVolumeMountPoints(table, ""),
              (std::vector<std::string>{"/media/alice/USB Stick", "/mnt"}));
}

TEST(ExternalVolumesTests, TheUsersVolumesFolderIsWhereTheDesktopMountsThem) {
    // /run/media/alice is chosen only when it exists and /media/alice doesn't; with neither
    // present the answer is still /media/alice.
    const struct {
        std::set<std::string> folders;
        std::string userName;
        std::string expected;
    } cases[] = {
        {{}, "alice", "/media/alice"},
        {{"/media/alice"}, "alice", "/media/alice"},
        {{"/run/media/alice"}, "alice", "/run/media/alice"},
        {{"/media/alice", "/run/media/alice"}, "alice", "/media/alice"},
        {{"/run/media/bob"}, "alice", "/media/alice"},
        {{"/run/media"}, "", "/media"},
    };
    for (const auto& [folders, userName, expected] : cases)
        EXPECT_EQ(userVolumesFolder(
                      userName, [&](const std::string& path) { return folders.contains(path); }),
                  expected)
            << userName << " with " << folders.size() << " folders";
}

TEST(ExternalVolumesTests, UndoesTheEscapesOfLabelLinks) {
    // A backslash, an x and two hex digits stand for one byte, so \x2f gives the slash that a
    // link's name can't hold. Incomplete or non-hex sequences stay as written.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Photos", "Photos"},
        {"My\\x20Disk", "My Disk"},
        {"A\\x2fB", "A/B"},
        {"\\xd0\\x94\\xd0\\xb8\\xd1\\x81\\xd0\\xba", "Диск"},
        {"cut\\x2", "cut\\x2"},
        {"not\\xzzhex", "not\\xzzhex"},
        {"back\\slash", "back\\slash"},
    };
    for (const auto& [link, label] : cases)
        EXPECT_EQ(unescapedVolumeLabel(link), label) << link;
}

TEST(ExternalVolumesTests, LabelsComeOnlyFromLinksToBlockDevices) {
    testing::TemporaryFolder folder;
    // This target exists but is the wrong kind of device; the next link fails because its target
    // is missing.
    std::filesystem::create_symlink("/dev/null", folder.path() + "/CharacterDevice");
    std::filesystem::create_symlink(folder.path() + "/missing", folder.path() + "/Dangling");

    EXPECT_TRUE(volumeLabelsByDevice(folder.path()).empty());
    EXPECT_TRUE(volumeLabelsByDevice(folder.path() + "/absent").empty());
}

} // namespace
} // namespace kelvane
