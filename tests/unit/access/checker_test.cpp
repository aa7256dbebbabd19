// The checker as a whole: the level gates and level 0, the banner, the order
// of the checks over the whole document and of the walk, positions, counters,
// the state cleared per run, and inputs built to be hard: deep nesting, many
// labels, very long attribute values.

#include <string>

#include "unit/access/access_fixture.h"

namespace vexa::test {
namespace {

// clang-format off
const LevelCase kDocumentCases[] = {
//  name                                      markup (whole document)                                                                        level 1   level 2                    level 3
  { "empty document",                         "",                                                                                            "",       "1037 1038",               "1037 1038" },
  { "DOCTYPE without public identifier",      "<!DOCTYPE html><style></style>",                                                              "1066",   "1037 1066",               "1037 1066" },
  { "lower-case html PUBLIC is accepted",     "<!DOCTYPE html PUBLIC \"-//W3C//DTD HTML 4.01//EN\"><font>x</font>",                           "",       "1110",                    "1110" },
  { "PUBLIC in other cases is not",           "<!DOCTYPE Html Public \"-//W3C//DTD HTML 4.01//EN\"><font>x</font>",                           "",       "1037 1110",               "1037 1110" },
  { "style attribute",                        "<!DOCTYPE HTML PUBLIC \"x\"><p style=\"color: red\">x</p>",                                    "1067",   "1067",                    "1067" },
  { "blank style attribute still uses style", "<!DOCTYPE HTML PUBLIC \"x\"><p style=\" \">x</p>",                                             "",       "",                        "" },
  { "text colour uses style",                 "<!DOCTYPE HTML PUBLIC \"x\"><body text=\"black\"></body>",                                     "",       "",                        "" },
  { "rel stylesheet on any element",          "<!DOCTYPE HTML PUBLIC \"x\"><a rel=\"StyleSheet\" href=\"x.html\">The link</a>",               "",       "",                        "" },
  { "nothing styled",                         "<!DOCTYPE HTML PUBLIC \"x\"><p>x</p>",                                                         "",       "1038",                    "1038" },
  { "mouse handler alone",                    "<!DOCTYPE HTML PUBLIC \"x\"><link><p onclick=\"f()\">x</p>",                                   "",       "1095",                    "1095" },
  { "mouse and keyboard handler",             "<!DOCTYPE HTML PUBLIC \"x\"><link><p onclick=\"f()\" onkeypress=\"g()\">x</p>",               "",       "",                        "" },
  { "handlers in report order",               "<!DOCTYPE HTML PUBLIC \"x\"><link><p onmousemove=\"a\" onmouseover=\"b\" onmouseout=\"c\" onclick=\"d\" onmouseup=\"e\" onmousedown=\"f\">x</p>",
                                                                                                                                             "",       "1093 1094 1095 1097 1096 1098", "1093 1094 1095 1097 1096 1098" },
  { "a handler given twice counts twice",     "<!DOCTYPE HTML PUBLIC \"x\"><link><p onmouseover=\"a\" onmouseover=\"b\">x</p>",              "",       "",                        "" },
  { "whole-document checks, then the walk",   "<!DOCTYPE html><p onclick=\"f()\" style=\"x\">t</p><img src=\"a.png\" alt=\"A\" width=\"1\" height=\"1\">",
                                                                                                                                             "1067 1028", "1095 1067 1037 1028",  "1095 1067 1037 1028" },
  { "unknown elements are walked into",       "<!DOCTYPE HTML PUBLIC \"x\"><link><custom><!--note--><img src=\"a.png\" alt=\"A\" width=\"1\" height=\"1\"></custom>",
                                                                                                                                             "1028",   "1028",                    "1028" },
};

const LevelCase kMetadataCases[] = {
//  name                                      markup                                                                                          level 1   level 2           level 3
  { "title alone is no metadata",             "<head><title>T</title></head>",                                                                "",       "1128",           "1128" },
  { "meta with content",                      "<head><title>T</title><meta name=\"keywords\" content=\"a\"></head>",                         "",       "",               "" },
  { "meta without value",                     "<head><meta name=\"keywords\" content=\" \"></head>",                                          "",       "1128",           "1128" },
  { "refresh",                                "<head><meta http-equiv=\"Refresh\" content=\"5\"></head>",                                     "",       "1086 1130",      "1086 1130" },
  { "redirect, then refresh",                 "<head><meta content=\"http://x\" http-equiv=\"refresh\"></head>",                              "",       "1087 1086 1130", "1087 1086 1130" },
  { "every meta is examined",                 "<head><meta name=\"a\" content=\"b\"><meta http-equiv=\"refresh\" content=\"1\"></head>",     "",       "1086 1130",      "1086 1130" },
  { "style-sheet link is no metadata",        "<head><link rel=\"stylesheet\" href=\"s.css\"></head>",                                        "",       "1128",           "1128" },
  { "other link is metadata",                 "<head><link rel=\"author\" href=\"a.html\"></head>",                                           "",       "",               "" },
  { "contact address is metadata",            "<head><address><a href=\"mailto:x\">Contact me</a></address></head>",                          "",       "",               "" },
  { "text in the head is metadata",           "<head><script>var x;</script></head>",                                                         "1070 1072 1088 1080 1031 1023", "1070 1072 1088 1080 1031 1023", "1070 1072 1088 1080 1031 1023" },
};
// clang-format on

class DocumentChecks : public AccessTest, public ::testing::WithParamInterface<LevelCase> {};

// With `bare` true the row's markup is the whole document, DOCTYPE included; the prelude would
// hide the 1037 and 1038 that these rows are about. codesFor releases the old tree and builds a
// new one, so the three runs share the document object but no nodes.
TEST_P(DocumentChecks, ReportsAtEachLevel) {
  const LevelCase& c = GetParam();
  EXPECT_EQ(codesFor(c.markup, 1, true), c.level1) << "level 1";
  EXPECT_EQ(codesFor(c.markup, 2, true), c.level2) << "level 2";
  EXPECT_EQ(codesFor(c.markup, 3, true), c.level3) << "level 3";
}

// Without a naming function the cases are numbered, so ".../0" is the empty document. The row's
// own name still shows in failures, through operator<<.
INSTANTIATE_TEST_SUITE_P(Document, DocumentChecks, ::testing::ValuesIn(kDocumentCases));

// A suite of its own, because googletest runs each TEST_P body of a suite on each table
// instantiated for it: sharing DocumentChecks would run the bare body on these rows too.
class MetadataChecks : public AccessTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MetadataChecks, ReportsAtEachLevel) {
  const LevelCase& c = GetParam();
  // The prelude goes in front here. An empty document alone gives 1037 1038 at level 2; the
  // prelude's PUBLIC DOCTYPE and style-sheet link answer both, so an empty expectation means that
  // the head itself is quiet.
  EXPECT_EQ(codesFor(c.markup, 1), c.level1) << "level 1";
  EXPECT_EQ(codesFor(c.markup, 2), c.level2) << "level 2";
  EXPECT_EQ(codesFor(c.markup, 3), c.level3) << "level 3";
}

INSTANTIATE_TEST_SUITE_P(Metadata, MetadataChecks, ::testing::ValuesIn(kMetadataCases));

// One page that sets off many checks at once: a DOCTYPE without PUBLIC, a gif with a mouse
// handler, a style and no alt, an empty table, a frameset without noframes, a label and input tied
// by neither for nor id, and an empty applet. The builder keeps this nesting as written, even the
// frameset inside the body.
const char* const kBusyPage =
    "<!DOCTYPE html><html><head></head><body><img src=\"a.gif\" onclick=\"x\" style=\"y\"><table></table>"
    "<frameset></frameset><label></label><input><applet></applet></body></html>";

TEST_F(AccessTest, LevelZeroChangesNothing) {
  build(kBusyPage);
  // Both fields start with values that a real run would change, so finding them untouched shows
  // that level 0 returns before any clearing. LinkInFramesetIsReportedOnce has the opposite case,
  // where a run at level 1 clears this same bit.
  doc->accessProblems = 0x40;
  doc->accessState.frameCount = 5;
  runAt(0);
  EXPECT_EQ(captured, "") << "no banner, no message";
  EXPECT_EQ(doc->accessWarnings, 0u);
  EXPECT_EQ(doc->accessProblems, 0x40u);
  EXPECT_EQ(doc->accessState.frameCount, 5) << "the state is not even cleared";
}

TEST_F(AccessTest, LevelOneIsQuietWhereLevelTwoIsNot) {
  const std::string level1 = codesFor(kBusyPage, 1, true);
  const std::string level2 = codesFor(kBusyPage, 2, true);
  const std::string level3 = codesFor(kBusyPage, 3, true);
  // 13 codes at level 1. Level 2 keeps them all in the same order and slips in 1095, 1037, 1128,
  // 1061, 1119 and 1106, which makes 19.
  EXPECT_EQ(level1, "1067 1084 1028 1001 1008 1076 1032 1075 1069 1090 1083 1029 1013");
  EXPECT_EQ(level2, "1095 1067 1037 1128 1084 1028 1001 1008 1061 1076 1032 1119 1106 1075 1069 1090 1083 1029 1013");
  // Level 3 is no plain superset: 1048 is added for the html without a language, but for the empty
  // table 1050 stands where level 2 has 1061. A change to the table checks has to keep both lists
  // right.
  EXPECT_EQ(level3, "1095 1067 1037 1048 1128 1084 1028 1001 1008 1050 1076 1032 1119 1106 1075 1069 1090 1083 1029 1013");
}

TEST_F(AccessTest, BannerMessagesAndPositions) {
  build(std::string(kQuietPrelude) + "\n<p>x</p><img src=\"a.png\" alt=\"Logo\"><a href=\"d.html\">d</a>");
  runAt(1);
  // The second message carries the position of the "d" link and not of the image: the missing
  // longdesc is reported where the describing link is found.
  const std::string expected = std::string(kBanner) + "line 2 column 9 - Access: " +
                               messageFormat(MessageCode::ColorAloneImage) + "\n" + "line 2 column 37 - Access: " +
                               messageFormat(MessageCode::ImgMissingLongdesc) + "\n";
  EXPECT_EQ(captured, expected);
  // One per message in the output. Together with the status of 1 below, this shows that access
  // reports count towards the result of the document.
  EXPECT_EQ(doc->accessWarnings, 2u);
  EXPECT_NE(doc->accessProblems & 0x80000000u, 0u);
  EXPECT_EQ(documentStatus(*doc), 1);
}

TEST_F(AccessTest, ReportsGoToTheNodeNamed) {
  build(std::string(kQuietPrelude) +
        "<label>A</label>\n<input>\n<frameset><noframes><body><p>No browser</p></body></noframes></frameset>");
  // Level 2 is needed, since a pair without for and id is not reported at level 1. Other messages
  // come out as well, hence the searches below in place of a full comparison.
  runAt(2);
  EXPECT_NE(captured.find("line 2 column 1 - Access: " + std::string(messageFormat(MessageCode::AssociateLabels))),
            std::string::npos)
      << "the association is judged at the second of the pair";
  EXPECT_NE(captured.find("line 3 column 27 - Access: " +
                          std::string(messageFormat(MessageCode::NoframesInvalidContent))),
            std::string::npos)
      << "at the p that names the browser";
}

TEST_F(AccessTest, StateIsClearedPerRun) {
  for (int run = 0; run < 2; ++run) {
    // Two frames are one short of the third, where 1021 would come. A frame count carried into the
    // second run would reach three there. The tree is rebuilt for each call, so only state kept in
    // the document could leak.
    EXPECT_EQ(codesFor("<frame title=\"A\"><frame title=\"B\">", 2), "") << "run " << run;
    EXPECT_EQ(codesFor("<label>x</label>", 2), "") << "run " << run;
  }
}

TEST_F(AccessTest, LinkInFramesetIsReportedOnce) {
  // codesFor does not touch this field, so the bit set here is still there when the run starts.
  // Two identical framesets then give a single 1079: by the second one nothing is left to report.
  // Without the bit, a noframes holding plain text is quiet, as the frame cases show.
  doc->accessProblems = 0x40;
  EXPECT_EQ(codesFor("<frameset><noframes>Menu</noframes></frameset><frameset><noframes>Menu</noframes></frameset>", 1),
            "1079");
  EXPECT_EQ(doc->accessProblems & 0x40u, 0u) << "the bit is cleared";
}

TEST_F(AccessTest, DoctypeEndingAtZeroIsAccepted) {
  // Made by hand because the builder gives each DOCTYPE a span of lexer text, while this node
  // keeps the start and end that allocNode leaves.
  Node* doctype = allocNode(*doc->allocator, lexer);
  doctype->kind = NodeKind::DoctypeNode;
  appendChild(&doc->root, doctype);
  // build appends to the root, so the DOCTYPE stays in front. codesFor could not be used here, as
  // it releases the root's nodes first. The link keeps 1038 away.
  build("<link>");
  // Level 2 is the lowest at which a refused DOCTYPE would show, as 1037. An empty result also
  // proves that the checker ran, because takeCodes returns "no banner" text otherwise.
  runAt(2);
  EXPECT_EQ(takeCodes(), "");
}

// ---- Inputs built to be hard ----------------------------------------------

// A million nested elements: every walk is a loop, so the depth costs nothing.
TEST_F(AccessTest, MillionDeepDocument) {
  // The lang attribute keeps 1048 out and the meta keeps 1128 out, leaving 1086 and 1130 as the
  // head's share of the result.
  build(std::string(kQuietPrelude) +
        "<html lang=\"en\"><head><meta http-equiv=\"refresh\" content=\"1\"></head><body></body></html>");
  // The root's last child is the html element and its last child the body; the chain of divs hangs
  // from there.
  Node* node = doc->root.lastChild->lastChild;
  for (int i = 0; i < 1000000; ++i) {
    Node* div = allocNode(*doc->allocator, lexer);
    div->kind = NodeKind::StartTagNode;
    div->tag = tagById(TagDiv);
    appendChild(node, div);
    node = div;
  }
  // The link comes before the map and has the same href as the area, and its text is long enough
  // not to be reported itself.
  Node* link = element(TagA, text("Read more"));
  appendNewAttr(*doc, link, "href", "x.html");
  appendChild(node, link);
  Node* image = element(TagImg);
  appendNewAttr(*doc, image, "src", "a.png");
  appendChild(node, image);
  Node* map = element(TagMap, element(TagArea));
  appendNewAttr(*doc, map->firstChild, "href", "x.html");
  appendNewAttr(*doc, map->firstChild, "alt", "X");
  appendChild(node, map);
  // Level 3, because an area without a matching text link is reported as 1027 from that level on;
  // its absence below is the point of the test.
  runAt(3);
  EXPECT_EQ(takeCodes(), "1086 1130 1028 1001 1008") << "the map's area finds the link a million levels down";
}

TEST_F(AccessTest, ManyLabelsAndInputs) {
  build(kQuietPrelude);
  // Each pair has neither for nor id, so each input gives one colour message and one association
  // message. Comparing each input with each label would take 10 billion steps here, so a quadratic
  // check shows up as a test that hardly ends.
  for (int i = 0; i < 100000; ++i) {
    appendChild(&doc->root, element(TagLabel, text("Name")));
    appendChild(&doc->root, element(TagInput));
  }
  runAt(2);
  std::size_t pairs = 0, inputs = 0;
  // The line feed is part of the search text, so a longer message that merely begins the same way
  // is not counted.
  const std::string associate = std::string("Access: ") + messageFormat(MessageCode::AssociateLabels) + "\n";
  const std::string colour = std::string("Access: ") + messageFormat(MessageCode::ColorAloneInput) + "\n";
  for (std::size_t at = captured.find(associate); at != std::string::npos; at = captured.find(associate, at + 1))
    ++pairs;
  for (std::size_t at = captured.find(colour); at != std::string::npos; at = captured.find(colour, at + 1)) ++inputs;
  EXPECT_EQ(pairs, 100000u);
  EXPECT_EQ(inputs, 100000u);
  // 100000 of each kind, so no third kind of report has crept in.
  EXPECT_EQ(doc->accessWarnings, 200000u);
}

TEST_F(AccessTest, MegabyteAttributeValues) {
  const std::string letters(1 << 20, 'a');
  // About a million nines, far beyond what an integer type can hold. In the first case the height
  // of 1 still makes the image a decoration, so 1008 must not appear.
  const std::string digits(1 << 20, '9');
  // Blank at any length: the expected 1118 is the one that a title of two spaces gets.
  const std::string blanks(1 << 20, ' ');
  // clang-format off
  const struct { const char* name; std::string markup; const char* codes; } cases[] = {
    { "long alt, huge width",           "<img src=\"a.png\" alt=\"" + letters + "\" width=\"" + digits + "\" height=\"1\">", "1028 1005" },
    { "long address ending in a sound", "<a href=\"" + letters + ".wav\">Our song</a>",                                   "1015" },
    { "long address without extension", "<a href=\"" + letters + "\" target=\"_new\">Our song</a>",                       "1099" },
    { "blank title",                    "<frame src=\"a.html\" title=\"" + blanks + "\">",                                "1118" },
    { "long colours",                   "<body bgcolor=\"" + letters + "\" text=\"white\"></body><body text=\"" + letters + "\"></body>", "" },
    { "long summary",                   "<table summary=\"" + letters + " summary table\"><tr><td>x</td></tr></table>",     "1060 1061 1055 1050" },
    { "long style, skip target, name",  "<a href=\"#" + letters + "\">Skip the art</a><p>x</p><pre>a=====</pre><a name=\"" + letters + "\">After the art</a>", "1024" },
  };
  // clang-format on
  for (const auto& c : cases) EXPECT_EQ(codesFor(c.markup, 3), c.codes) << c.name;
}

}  // namespace
}  // namespace vexa::test
