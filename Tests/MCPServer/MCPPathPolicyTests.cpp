/*
 * Checks how paths are shortened, redacted, labelled and grouped before an answer leaves the
 * server, by calling the path functions directly. Most tests walk a table of paths with their
 * expected results. External volumes are looked up in a fixed mount table, passed in as a
 * callback, so the results do not depend on the machine's own mounts. The last test covers the
 * step that sums path rows into groups.
 */
#include "MCPServer/MCPPathCategories.h"
#include "MCPServer/MCPPathGrouping.h"
#include "MCPServer/MCPPathPolicy.h"
#include "Platform/ExternalVolumes.h"
#include "Platform/MountTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

constexpr std::string_view home = "/Users/u1";
// The empty second and third fields mean that no volume is looked up and no login is hidden, so
// home is the one special place.
const MCPPathPlaces homeOnly{std::string(home), {}, {}};

// The system disk, a second internal disk at /home, a stick and a drive of this user, a stick and
// a drive of another user, a disk at /mnt and a memory-backed mount inside it.
MountTable volumeMounts() {
    // The text has the layout of Linux mountinfo: the second number is the parent mount, so
    // scratch (parent 29) sits inside /mnt, and \040 is the octal escape for the space in "USB
    // Stick".
    return MountTable::parse("22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                             "24 22 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                             "26 22 8:17 / /media/u1/USB\\040Stick rw - vfat /dev/sdb1 rw\n"
                             "27 22 8:33 / /run/media/u1/Backup rw - ext4 /dev/sdc1 rw\n"
                             "28 22 8:49 / /run/media/other/Private rw - ext4 /dev/sdd1 rw\n"
                             "31 22 8:81 / /media/other/Stick rw - vfat /dev/sdf1 rw\n"
                             "29 22 8:65 / /mnt rw - xfs /dev/sde1 rw\n"
                             "30 29 0:31 / /mnt/scratch rw - tmpfs scratch rw\n");
}

// One input path with the text expected under each of the two policies.
struct PathForms {
    std::string path;
    std::string generalized;
    std::string rawRedacted;
};

TEST(MCPPathPolicyTests, PathLeavesInThePolicysForm) {
    // The generalized form keeps the first folder below home, or the longer known DerivedData
    // path, and puts a star for the rest. /Users/u10 begins with the text of the home path but is
    // another folder, so it is not shortened to "~". An empty path reads as the root.
    const std::vector<PathForms> cases{
        {"/Users/u1", "~", "~"},
        {"/Users/u1/Documents/report.pdf", "~/Documents/*", "~/Documents/report.pdf"},
        {"/Users/u1/Documents", "~/Documents/*", "~/Documents"},
        {"/Users/u1/Library/Developer/Xcode/DerivedData/App-abcd/Build",
         "~/Library/Developer/Xcode/DerivedData/*",
         "~/Library/Developer/Xcode/DerivedData/App-abcd/Build"},
        {"/Users/u1/Library/Developer/Xcode/DerivedData", "~/Library/Developer/Xcode/DerivedData/*",
         "~/Library/Developer/Xcode/DerivedData"},
        {"/Users/u10/x", "/Users/*", "/Users/u10/x"},
        {"/Applications/Xcode.app/Contents", "/Applications/*", "/Applications/Xcode.app/Contents"},
        {"/Applications", "/Applications", "/Applications"},
        {"/", "/", "/"},
        // Standardised first: doubled and trailing slashes and dot components go.
        {"/Users/u1//Documents/./a/", "~/Documents/*", "~/Documents/a"},
        {"", "/", "/"},
    };
    for (const PathForms& forms : cases) {
        // Names the path in a failure message, as all cases share the same two checks.
        SCOPED_TRACE(forms.path);
        EXPECT_EQ(applyPathPolicy(forms.path, MCPPathPolicy::generalized, homeOnly),
                  forms.generalized);
        EXPECT_EQ(applyPathPolicy(forms.path, MCPPathPolicy::rawRedacted, homeOnly),
                  forms.rawRedacted);
    }
}

TEST(MCPPathPolicyTests, GeneralisedFormKeepsAnExternalVolumesMountPoint) {
    // The callback in places holds mounts by reference, so the table must live as long as places
    // is used.
    const MountTable mounts = volumeMounts();
    const MCPPathPlaces places{
        "/home/u1",
        [&](std::string_view path) { return externalVolumeMountPoint(path, mounts, "u1"); }, "u1"};
    // The user's own folder of the volume folders is hidden as home is; the volume's name stays.
    const std::vector<PathForms> cases{
        {"/run/media/u1/Backup", "/run/media/*/Backup", "/run/media/<redacted>/Backup"},
        {"/run/media/u1/Backup//Photos/2020/a.jpg", "/run/media/*/Backup/Photos/*",
         "/run/media/<redacted>/Backup/Photos/2020/a.jpg"},
        {"/media/u1/USB Stick/DCIM/x", "/media/*/USB Stick/DCIM/*",
         "/media/<redacted>/USB Stick/DCIM/x"},
        {"/media/u1", "/media/*", "/media/<redacted>"},
        // A name that only begins with the login is another folder.
        {"/media/u10/Disk/x", "/media/*", "/media/u10/Disk/x"},
        // Another user's folder is no secret of this user's and stays as it is.
        {"/media/other/Stick/DCIM/x", "/media/other/Stick/DCIM/*", "/media/other/Stick/DCIM/x"},
        {"/mnt/projects/app/src", "/mnt/projects/*", "/mnt/projects/app/src"},
        // Not an external volume of this user: the top folder as on the system volume.
        {"/mnt/scratch/x/y", "/mnt/*", "/mnt/scratch/x/y"},
        {"/run/media/other/Private/x", "/run/*", "/run/media/other/Private/x"},
        {"/home/u1/Documents/a", "~/Documents/*", "~/Documents/a"},
        {"/srv/data/x", "/srv/*", "/srv/data/x"},
    };
    for (const PathForms& forms : cases) {
        SCOPED_TRACE(forms.path);
        EXPECT_EQ(applyPathPolicy(forms.path, MCPPathPolicy::generalized, places),
                  forms.generalized);
        EXPECT_EQ(applyPathPolicy(forms.path, MCPPathPolicy::rawRedacted, places),
                  forms.rawRedacted);
    }
}

TEST(MCPPathPolicyTests, RawFormRedactsIdentifiersAndLongNames) {
    // One component in the middle of the path is a UUID; it is replaced whole, and the "data"
    // after it has to survive.
    const std::string device = "/Users/u1/Library/Developer/CoreSimulator/Devices/"
                               "0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D/data";
    EXPECT_EQ(applyPathPolicy(device, MCPPathPolicy::rawRedacted, homeOnly),
              "~/Library/Developer/CoreSimulator/Devices/<redacted>/data");
    // These two lengths sit on either side of the limit: a name of 23 characters stays, one of 24
    // is redacted.
    const std::string name23(23, 'a');
    const std::string name24(24, 'b');
    EXPECT_EQ(redactHomePath("/srv/" + name23 + "/" + name24, home),
              "/srv/" + name23 + "/<redacted>");
    // Lower-case identifiers read as UUIDs too, and 24 characters count as characters, not bytes.
    EXPECT_EQ(redactHomePath("/x/0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d", home), "/x/<redacted>");
    // The name has 12 + 6 + 1 + 4 = 23 characters but 24 bytes, because the accented letter takes
    // two in UTF-8. A count in bytes would redact it.
    EXPECT_EQ(redactHomePath("/x/" + std::string(12, 'a') + std::string(6, 'e') + "\xC3\xA9" +
                                 std::string(4, 'z'),
                             home),
              "/x/aaaaaaaaaaaaeeeeee\xC3\xA9zzzz");
}

TEST(MCPPathPolicyTests, VolumeNamesAndCategories) {
    const MountTable mounts = volumeMounts();
    // The lambda refers to mounts, which is declared first and so outlives it.
    const ExternalVolumeLocating locating = [&](std::string_view path) {
        return externalVolumeMountPoint(path, mounts, "u1");
    };
    // A volume is named after the last part of its mount point, so /mnt/projects gives "mnt". The
    // separate disk at /home still counts as the system volume, and /Volumes/Backup has no entry
    // in the table, so its look alone does not make it a volume.
    const std::vector<std::pair<std::string, std::string>> volumes{
        {"/", "System Volume"},
        {"/home/u1/Documents", "System Volume"},
        {"/run/media/u1/Backup", "Backup"},
        {"/run/media/u1/Backup//Photos/", "Backup"},
        {"/media/u1/USB Stick/DCIM", "USB Stick"},
        {"/mnt/projects", "mnt"},
        // A memory-backed mount inside an external one is no volume of its own.
        {"/mnt/scratch/x", "System Volume"},
        {"/run/media/other/Private/x", "System Volume"},
        {"/Volumes/Backup/Photos", "System Volume"},
    };
    for (const auto& [path, name] : volumes)
        EXPECT_EQ(rootVolumeName(path, locating), name) << path;

    // kind is optional because some callers cannot say whether a path is a file or a folder.
    struct Category {
        std::string path;
        std::optional<FileNodeKind> kind;
        std::string category;
        std::string risk;
    };
    // The extension is compared without regard to case and also counts when the kind is unknown. A
    // known directory is not media, whatever its name: pictures.jpg as a folder is "Other".
    const std::vector<Category> cases{
        {"/Applications/Safari.app/Contents", FileNodeKind::directory, "Apps", "unknown"},
        {"/Users/u1/.cargo/registry", FileNodeKind::directory, "Dev", "caution"},
        {"/Users/u1/Movies/clip.MOV", FileNodeKind::file, "Media", "safe"},
        {"/Users/u1/Movies/clip.mov", std::nullopt, "Media", "safe"},
        {"/Users/u1/pictures.jpg", FileNodeKind::directory, "Other", "safe"},
        {"/usr/lib", FileNodeKind::directory, "System", "caution"},
        {"/", FileNodeKind::directory, "System", "caution"},
        {"/Library/Caches", FileNodeKind::directory, "Other", "safe"},
        // Developer markers win over media extensions.
        {"/Users/u1/.npm/logo.png", FileNodeKind::file, "Dev", "caution"},
    };
    for (const Category& expected : cases) {
        SCOPED_TRACE(expected.path);
        const std::string category = generalizedCategory(expected.path, expected.kind);
        EXPECT_EQ(category, expected.category);
        // The risk is asked for the category just returned, so a wrong category can fail both
        // checks.
        EXPECT_EQ(riskForCategory(category), expected.risk);
    }
}

// Finds a group by key, so tests need not rely on the order. A missing key is recorded as a
// failure and gives an empty item, which avoids reading past the end; ASSERT_NE cannot stand here,
// as it needs a function that returns void.
AggregateItem groupNamed(const std::vector<AggregateItem>& groups, std::string_view key) {
    const auto found = std::ranges::find(groups, key, &AggregateItem::key);
    EXPECT_NE(found, groups.end()) << key;
    return found == groups.end() ? AggregateItem{} : *found;
}

TEST(MCPPathPolicyTests, GroupingSumsRowsAndKeepsTheFirstRowsRisk) {
    const std::vector<PathBytesItem> rows{
        {"/Users/other/x", 10, 3, FileNodeKind::file},
        {"/opt/x", 7, 1, FileNodeKind::file},
        {"/Users/u1/a", 5, 0, FileNodeKind::file},
        {"/Users/u1/zero", 0, 1, FileNodeKind::file},
    };
    // Another user's home counts as "user" too, so the bytes are 10 + 5 + 0 = 15, while /opt alone
    // makes up "system".
    const auto owners = generalizePathItems(rows, LargestGroupBy::owner, home);
    ASSERT_EQ(owners.size(), 2u);
    EXPECT_EQ(groupNamed(owners, "user"), (AggregateItem{"user", 15, 4, 1.0, "safe"}));
    EXPECT_EQ(groupNamed(owners, "system"), (AggregateItem{"system", 7, 1, 1.0, "caution"}));

    const std::vector<PathBytesItem> files{
        {"/Users/u1/p/a.JPG", 4, 1, FileNodeKind::file},
        {"/Users/u1/p/b.jpg", 6, 1, FileNodeKind::file},
        {"/Users/u1/p/c", 1, 1, FileNodeKind::directory},
        {"/Users/u1/p/README", 2, 1, FileNodeKind::file},
    };
    // .JPG and .jpg fold into one group of 4 + 6 = 10 bytes. A known directory goes under "(dir)"
    // and a file without an extension under "(none)".
    const auto extensions = generalizePathItems(files, LargestGroupBy::extension, home);
    EXPECT_EQ(groupNamed(extensions, ".jpg"), (AggregateItem{".jpg", 10, 2, 1.0, "safe"}));
    EXPECT_EQ(groupNamed(extensions, "(dir)").bytes, 1);
    EXPECT_EQ(groupNamed(extensions, "(none)").bytes, 2);
    const auto folders = generalizePathItems(files, LargestGroupBy::folder, home);
    // front() on an empty vector is undefined, so the size has to be asserted first.
    ASSERT_EQ(folders.size(), 1u);
    // All four rows, the directory c included, count for their parent: 4 + 6 + 1 + 2 = 13. The key
    // is still the full path, as the path policy is a separate step.
    EXPECT_EQ(folders.front(), (AggregateItem{"/Users/u1/p", 13, 4, 1.0, "safe"}));
    const auto rootFolder =
        generalizePathItems({{"/", 9, 1, FileNodeKind::directory}}, LargestGroupBy::folder, home);
    // The root has no parent to count for, so it keeps its own key.
    EXPECT_EQ(rootFolder.front().key, "/");
}

} // namespace
} // namespace kelvane
