// The packed language files: each parses, holds every key of the English one, and each text takes the same
// arguments as its English original.
#include <string>

#include <gtest/gtest.h>

#include "data/text/LanguageXmlParsers.h"
#include "data/text/TextDictionary.h"
#include "engine/FileUtils.h"
#include "support/TextFormat.h"

namespace {

// The parser fills the dictionary it was given by reference. A failed parse is recorded but does
// not stop the test, so the caller gets whatever was read and its own checks must cope with an
// empty dictionary.
TextDictionary loadPacked(const std::string& code) {
    TextDictionary dictionary;
    LocalLangXmlParser parser(dictionary);
    EXPECT_TRUE(parser.isXMLParsing(std::string(SOLVANE_CONTENT_DIR) + "/language/" + code + ".xml", false)) << code;
    return dictionary;
}

// The conversions of a text, in order ("%d%02d%s"), without flags and widths.
std::string conversions(const std::string& text) {
    std::string found;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        size_t j = i + 1;
        // Skips flags, width and precision, so "%02d" and "%d" both yield d. In "%%" the second
        // sign is itself taken as the conversion.
        while (j < text.size() && std::string_view("-+ #0123456789.").find(text[j]) != std::string_view::npos) {
            ++j;
        }
        // A percent sign at the very end has no conversion after it and adds nothing.
        if (j < text.size()) {
            found += text[j];
        }
        // Continues after the conversion character; otherwise the second sign of "%%" would start
        // a conversion of its own.
        i = j;
    }
    return found;
}

// Keys whose texts are formats, with the integers their callers pass.
const std::pair<const char*, int> kFormats[] = {
    {"xbasenetwork_000", 1}, {"xbasenetwork_005", 3}, {"maintencescene_002", 8},
    {"pelk_011", 1},         {"pelk_012", 1},         {"pelk_013", 1},
};

}  // namespace

TEST(DataPackedLanguage, EveryFileHoldsTheEnglishKeysWithTheSameConversions) {
    const TextDictionary english = loadPacked("en");
    // Without this floor, an English file that failed to load would match translations that failed
    // too, at size 0 each.
    ASSERT_GT(english.size(), 50u);
    for (const char* code : {"ko", "jp", "ch"}) {
        const TextDictionary translated = loadPacked(code);
        // Equal sizes alone would miss a renamed key, so the keys below are also looked up one by
        // one.
        EXPECT_EQ(translated.size(), english.size()) << code;
        for (const char* key : {"gameloadinglayer_001", "common_001", "xbaselayer_000", "xbasenetwork_001",
                                "gameloadinglayer_007", "pelk_015", "xbasepopupcutin_013"}) {
            EXPECT_FALSE(translated.text(key).empty()) << code << " " << key;
            EXPECT_NE(translated.text(key), english.text(key)) << code << " " << key << " is not translated";
        }
        for (const auto& [key, count] : kFormats) {
            // Order matters as well as number, because callers pass arguments by position:
            // swapping %d and %s in a translation would hand each the wrong type.
            EXPECT_EQ(conversions(translated.text(key)), conversions(english.text(key))) << code << " " << key;
        }
    }
}

TEST(DataPackedLanguage, FormatTextsTakeTheirCallersArguments) {
    const TextDictionary english = loadPacked("en");
    for (const auto& [key, count] : kFormats) {
        const std::string format = english.text(key);
        ASSERT_FALSE(format.empty()) << key;
        support::FormatResult result;
        // The count only picks a sample argument list of that length; the default branch serves
        // the eight-argument text.
        switch (count) {
            case 1:
                result = support::formatChecked(format, {404});
                break;
            case 3:
                result = support::formatChecked(format, {200, 0, 17});
                break;
            default:
                result = support::formatChecked(format, {1, 2, 3, 4, 5, 6, 7, 8});
                break;
        }
        EXPECT_TRUE(result.issues.empty()) << key << ": " << result.text;
    }
    EXPECT_EQ(support::formatText(english.text("xbasenetwork_005"), 200, 0, 17),
              "Server error (HTTP 200, result 0, code 17).");
}

TEST(DataPackedLanguage, LaunchFindsTheDeviceLanguageThroughTheSearchPaths) {
    eng::FileUtils& files = eng::FileUtils::shared();
    // The search paths belong to the shared FileUtils, so they are saved here and put back at the
    // end for the tests that follow.
    const std::vector<std::string> previous = files.searchPaths();
    files.setSearchPaths({SOLVANE_ASSET_DIR});
    TextDictionary korean;
    EXPECT_TRUE(loadPackedLanguage("ko", korean));
    EXPECT_EQ(korean.text("common_001"), "확인");
    TextDictionary other;
    // A language without a pack of its own still succeeds and gets the English texts.
    EXPECT_TRUE(loadPackedLanguage("fr", other));
    EXPECT_EQ(other.text("gameloadinglayer_002"), "Later");
    // With no search path even the English pack cannot be found, so the load reports false and
    // leaves the dictionary empty.
    files.setSearchPaths({});
    TextDictionary none;
    EXPECT_FALSE(loadPackedLanguage("en", none));
    EXPECT_EQ(none.size(), 0u);
    files.setSearchPaths(previous);
}
