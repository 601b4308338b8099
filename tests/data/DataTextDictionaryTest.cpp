/*
 * Checks how language texts travel from XML into a TextDictionary and how they are looked up
 * again, along with the small helpers around them. The two language parsers write into a
 * dictionary that the test owns and passes in, so whatever was stored stays readable after a
 * failed or repeated parse. A lookup that finds nothing yields an empty text and is counted, which
 * is why presence has to be asked for separately. The remaining tests cover the choice of the
 * packed file, the search for forbidden words and the keys that name stat types.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/tables/TableParsers.h"
#include "data/tables/xTemplateData.h"
#include "data/text/AttributeNames.h"
#include "data/text/LanguageXmlParsers.h"
#include "data/text/ProhibitedWords.h"
#include "data/text/TextDictionary.h"

// The parser remembers the last key it met and stores each string under it, wherever the two
// elements are nested.
TEST(DataTextDictionary, PackedFileStoresEachStringUnderTheLastKey) {
    TextDictionary dictionary;
    LocalLangXmlParser parser(dictionary);
    ASSERT_TRUE(parser.isXMLParsingText(R"(<?xml version="1.0" encoding="UTF-8"?>
        <language><entry><key>common_001</key><string>OK</string></entry>
        <string>Fine</string>
        <group><key>common_002</key><note>ignored</note><string>Cancel &amp; back</string></group>
        <key>common_003</key></language>)",
                                        false));
    // "Fine" comes with no key of its own, so it falls to common_001 again and replaces "OK".
    EXPECT_EQ(dictionary.text("common_001"), "Fine");
    // The note between key and string doesn't make the parser forget the key, and the escaped
    // ampersand is stored as a plain one.
    EXPECT_EQ(dictionary.text("common_002"), "Cancel & back");
    // A key creates no entry by itself; only a string that follows it does.
    EXPECT_FALSE(dictionary.contains("common_003"));
    EXPECT_EQ(dictionary.text("missing"), "");
}

TEST(DataTextDictionary, ServerTextsAddToTheDictionary) {
    TextDictionary dictionary;
    // Set before the parse to show that the parser adds to the dictionary and does not clear it
    // first.
    dictionary.set("kept_000", "From before");
    MultiLangXmlParser parser(dictionary);
    ASSERT_TRUE(parser.isXMLParsingText(R"(<multilanglist ver="7" total="4">
        <multilang key="common_000" val=""/>
        <multilang key="common_001" val="Close"/>
        <multilang val="first"/>
        <multilang key="" val="second"/>
        </multilanglist>)",
                                        false));
    EXPECT_EQ(parser.ver(), "7");
    // text gives the same result for an entry stored empty and for a missing one, so contains is
    // needed to tell them apart.
    EXPECT_TRUE(dictionary.contains("common_000"));
    EXPECT_EQ(dictionary.text("common_000"), "");
    EXPECT_EQ(dictionary.text("common_001"), "Close");
    // A row without a key and a row with an empty key share the one entry kEmptyKey, and the later
    // row wins.
    EXPECT_EQ(dictionary.text(MultiLangXmlParser::kEmptyKey), "second");
    EXPECT_EQ(dictionary.text("kept_000"), "From before");
}

TEST(DataTextDictionary, AVersionOnlyPassStoresNothing) {
    TextDictionary dictionary;
    MultiLangXmlParser parser(dictionary);
    ASSERT_TRUE(parser.isXMLParsingText(
        R"(<multilanglist ver="8" total="1"><multilang key="a" val="b"/></multilanglist>)", true));
    EXPECT_EQ(parser.ver(), "8");
    EXPECT_EQ(dictionary.size(), 0u);
}

TEST(DataTextDictionary, CutFilesKeepWhatWasRead) {
    TextDictionary dictionary;
    LocalLangXmlParser parser(dictionary);
    // The text breaks off inside a tag, so the parse reports failure, yet entries completed before
    // the break stay. A caller can't take false to mean that the dictionary is unchanged.
    EXPECT_FALSE(parser.isXMLParsingText("<l><key>a</key><string>A</string><key>b</key><str", false));
    EXPECT_EQ(dictionary.text("a"), "A");
    EXPECT_FALSE(parser.isXMLParsing("/nonexistent/Language/en.xml", false));
}

// Only the language part counts, whether "_" or "-" follows it. The file names are not always the
// language codes: "ja" leads to jp.xml and "zh" to ch.xml, and a language without a file of its
// own falls back to English.
TEST(DataTextDictionary, ChoosesThePackedFileByDeviceLanguage) {
    EXPECT_EQ(packedLanguageFile("ko"), "Language/ko.xml");
    EXPECT_EQ(packedLanguageFile("ja_JP"), "Language/jp.xml");
    EXPECT_EQ(packedLanguageFile("zh-Hans"), "Language/ch.xml");
    EXPECT_EQ(packedLanguageFile("de"), "Language/en.xml");
    EXPECT_EQ(packedLanguageFile(""), "Language/en.xml");
}

TEST(DataTextDictionary, RefusesMessagesThatHoldAForbiddenWord) {
    const std::vector<std::string> words{"abc", "xyz"};
    // A word counts wherever it stands inside the message, and the match is exact: a blank in the
    // middle or upper case letters prevent it.
    EXPECT_TRUE(isProhibitedMessage("111abc222", words));
    EXPECT_TRUE(isProhibitedMessage("xyz", words));
    EXPECT_FALSE(isProhibitedMessage("ab c", words));
    EXPECT_FALSE(isProhibitedMessage("ABC", words));
    EXPECT_FALSE(isProhibitedMessage("hello", {}));
    // A row without "bad" reads as an empty word, which must not refuse every message.
    xTemplateData store;
    ProhibitXmlParser parser(store);
    ASSERT_TRUE(parser.isXMLParsingText(
        R"(<prohibitlist ver="1" total="2"><prohibit/><prohibit bad="xyz"/></prohibitlist>)", false));
    // Makes sure that the empty word really is in the list, as the next check would otherwise
    // prove nothing. A plain substring search finds an empty word in every text.
    ASSERT_EQ(store.prohibitWords.size(), 2u);
    EXPECT_FALSE(isProhibitedMessage("good day", store.prohibitWords));
    EXPECT_TRUE(isProhibitedMessage("oh xyz", store.prohibitWords));
}

TEST(DataTextDictionary, NamesStatTypesByTheirKeys) {
    // The results are C strings, so they are compared by content and not by address. Keys exist at
    // 1 and 18, and the numbers tried outside that range give an empty string, not a null pointer.
    EXPECT_STREQ(attributeNameKey(0), "");
    EXPECT_STREQ(attributeNameKey(1), "common_119");
    EXPECT_STREQ(attributeNameKey(18), "common_255");
    EXPECT_STREQ(attributeNameKey(19), "");
    EXPECT_STREQ(attributeNameKey(30), "");
    EXPECT_STREQ(attributeNameKey(-1), "");
}

TEST(DataTextDictionary, MissesAreCountedAndTheFirstKeysKept) {
    TextDictionary dictionary;
    dictionary.set("common_000", "");
    EXPECT_EQ(dictionary.text("common_000"), "");  // present though empty: no miss
    EXPECT_EQ(dictionary.misses(), 0u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(dictionary.text("missing_" + std::to_string(i)), "");
    }
    // Every miss counts, but only the first 16 keys are kept, so missing_16 to missing_19 show up
    // in the number alone.
    EXPECT_EQ(dictionary.misses(), 20u);
    // Taking the misses hands over the kept keys and resets both the list and the count.
    const std::vector<std::string> kept = dictionary.takeMisses();
    // front() on an empty vector is undefined, so the size is asserted first.
    ASSERT_EQ(kept.size(), 16u);
    EXPECT_EQ(kept.front(), "missing_0");
    EXPECT_EQ(dictionary.misses(), 0u);
    EXPECT_TRUE(dictionary.takeMisses().empty());
}
