/*
 * Pins the text rules that leftover matching rests on: reducing names to comparable keys, taking
 * app and vendor keys out of bundle identifiers, and spotting words too general to identify an
 * app. Aliases are built from the display name, the identifier and extra names, then reduced to
 * one per fingerprint. Several predicates are case-sensitive and expect a key that is already
 * lower case, so a fingerprint has to be taken before they are asked.
 */
#include "AppUninstaller/NameKeys.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace NameKeys;

TEST(NameKeysTests, KeysKeepLettersMarksAndDigitsOfEveryScript) {
    EXPECT_EQ(alphanumericKey(""), "");
    EXPECT_EQ(alphanumericKey("Café Déjà-Vu 2"), "CaféDéjàVu2");
    // The combining accent is kept as it stands, not composed with its letter, and digits of other
    // scripts count as digits.
    EXPECT_EQ(alphanumericKey("e\u0301 Ж ٣ 日本"), "e\u0301Ж٣日本");
    // Bytes that are not valid UTF-8 are dropped. The literal is split because "\xC3b" would be
    // read as one longer hex escape.
    EXPECT_EQ(alphanumericKey("a\xFF\xC3"
                              "b"),
              "ab");
    EXPECT_EQ(fingerprint("Text Writer"), "textwriter");
    EXPECT_EQ(fingerprint("text_writer"), "textwriter");
    EXPECT_EQ(fingerprint("Photo Studio 2024"), fingerprint("photo-studio_2024"));
    EXPECT_EQ(fingerprint("ÄPFEL"), "äpfel");
    // Counts characters as a reader sees them: e with its combining accent is one, so the total is
    // 3, though the string has four code points and five bytes.
    EXPECT_EQ(keyLength("e\u0301ab"), 3u);
    EXPECT_EQ(pieceList("com..vendor.app."), (std::vector<std::string>{"com", "vendor", "app"}));
}

TEST(NameKeysTests, BundleSuffixAndVendorKeys) {
    // The key is the fingerprint of the last non-empty piece, so a trailing dot in "com.vendor."
    // falls back to "vendor" and dots alone give an empty key.
    const std::vector<std::pair<std::string, std::string>> suffixes{{"com.example.My-App", "myapp"},
                                                                    {"com.example.App2", "app2"},
                                                                    {"com.vendor.", "vendor"},
                                                                    {"Single", "single"},
                                                                    {".", ""},
                                                                    {"...", ""}};
    for (const auto& [identifier, key] : suffixes)
        EXPECT_EQ(bundleSuffixKey(identifier), key) << identifier;

    // A leading "group" is skipped, and an identifier with nothing after its vendor gives no key.
    // Generic words such as "logs" or "helpersoft" and the two-letter "ab" are refused, whereas
    // "äöüß" passes. The prefix is case-sensitive, hence no key for "Group.com.acme.tool".
    const std::vector<std::pair<std::string, std::optional<std::string>>> vendors{
        {"com.acme.editor", "acme"},           {"group.com.acme.shared", "acme"},
        {"group.acme.tool", "acme"},           {"group.com.acme", std::nullopt},
        {"com.helpersoft.tool", std::nullopt}, {"com.vendor", std::nullopt},
        {"com.ab.tool", std::nullopt},         {"com.äöüß.tool", "äöüß"},
        {"com.logs.tool", std::nullopt},       {"Group.com.acme.tool", std::nullopt}};
    for (const auto& [identifier, key] : vendors)
        EXPECT_EQ(vendorKey(identifier), key) << identifier;
}

TEST(NameKeysTests, GenericKeysAndWordLists) {
    // An empty key counts as generic, so it can never identify an app. Some words also count
    // inside a longer key, as in "myhelperapp", but "cache2go" shows that not every one does.
    for (const std::string key : {"", "caches", "toolupdater", "myhelperapp", "shipitcache",
                                  "savedapplicationstate", "defaultcompany"})
        EXPECT_TRUE(isGenericNameKey(key)) << key;
    for (const std::string key : {"photostudio", "cache2go", "Helper"})
        EXPECT_FALSE(isGenericNameKey(key)) << key;
    EXPECT_TRUE(isAuxiliaryBundleSuffix("findersync"));
    EXPECT_TRUE(isAuxiliaryBundleSuffix("syncreporter"));
    EXPECT_FALSE(isAuxiliaryBundleSuffix("sync"));
    EXPECT_TRUE(isNameOnlyStopKey("unity"));
    EXPECT_FALSE(isNameOnlyStopKey("Unity"));
}

TEST(NameKeysTests, CharacterClassTests) {
    // Only lower-case a to f count as hex letters, so "DEADBEEF" is reported as non-hex. Empty
    // text contains no offending character and gives false.
    for (const std::string text : {"", "0a9f", "deadbeef"})
        EXPECT_FALSE(containsNonHexDigit(text)) << text;
    for (const std::string text : {"DEADBEEF", "abcdefg", "0a\xC3\xA9"})
        EXPECT_TRUE(containsNonHexDigit(text)) << text;
    // Letters of any script, digits, "_" and "-" are allowed; a space, a dot or an invalid byte is
    // not.
    for (const std::string text : {"", "My_App-2", "Ünï"})
        EXPECT_FALSE(containsNonIdentifierCharacter(text)) << text;
    for (const std::string text : {"My App", "com.app", "a\xFF"})
        EXPECT_TRUE(containsNonIdentifierCharacter(text)) << text;
}

TEST(NameKeysTests, NameAliasesCleanTrimAndDropCaseRepeats) {
    InstalledAppDescriptor app{"Sound Mixer Pro",
                               "com.example.MixerPro",
                               std::nullopt,
                               "/Applications/Sound Mixer Pro.app",
                               0,
                               "/Applications"};
    // The display name comes first, then the identifier's last piece with its case kept. Extra
    // names follow, unless they are blank or repeat an alias in another case.
    const std::vector<std::string> expected{"Sound Mixer Pro", "MixerPro"};
    EXPECT_EQ(nameAliases(app, {}), expected);
    EXPECT_EQ(nameAliases(app, {"sound mixer pro", " ", "MIXERPRO"}), expected);
    // Slashes and colons are removed, not replaced by spaces, and the trailing newline is trimmed:
    // "AC/DC: Live\n" becomes "ACDC Live".
    EXPECT_EQ(nameAliases(app, {"AC/DC: Live\n"}),
              (std::vector<std::string>{"Sound Mixer Pro", "MixerPro", "ACDC Live"}));

    // Nothing is left of this name after cleaning, and the identifier has no non-empty piece, so
    // neither adds an alias and the extra name stands alone.
    app.displayName = " /:: / ";
    app.bundleID = "...";
    EXPECT_EQ(nameAliases(app, {"Extra"}), std::vector<std::string>{"Extra"});
    app.bundleID = " com.x.Tool ";
    EXPECT_EQ(nameAliases(app, {}), std::vector<std::string>{"Tool"});
}

TEST(NameKeysTests, UniqueAliasFingerprintsKeepTheFirstOfEachFingerprint) {
    // "foo-bar" falls away because "Foo Bar" came first with the same fingerprint, and an entry
    // with an empty fingerprint is dropped. The order of the rest is kept.
    const std::vector<AliasFingerprint> entries{
        {"Foo Bar", "foobar"}, {"foo-bar", "foobar"}, {"", ""}, {"Baz", "baz"}};
    EXPECT_EQ(uniqueAliasFingerprints(entries),
              (std::vector<AliasFingerprint>{{"Foo Bar", "foobar"}, {"Baz", "baz"}}));
}

} // namespace
} // namespace kelvane
