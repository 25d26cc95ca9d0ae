/*
 * Checks a settings store from its typed reads down to the file it lives in. Tests of conversion,
 * validation and observers use a store in memory; others turn dictionaries into property-list XML
 * and back. Several file-backed tests write through one store and open a second on the same path,
 * so what they compare has passed through the file. The fixture collects the log messages of these
 * stores, which is how silent and reported failures are told apart.
 */
#include "Support/FileBackedSettings.h"
#include "Support/InMemorySettings.h"
#include "Support/SettingsPropertyList.h"
#include "TestSupport/TemporaryFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string_view>
#include <thread>

namespace kelvane {
namespace {

using Array = SettingsValue::Array;
using Dictionary = SettingsValue::Dictionary;
using Data = SettingsValue::Data;

TEST(SettingsTests, TypedReadsConvertAsUserDefaultsDo) {
    InMemorySettings settings(Dictionary{
        {"true", true},
        {"false", false},
        {"zero", 0},
        {"seven", 7},
        {"negativeReal", -2.75},
        {"tenth", 0.1},
        {"wholeReal", 3.0},
        {"YES", "YES"},
        {"yes", "yes"},
        {"TRUE", "TRUE"},
        {"one", "1"},
        {"numericText", " +12.5 "},
        {"no", "NO"},
        {"word", "banana"},
        {"array", Array{1, "x"}},
        {"data", Data{"1"}},
        {"date", Date(5)},
    });
    // Integers are cut towards zero, so -2.75 reads as -2, while the Boolean of a number only asks
    // whether it is zero: 0.1 is true although its integer is 0. Text counts as a number only
    // where it parses, so ' +12.5 ' gives 12 and 12.5 but keeps its spaces as text, and YES is
    // true with the integer 0. An empty optional means that no string is returned.
    const struct {
        const char* key;
        bool boolean;
        std::int64_t integer;
        double real;
        std::optional<std::string> text;
    } cases[] = {
        {"absent", false, 0, 0, std::nullopt},
        {"true", true, 1, 1, "1"},
        {"false", false, 0, 0, "0"},
        {"zero", false, 0, 0, "0"},
        {"seven", true, 7, 7, "7"},
        {"negativeReal", true, -2, -2.75, "-2.75"},
        {"tenth", true, 0, 0.1, "0.1"},
        {"wholeReal", true, 3, 3, "3"},
        {"YES", true, 0, 0, "YES"},
        {"yes", true, 0, 0, "yes"},
        {"TRUE", true, 0, 0, "TRUE"},
        {"one", true, 1, 1, "1"},
        {"numericText", true, 12, 12.5, " +12.5 "},
        {"no", false, 0, 0, "NO"},
        {"word", false, 0, 0, "banana"},
        {"array", false, 0, 0, std::nullopt},
        {"data", false, 0, 0, std::nullopt},
        {"date", false, 0, 0, std::nullopt},
    };
    for (const auto& testCase : cases) {
        EXPECT_EQ(settings.boolForKey(testCase.key), testCase.boolean) << testCase.key;
        EXPECT_EQ(settings.integerForKey(testCase.key), testCase.integer) << testCase.key;
        EXPECT_EQ(settings.doubleForKey(testCase.key), testCase.real) << testCase.key;
        EXPECT_EQ(settings.stringForKey(testCase.key), testCase.text) << testCase.key;
    }
}

TEST(SettingsTests, IntegerReadsClampDoublesOutsideTheRange) {
    // Converting a double outside the 64-bit range to an integer is undefined in C++, so the value
    // has to be clamped first. Numeric text is held to the same limits: '-9e99' gives the minimum.
    InMemorySettings settings(Dictionary{{"huge", 1e300}, {"tiny", -1e300}, {"text", "-9e99"}});
    EXPECT_EQ(settings.integerForKey("huge"), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(settings.integerForKey("tiny"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(settings.integerForKey("text"), std::numeric_limits<std::int64_t>::min());
}

TEST(SettingsTests, ContainerAndBlobReadsAnswerOnlyTheirOwnType) {
    // The byte 0xff is not valid UTF-8 and must come through unchanged. The blob gives its length
    // because a NUL would otherwise end the literal.
    InMemorySettings settings(Dictionary{
        {"paths", Array{"/a", "/b\xff"}},
        {"mixed", Array{"/a", 2}},
        {"empty", Array{}},
        {"blob", Data{std::string("\0\xff", 2)}},
        {"text", "not data"},
        {"when", Date(12.5)},
        {"nested", Dictionary{{"inner", Array{Dictionary{}}}}},
    });
    EXPECT_EQ(settings.stringArrayForKey("paths"), (std::vector<std::string>{"/a", "/b\xff"}));
    // One element of another type empties the whole answer rather than being dropped, whereas an
    // empty array gives an empty vector, not a missing one.
    EXPECT_EQ(settings.stringArrayForKey("mixed"), std::nullopt);
    EXPECT_EQ(settings.stringArrayForKey("empty"), std::vector<std::string>{});
    EXPECT_EQ(settings.stringArrayForKey("text"), std::nullopt);
    EXPECT_EQ(settings.arrayForKey("mixed"), (Array{"/a", 2}));
    EXPECT_EQ(settings.arrayForKey("nested"), std::nullopt);
    EXPECT_EQ(settings.dataForKey("blob"), std::string("\0\xff", 2));
    EXPECT_EQ(settings.dataForKey("text"), std::nullopt);
    EXPECT_EQ(settings.stringForKey("blob"), std::nullopt);
    EXPECT_EQ(settings.dateForKey("when"), Date(12.5));
    EXPECT_EQ(settings.dateForKey("blob"), std::nullopt);
    EXPECT_EQ(settings.dictionaryForKey("nested"), (Dictionary{{"inner", Array{Dictionary{}}}}));
    EXPECT_EQ(settings.dictionaryForKey("paths"), std::nullopt);
}

TEST(SettingsTests, ValuesCompareByTypeAndContent) {
    // The observer test depends on this: replacing the integer 1 by the double 1.0 counts as a
    // change.
    EXPECT_NE(SettingsValue(1), SettingsValue(1.0));
    EXPECT_NE(SettingsValue(1), SettingsValue(true));
    EXPECT_NE(SettingsValue("x"), SettingsValue(Data{"x"}));
    EXPECT_EQ(SettingsValue(Array{1, Dictionary{{"k", "v"}}}),
              SettingsValue(Array{1, Dictionary{{"k", "v"}}}));
    EXPECT_NE(SettingsValue(Array{1, Dictionary{{"k", "v"}}}),
              SettingsValue(Array{1, Dictionary{{"k", "w"}}}));
}

TEST(SettingsTests, RefusesValuesAPropertyListCannotHold) {
    InMemorySettings settings;
    EXPECT_THROW(settings.setDate("early", Settings::earliestDate.addingSeconds(-1)),
                 SettingsError);
    // The check reaches into containers: 3e9 seconds is about 95 years after the reference date,
    // past the latest one allowed.
    EXPECT_THROW(settings.set("nested", Array{Dictionary{{"late", Date(3e9)}}}), SettingsError);
    EXPECT_THROW(settings.setString("nul", std::string("a\0b", 3)), SettingsError);
    EXPECT_THROW(settings.setBool(std::string("k\0", 2), true), SettingsError);
    // Half a second past the latest date is still accepted, since it falls within the last whole
    // second. That only this key is stored shows that the refused calls left nothing behind.
    settings.setDate("edge", Settings::latestDate.addingSeconds(0.5));
    EXPECT_EQ(settings.allValues().size(), 1u);
}

// One call of an observer; an empty value stands for a removed key.
struct Change {
    std::string key;
    std::optional<SettingsValue> value;
    friend bool operator==(const Change&, const Change&) = default;
};

TEST(SettingsTests, ObserversSeeRealChangesUntilTheirTokenGoes) {
    InMemorySettings settings;
    std::vector<Change> keyChanges;
    std::vector<Change> allChanges;
    auto keyToken = settings.observe("a", [&](const std::string& key, const auto& value) {
        keyChanges.push_back({key, value});
    });
    auto allToken = settings.observeAllKeys([&](const std::string& key, const auto& value) {
        EXPECT_EQ(settings.value(key), value) << "called before the change was stored";
        allChanges.push_back({key, value});
    });

    // The second identical write and the second removal change nothing, so neither is reported.
    settings.setInteger("a", 1);
    settings.setInteger("a", 1);
    settings.setDouble("a", 1.0);
    settings.setString("b", "x");
    settings.remove("a");
    settings.remove("a");
    // Dropping this token ends only the first observer, so the value 2 reaches just the other.
    // Moving that other token carries the registration into the inner block, where it ends before
    // 3 is written.
    keyToken.reset();
    settings.setInteger("a", 2);
    { const auto moved = std::move(allToken); }
    settings.setInteger("a", 3);

    EXPECT_EQ(keyChanges, (std::vector<Change>{{"a", 1}, {"a", 1.0}, {"a", std::nullopt}}));
    EXPECT_EQ(allChanges, (std::vector<Change>{
                              {"a", 1}, {"a", 1.0}, {"b", "x"}, {"a", std::nullopt}, {"a", 2}}));
}

TEST(SettingsTests, ObserversMayWriteToTheStoreAndOutliveIt) {
    Settings::Observation token;
    {
        InMemorySettings settings;
        // The callback writes another key than the one it watches, so it does not call itself
        // again. A removal would arrive as an empty value and be mirrored as false.
        token = settings.observe("source", [&](const std::string&, const auto& value) {
            settings.set("mirror", value.value_or(SettingsValue(false)));
        });
        settings.setBool("source", true);
        EXPECT_TRUE(settings.boolForKey("mirror"));
    }
    // The store is already destroyed here, so letting go of the token must not touch it.
    token.reset();
}

std::string plistText(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>";
}

std::string repeated(std::string_view text, std::size_t count) {
    std::string result;
    result.reserve(text.size() * count);
    for (std::size_t index = 0; index < count; ++index) {
        result += text;
    }
    return result;
}

/// A dictionary holding `levels` - 1 arrays nested in each other, each opened by `opening`.
std::string nestedArrays(std::size_t levels, std::string_view opening = "<array>") {
    // The dictionary counts as the first level, so 513 levels mean 512 arrays. levels must be at
    // least 1, because levels - 1 is unsigned and would wrap.
    return plistText("<dict><key>k</key>" + repeated(opening, levels - 1) + "<true/>" +
                     repeated("</array>", levels - 1) + "</dict>");
}

// libplist asserts on a string holding a NUL and frees a tree recursively, so these texts
// must be refused before anything reads them, whatever disguises their nesting.
TEST(SettingsPropertyListTests, RefusesNulCharactersAndDeepNesting) {
    // 512 levels are allowed, so 513 is the first depth refused. The openings of the last cases
    // hide a closing tag in a comment, an attribute, a processing instruction or a DOCTYPE, or add
    // self-closed elements: a scan misled by them would take the nesting for shallow.
    const std::string refused[] = {
        plistText(std::string("<dict><key>k</key><string>\0</string></dict>", 42)),
        plistText(std::string("<dict><key>k</key><string>a\0b</string></dict>", 44)),
        plistText(std::string("<dict><key>a\0b</key><string>v</string></dict>", 44)),
        nestedArrays(513),
        nestedArrays(20'000),
        plistText(repeated("<dict><key>k</key>", 100'000) + "<true/>" +
                  repeated("</dict>", 100'000)),
        nestedArrays(200'000, "<array><!-- </array> -->"),
        nestedArrays(200'000, "<array x=\"</array>\">"),
        nestedArrays(200'000, "<array><?x \"?></array>\"?>"),
        nestedArrays(200'000, "<array><!DOCTYPE x [ \"]></array>\" ]>"),
        nestedArrays(200'000, "<array><array/><dict\n/>"),
    };
    for (const std::string& text : refused) {
        EXPECT_EQ(SettingsPropertyList::fromXml(text), std::nullopt) << text.substr(0, 120);
    }

    // This array is level 2 under the dictionary. The loop wraps it 510 times, giving 511 arrays
    // and 512 levels, the same shape that nestedArrays(512) writes.
    Array deepest{true};
    for (int level = 3; level <= 512; ++level) {
        deepest = Array{SettingsValue(deepest)};
    }
    EXPECT_EQ(SettingsPropertyList::fromXml(nestedArrays(512, "<array><!-- </dict> -->")),
              (Dictionary{{"k", deepest}}));
    EXPECT_EQ(SettingsPropertyList::fromXml(SettingsPropertyList::toXml({{"k", deepest}})),
              (Dictionary{{"k", deepest}}));
}

TEST(SettingsPropertyListTests, WritesOnlyDatesAPropertyListHolds) {
    // The half second is dropped in writing, so this date still fits.
    EXPECT_NE(SettingsPropertyList::toXml({{"d", Settings::latestDate.addingSeconds(0.5)}})
                  .find("<date>2069-01-19T03:14:07Z</date>"),
              std::string::npos);
    // NaN compares false with both limits, so a range check has to catch it separately. Half a
    // second before the earliest date is refused, because dates round down and it would fall in
    // the second before.
    for (const double seconds : {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300,
                                 Settings::latestDate.secondsSinceReferenceDate() + 1,
                                 Settings::earliestDate.secondsSinceReferenceDate() - 0.5}) {
        EXPECT_THROW(SettingsPropertyList::toXml({{"d", Date(seconds)}}), SettingsError) << seconds;
    }
}

class FileBackedSettingsTests : public ::testing::Test {
protected:
    // The message is a view, so it is copied into logged. The lambda holds a pointer to the
    // fixture, so a store using it must not outlive the test.
    FileBackedSettings::Log capturingLog() {
        return [this](std::string_view message) { logged.emplace_back(message); };
    }

    testing::TemporaryFolder temporary{"kelvane-settings"};
    const std::string folder = temporary.path();
    // Neither config nor Kelvane exists yet, so the first save has to create both.
    const std::string path = folder + "/config/Kelvane/com.kelvane.app.plist";
    std::vector<std::string> logged;
};

TEST_F(FileBackedSettingsTests, EveryValueTypeSurvivesTheFile) {
    // Some of these are easily lost in text: 3.0 must not return as an integer, and the byte 0xe9
    // is not valid UTF-8. The dates are whole seconds because the file keeps no fractions.
    const Dictionary values{
        {"bool", true},
        {"false", false},
        {"integer", -42},
        {"largest", std::numeric_limits<std::int64_t>::max()},
        {"smallest", std::numeric_limits<std::int64_t>::min()},
        {"double", 0.1},
        {"wholeDouble", 3.0},
        {"text", "Grüße, 世界 <&> \"quoted\" 🙂"},
        {"notUTF8", "/Volumes/caf\xe9"},
        {"empty", ""},
        {"data", Data{std::string("\0\x01\xff{}", 5)}},
        {"date", Date(727'455'845)},
        {"before2001", Date(-86'400)},
        {"nested", Array{1, Array{"deep", Dictionary{{"ключ", Array{}}}}, Dictionary{}}},
        {"dictionary", Dictionary{{"a", Data{""}}, {"b", Dictionary{{"c", 2.5}}}}},
    };
    {
        FileBackedSettings first(path, capturingLog());
        for (const auto& [key, value] : values) {
            first.set(key, value);
        }
    }
    FileBackedSettings second(path, capturingLog());
    EXPECT_EQ(second.allValues(), values);
    // The streamed message is evaluated only on failure, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(logged.empty()) << logged.front();
    EXPECT_EQ(testing::filePermissions(path), 0600u);
    EXPECT_EQ(testing::filePermissions(folder + "/config/Kelvane"), 0700u);
    EXPECT_EQ(testing::folderEntries(folder + "/config/Kelvane"),
              std::set<std::string>{"com.kelvane.app.plist"});
}

TEST_F(FileBackedSettingsTests, DatesKeepWholeSecondsInTheFile) {
    {
        FileBackedSettings first(path, capturingLog());
        first.setDate("later", Date(100.75));
        first.setDate("earlier", Date(-0.25));
        EXPECT_EQ(first.dateForKey("later"), Date(100.75));
    }
    FileBackedSettings second(path, capturingLog());
    // Seconds are rounded down, not towards zero: 100.75 becomes 100 and -0.25 becomes -1. In
    // memory the fraction stays.
    EXPECT_EQ(second.dateForKey("later"), Date(100));
    EXPECT_EQ(second.dateForKey("earlier"), Date(-1));
}

TEST_F(FileBackedSettingsTests, RemovalIsWrittenAndTheFileIsAPropertyList) {
    {
        FileBackedSettings first(path, capturingLog());
        first.setString("kept", "v");
        first.setBool("gone", true);
        first.remove("gone");
    }
    // Reading the file without a store shows that the removal reached it; the search for the key
    // tag shows that it is XML text.
    EXPECT_EQ(SettingsPropertyList::fromXml(testing::fileContents(path)),
              (Dictionary{{"kept", "v"}}));
    EXPECT_NE(testing::fileContents(path).find("<key>kept</key>"), std::string::npos);
}

TEST_F(FileBackedSettingsTests, CorruptFileIsMovedAsideAndNeverOverwritten) {
    const std::string kelvaneFolder = folder + "/config/Kelvane";
    ASSERT_EQ(::mkdir((folder + "/config").c_str(), 0700), 0);
    ASSERT_EQ(::mkdir(kelvaneFolder.c_str(), 0700), 0);
    const std::string damagedFiles[] = {
        "<?xml version=\"1.0\"?><plist><dict><key>a</key>",
        "<plist version=\"1.0\"><array><string>x</string></array></plist>",
        "",
        std::string("bplist00\0\x01\x02", 11),
        plistText(std::string("<dict><key>k</key><string>\0</string></dict>", 42)),
        nestedArrays(20'000),
    };
    for (const std::string& damaged : damagedFiles) {
        logged.clear();
        testing::writeRawFile(path, damaged);

        FileBackedSettings settings(path, capturingLog());
        EXPECT_TRUE(settings.allValues().empty());
        EXPECT_TRUE(settings.isPersisting());
        ASSERT_EQ(logged.size(), 1u);
        EXPECT_NE(logged.front().find("moved it to"), std::string::npos) << logged.front();

        // Only the moved file is present until the first change is saved. Both files are deleted
        // at the end of each round, so the count starts from nothing again.
        const auto names = testing::folderEntries(kelvaneFolder);
        ASSERT_EQ(names.size(), 1u);
        const std::string asideName = *names.begin();
        EXPECT_EQ(asideName.rfind("com.kelvane.app.plist.corrupt-", 0), 0u) << asideName;
        settings.setBool("fresh", true);
        EXPECT_EQ(testing::fileContents(kelvaneFolder + "/" + asideName), damaged);
        EXPECT_EQ(FileBackedSettings(path, capturingLog()).allValues(),
                  (Dictionary{{"fresh", true}}));

        ::unlink((kelvaneFolder + "/" + asideName).c_str());
        ::unlink(path.c_str());
    }
}

TEST_F(FileBackedSettingsTests, StaleSiblingsOfKilledWritesAreRemovedAtLoad) {
    const std::string plainPath = folder + "/settings.plist";
    // A sibling is removed only if its name has the form of a temporary one and it is old. fresh
    // is recent and may belong to a write still going on; unrelated is as old as stale, but its
    // name does not match.
    const std::string stale = folder + "/.settings.plist.0123456789AB.tmp";
    const std::string fresh = folder + "/.settings.plist.BA9876543210.tmp";
    const std::string unrelated = folder + "/.settings.plist.notatemp.tmp";
    for (const std::string& sibling : {stale, fresh, unrelated}) {
        testing::writeRawFile(sibling, "half a write");
    }
    const timespec longAgo[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, stale.c_str(), longAgo, 0), 0);
    ASSERT_EQ(::utimensat(AT_FDCWD, unrelated.c_str(), longAgo, 0), 0);

    FileBackedSettings settings(plainPath, capturingLog());
    // settings.plist is absent because loading alone writes nothing here, and the clean-up is not
    // logged.
    EXPECT_EQ(testing::folderEntries(folder),
              (std::set<std::string>{".settings.plist.BA9876543210.tmp",
                                     ".settings.plist.notatemp.tmp"}));
    EXPECT_TRUE(logged.empty());
}

TEST_F(FileBackedSettingsTests, TwoCorruptFilesInOneSecondAreBothKept) {
    const std::string plainPath = folder + "/settings.plist";
    testing::writeRawFile(plainPath, "first");
    FileBackedSettings first(plainPath, capturingLog());
    // The first load has already moved its file away, so this write creates a new one. Both loads
    // normally fall into the same second, where names built from the time alone would collide.
    testing::writeRawFile(plainPath, "second");
    FileBackedSettings second(plainPath, capturingLog());

    std::set<std::string> kept;
    for (const std::string& name : testing::folderEntries(folder)) {
        kept.insert(testing::fileContents(folder + "/" + name));
    }
    EXPECT_EQ(kept, (std::set<std::string>{"first", "second"}));
}

TEST_F(FileBackedSettingsTests, UnreadableFileIsLeftAloneAndChangesStayInMemory) {
    const std::string directoryPath = folder + "/settings.plist";
    // A directory in place of the file makes reading fail even for root, whom permission bits
    // would not stop.
    ASSERT_EQ(::mkdir(directoryPath.c_str(), 0700), 0);

    FileBackedSettings settings(directoryPath, capturingLog());
    EXPECT_FALSE(settings.isPersisting());
    settings.setInteger("count", 3);

    EXPECT_EQ(settings.integerForKey("count"), 3);
    EXPECT_EQ(testing::folderEntries(folder), std::set<std::string>{"settings.plist"});
    EXPECT_TRUE(testing::folderEntries(directoryPath).empty());
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find("cannot be read"), std::string::npos) << logged.front();
}

TEST_F(FileBackedSettingsTests, FailedSaveIsLoggedAndWrittenWithTheNextChange) {
    // A plain file stands where a parent folder is needed, so the folder cannot be created.
    // Loading does not complain about this: the only message comes from the save.
    const std::string blocker = folder + "/config";
    testing::writeRawFile(blocker, "a file where the folder should be");
    FileBackedSettings settings(path, capturingLog());
    std::vector<std::string> seen;
    auto token =
        settings.observeAllKeys([&](const std::string& key, const auto&) { seen.push_back(key); });

    settings.setString("first", "kept in memory");
    EXPECT_EQ(settings.stringForKey("first"), "kept in memory");
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged.front().find("could not be saved"), std::string::npos) << logged.front();

    ::unlink(blocker.c_str());
    // A save writes all values, not just the changed one, so the first is caught up here.
    settings.setString("second", "v");
    EXPECT_EQ(FileBackedSettings(path, capturingLog()).allValues(),
              (Dictionary{{"first", "kept in memory"}, {"second", "v"}}));
}

TEST_F(FileBackedSettingsTests, ConcurrentChangesLeaveTheNewestValuesInTheFile) {
    FileBackedSettings settings(path, capturingLog());
    std::vector<std::thread> writers;
    for (int writer = 0; writer < 4; ++writer) {
        writers.emplace_back([&settings, writer] {
            for (int round = 0; round < 20; ++round) {
                settings.setInteger(fmt::format("writer{}", writer), round);
                // All four threads write this key, each with values of its own, such as 205 for
                // writer 2 in round 5. Which comes last is open, so the file is compared with the
                // store in memory rather than with a fixed value.
                settings.setInteger("shared", writer * 100 + round);
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    EXPECT_EQ(FileBackedSettings(path, capturingLog()).allValues(), settings.allValues());
    EXPECT_EQ(settings.integerForKey("writer3"), 19);
}

TEST(FileBackedSettingsDefaultPathTests, FollowsXdgConfigHomeWithTheHomeAsFallback) {
    // An empty or relative XDG_CONFIG_HOME is treated like an unset one. The byte 0xe9 in the home
    // folder must come through unchanged.
    const struct {
        std::optional<std::string> xdgConfigHome;
        const char* expected;
    } cases[] = {
        {"/xdg/config", "/xdg/config/Kelvane/com.kelvane.app.plist"},
        {std::nullopt, "/home/t\xe9st/.config/Kelvane/com.kelvane.app.plist"},
        {"", "/home/t\xe9st/.config/Kelvane/com.kelvane.app.plist"},
        {"relative/config", "/home/t\xe9st/.config/Kelvane/com.kelvane.app.plist"},
    };
    for (const auto& testCase : cases) {
        std::vector<std::string> asked;
        const auto environment = [&](std::string_view name) {
            asked.emplace_back(name);
            return testCase.xdgConfigHome;
        };
        EXPECT_EQ(FileBackedSettings::defaultPath(environment, "/home/t\xe9st"), testCase.expected)
            << testCase.xdgConfigHome.value_or("(unset)");
        // One lookup and no other: the home folder comes from the argument, not from the
        // environment.
        EXPECT_EQ(asked, std::vector<std::string>{"XDG_CONFIG_HOME"});
    }
}

} // namespace
} // namespace kelvane
