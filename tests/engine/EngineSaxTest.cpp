/*
 * Feeds XML text and files to the SAX parser and checks both the callbacks it makes and the result
 * it returns. Recorder turns each callback into one string, so order, attribute values and text
 * pieces are compared in a single step. Well-formed input must give an exact event list. Refused
 * input must return false, leave a message in error(), and still have delivered the events that
 * came before the fault. The remaining tests cover entities, which may neither pull in another
 * file nor expand without limit.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/xml/SaxParser.h"
#include "support/TestFiles.h"

namespace {

// Writes every callback as one line, so a test can compare the whole sequence at once.
class Recorder : public eng::SaxDelegate {
  public:
    std::vector<std::string> events;

    void startElement(std::string_view name, std::span<const eng::SaxAttribute> attributes) override {
        std::string line = "<" + std::string(name);
        for (const auto& attribute : attributes) {
            line += " " + std::string(attribute.name) + "=" + std::string(attribute.value);
        }
        events.push_back(line + ">");
    }
    void endElement(std::string_view name) override { events.push_back("</" + std::string(name) + ">"); }
    void textHandler(std::string_view text) override { events.push_back("text:" + std::string(text)); }
};

// The events are returned even when the result differs from expectOk, so the caller's own checks
// still run and show how far the parser got.
std::vector<std::string> parse(std::string_view xml, bool expectOk = true) {
    Recorder recorder;
    eng::SaxParser parser;
    EXPECT_EQ(parser.parse(xml, recorder), expectOk) << parser.error();
    return recorder.events;
}

}  // namespace

TEST(EngineSax, DeliversElementsAttributesInOrderAndWholeText) {
    const auto events = parse(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<list ver=\"3\" total=\"2\">\n"
        "  <row a=\"1\" b=\"x &amp; y\"/>\n"
        "  <use1>Fish &amp; chips, caf\xC3\xA9<![CDATA[ <raw> ]]>end</use1>\n"
        "</list>");
    // The entity, the UTF-8 letter and the CDATA section all join into one text event. The line
    // breaks and indents between elements give no event at all.
    const std::vector<std::string> expected = {"<list ver=3 total=2>",
                                               "<row a=1 b=x & y>",
                                               "</row>",
                                               "<use1>",
                                               "text:Fish & chips, caf\xC3\xA9 <raw> end",
                                               "</use1>",
                                               "</list>"};
    EXPECT_EQ(events, expected);
}

TEST(EngineSax, TextLargerThanOneReadStillArrivesWhole) {
    // 3 MiB of text, with an entity at the end that could split off a second piece. Exactly three
    // events means start, one text, end.
    const std::string body(3 * 1024 * 1024, 'a');
    const auto events = parse("<t>" + body + "&lt;</t>");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1], "text:" + body + "<");
}

TEST(EngineSax, CutOrMalformedInputFailsAfterDeliveringWhatCameBefore) {
    struct Case {
        const char* xml;
        size_t eventsBeforeFailure;
    };
    // In the second case list starts, then the first row starts and ends, which makes 3; the row
    // cut inside its attribute gives nothing. In `<a/><b/>` the two events belong to a, because a
    // second root is already the error.
    const Case cases[] = {
        {"", 0},
        {"<list ver=\"1\"><row a=\"1\"/><row a=", 3},
        {"<list><row></list>", 2},
        {"<list a=\"1\" a=\"2\"/>", 0},
        {"<list>&undefined;</list>", 1},
        {"not xml at all", 0},
        {"<a/><b/>", 2},
        {"<list>\xFF\xFE</list>", 1},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        eng::SaxParser parser;
        EXPECT_FALSE(parser.parse(c.xml, recorder)) << c.xml;
        EXPECT_FALSE(parser.error().empty()) << c.xml;
        EXPECT_EQ(recorder.events.size(), c.eventsBeforeFailure) << c.xml;
    }
}

TEST(EngineSax, LoadsNoExternalEntity) {
    const eng::test::TestDirectory folder;
    const auto secret = folder / "secret.txt";
    std::ofstream(secret) << "SECRET";
    const std::string xml = "<!DOCTYPE r [<!ENTITY leak SYSTEM \"file://" + secret.string() +
                            "\">]>\n"
                            "<r>&leak;</r>";
    // The helper expects success here: the external entity is skipped, not treated as an error.
    const auto events = parse(xml);
    for (const auto& event : events) {
        EXPECT_EQ(event.find("SECRET"), std::string::npos);
    }
}

TEST(EngineSax, EntityExpansionBombIsRefused) {
    std::string xml = "<!DOCTYPE r [<!ENTITY e0 \"aaaaaaaaaa\">";
    // Each level names the one below ten times. e0 is 10 letters, e1 is 100, so e9 would be 10^10
    // letters from a document of under a kilobyte.
    for (int i = 1; i < 10; ++i) {
        xml += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int k = 0; k < 10; ++k) {
            xml += "&e" + std::to_string(i - 1) + ";";
        }
        xml += "\">";
    }
    xml += "]><r>&e9;</r>";
    Recorder recorder;
    eng::SaxParser parser;
    EXPECT_FALSE(parser.parse(xml, recorder));
}

TEST(EngineSax, ParseFileReadsTheFileAndReportsAMissingOne) {
    const eng::test::TestDirectory folder;
    const auto path = folder / "file.xml";
    std::ofstream(path) << "<a k=\"v\">  \n\t </a>";
    Recorder recorder;
    eng::SaxParser parser;
    EXPECT_TRUE(parser.parseFile(path.string(), recorder));
    // Text made only of blanks, tabs and line breaks is dropped, so the element looks empty.
    EXPECT_EQ(recorder.events, (std::vector<std::string>{"<a k=v>", "</a>"}));
    std::filesystem::remove(path);
    EXPECT_FALSE(parser.parseFile(path.string(), recorder));
    EXPECT_FALSE(parser.error().empty());
}
