// The element checks: each case is markup after a DOCTYPE and a style-sheet
// link that keep the whole-document checks quiet, with the codes reported at
// levels 1, 2 and 3.

#include "unit/access/access_fixture.h"

namespace vexa::test {
namespace {

// The two lengths are the two sides of a limit and each gives its own code: 150 bytes are expected
// as 1001, the code of a missing alt, and 151 bytes as 1005. Adding or dropping a byte moves a row
// to another branch. The strings must be defined above the tables, since objects at namespace
// scope are initialized in the order of their definition and the tables copy these values while
// they are built.
const std::string kAlt150(150, 'x');
// One byte past the limit. The row also gives a size of 20 by 20, so the image counts as a
// decoration and no description code mixes with the 1005.
const std::string kAlt151(151, 'x');
// Link text of this length is reported as 1124 from level 2 on. It is one unbroken word, so the
// length in bytes decides and not the number of words.
const std::string kLongLinkText(61, 'x');

// clang-format off
const LevelCase kImageCases[] = {
//  name                                    markup                                                                      level 1                level 2                level 3
  { "img without alt or description",       "<img src=\"a.png\">",                                                      "1028 1001 1008",      "1028 1001 1008",      "1028 1001 1008" },
  { "small decoration needs no longdesc",   "<img src=\"a.png\" alt=\"Logo\" width=\"20\" height=\"20\">",              "1028",                "1028",                "1028" },
  { "wide and short counts as decoration",  "<img src=\"a.png\" alt=\"Logo\" width=\"200\" height=\"10\">",             "1028",                "1028",                "1028" },
  { "a gif may flicker, case ignored",      "<img src=\"dir.x/A.GIF\" alt=\"Logo\" width=\"20\" height=\"20\">",        "1084 1028",           "1084 1028",           "1084 1028" },
  { "an image of some size",                "<img src=\"a.png\" alt=\"Chart\" width=\"200\" height=\"100\">",           "1028 1008",           "1028 1008",           "1028 1008" },
  { "d-link without longdesc",              "<img src=\"a.png\" alt=\"Chart\" width=\"200\" height=\"100\"><a href=\"d.html\">d</a>", "1028 1010", "1028 1010 1122", "1028 1010 1122" },
  { "d-link after a text",                  "<img src=\"a.png\" alt=\"Chart\"> <a href=\"d.html\">D</a>",               "1028 1010",           "1028 1010 1122",      "1028 1010 1122" },
  { "longdesc without d-link",              "<img src=\"a.png\" alt=\"Chart\" longdesc=\"c.html\">",                    "1028 1009",           "1028 1009",           "1028 1009" },
  { "longdesc of one byte does not count",  "<img src=\"a.png\" alt=\"Chart\" longdesc=\"c\">",                         "1028 1008",           "1028 1008",           "1028 1008" },
  { "longdesc and d-link",                  "<img src=\"a.png\" alt=\"Chart\" longdesc=\"c.html\"><a href=\"d.html\">d</a>", "1028",         "1028 1122",           "1028 1122" },
  { "alt with photo is a placeholder",      "<img src=\"a.png\" alt=\"a photo of us\" width=\"20\" height=\"20\">",     "1028 1004",           "1028 1004",           "1028 1004" },
  { "alt with image is a placeholder",      "<img src=\"a.png\" alt=\"image\" width=\"20\" height=\"20\">",             "1028 1004",           "1028 1004",           "1028 1004" },
  { "alt of 151 bytes is too long",         "<img src=\"a.png\" alt=\"" + kAlt151 + "\" width=\"20\" height=\"20\">",   "1028 1005",           "1028 1005",           "1028 1005" },
  { "alt of 150 bytes counts as missing",   "<img src=\"a.png\" alt=\"" + kAlt150 + "\" width=\"20\" height=\"20\">",   "1028 1001",           "1028 1001",           "1028 1001" },
  { "alt naming an object counts as missing", "<img src=\"a.png\" alt=\"an object\" width=\"20\" height=\"20\">",       "1028 1001",           "1028 1001",           "1028 1001" },
  { "alt that is a file name",              "<img src=\"a.png\" alt=\"logo.JPEG\" width=\"20\" height=\"20\">",         "1028 1002",           "1028 1002",           "1028 1002" },
  { "alt that is a file size",              "<img src=\"a.png\" alt=\"1234 bytes\" width=\"20\" height=\"20\">",        "1028 1003",           "1028 1003",           "1028 1003" },
  { "empty alt is present",                 "<img src=\"a.png\" alt=\"\" width=\"20\" height=\"20\">",                  "1028",                "1028",                "1028" },
  { "alt without value is missing",         "<img src=\"a.png\" alt width=\"20\" height=\"20\">",                       "1028 1001",           "1028 1001",           "1028 1001" },
  { "server-side map",                      "<img src=\"a.png\" alt=\"Map\" width=\"20\" height=\"20\" ismap>",         "1028 1092 1025",      "1028 1092 1025",      "1028 1092 1025" },
  { "image button without alt",             "<input type=\"IMAGE\" src=\"b.png\">",                                     "1032 1012",           "1032 1012",           "1032 1012" },
  { "image button with alt",                "<input type=\"image\" src=\"b.png\" alt=\"Go\">",                          "1032",                "1032",                "1032" },
  { "area without alt, no text link",       "<map name=\"m\"><area href=\"x.html\"></map>",                             "1022",                "1022",                "1027 1022" },
  { "area with a text link",                "<a href=\"x.html\">Read x</a><map name=\"m\"><area alt=\"X\" href=\"x.html\"></map>", "",        "",                    "" },
  { "links inside a link are not looked at", "<a href=\"y.html\">Some text<a href=\"x.html\">Other</a></a><map><area alt=\"X\" href=\"x.html\"></map>", "", "1122", "1122 1027" },
  { "area opening a new window",            "<map><area alt=\"X\" href=\"a.html\" target=\"_BLANK\"><area alt=\"\" target=\"_new\"></map>", "", "1100 1099", "1027 1100 1099" },
};

// Each element has a fixed group of codes, and a last one that depends on the alternative: 1013
// for applet, 1014 for object, 1023 for script. An applet with an alt, or with text in a child,
// loses 1013 and nothing else; a blank text does not help. For an object, text at any depth shown
// here will do, and so will a child with an alt, even an empty one. 1106 is added for applets from
// level 2. For embed, the extension decides whether 1026 comes first, with its case ignored:
// "movie.MOV" has it, "page.html" has not.
const LevelCase kObjectCases[] = {
//  name                                    markup                                                         level 1                              level 2                                   level 3
  { "applet without alternative",           "<applet code=\"c\"></applet>",                                "1075 1069 1090 1083 1029 1013",     "1106 1075 1069 1090 1083 1029 1013",     "1106 1075 1069 1090 1083 1029 1013" },
  { "applet with alt",                      "<applet code=\"c\" alt=\"A clock\"></applet>",                "1075 1069 1090 1083 1029",          "1106 1075 1069 1090 1083 1029",          "1106 1075 1069 1090 1083 1029" },
  { "applet with text in a child",          "<applet code=\"c\"><span>A clock</span></applet>",           "1075 1069 1090 1083 1029",          "1106 1075 1069 1090 1083 1029",          "1106 1075 1069 1090 1083 1029" },
  { "applet with blank text",               "<applet code=\"c\"> </applet>",                               "1075 1069 1090 1083 1029 1013",     "1106 1075 1069 1090 1083 1029 1013",     "1106 1075 1069 1090 1083 1029 1013" },
  { "object without children",              "<object data=\"x\"></object>",                                "1073 1071 1089 1081 1030 1014",     "1073 1071 1089 1081 1030 1014",          "1073 1071 1089 1081 1030 1014" },
  { "object with text",                     "<object data=\"x\">A movie</object>",                         "1073 1071 1089 1081 1030",          "1073 1071 1089 1081 1030",               "1073 1071 1089 1081 1030" },
  { "object whose child carries alt",       "<object data=\"x\"><span alt=\"\"></span></object>",          "1073 1071 1089 1081 1030",          "1073 1071 1089 1081 1030",               "1073 1071 1089 1081 1030" },
  { "object with text in a grandchild",     "<object data=\"x\"><span>A movie</span></object>",            "1073 1071 1089 1081 1030",          "1073 1071 1089 1081 1030",               "1073 1071 1089 1081 1030" },
  { "object with an empty child element",   "<object data=\"x\"><span></span></object>",                   "1073 1071 1089 1081 1030 1014",     "1073 1071 1089 1081 1030 1014",          "1073 1071 1089 1081 1030 1014" },
  { "script without noscript",              "<script>go()</script>",                                       "1070 1072 1088 1080 1031 1023",     "1070 1072 1088 1080 1031 1023",          "1070 1072 1088 1080 1031 1023" },
  { "script with noscript",                 "<script>go()</script><noscript>Text</noscript>",              "1070 1072 1088 1080 1031",          "1070 1072 1088 1080 1031",               "1070 1072 1088 1080 1031" },
  { "embedded movie",                       "<embed src=\"movie.MOV\">",                                   "1026 1074 1091 1082",               "1026 1074 1091 1082",                    "1026 1074 1091 1082" },
  { "embedded page",                        "<embed src=\"page.html\">",                                   "1074 1091 1082",                    "1074 1091 1082",                         "1074 1091 1082" },
};

// Link text is judged from level 2 on, and only when it is the link's direct content: "go" gives
// 1122, while "go" inside a b element gives nothing. Sounds are reported at every level, with one
// code for each extension, unless text that is not blank follows the link. In the row with five
// sounds another link follows each time, or nothing, so all five are reported. The whole extension
// must match: ".wavxxx..." begins like a sound but is none. Texts such as "Sound a" are long
// enough to keep 1122 out of the sound rows.
const LevelCase kLinkCases[] = {
//  name                                    markup                                                              level 1   level 2   level 3
  { "meaningful link",                      "<a href=\"x.html\">Our prices</a>",                                "",       "",       "" },
  { "click here",                           "<a href=\"x.html\">click here</a>",                                "",       "1125",   "1125" },
  { "two-letter link text",                 "<a href=\"x.html\">go</a>",                                        "",       "1122",   "1122" },
  { "more is meaningful enough",            "<a href=\"x.html\">more</a>",                                      "",       "",       "" },
  { "link text of 61 bytes",                "<a href=\"x.html\">" + kLongLinkText + "</a>",                     "",       "1124",   "1124" },
  { "link without content",                 "<a href=\"x.html\"></a>",                                          "",       "1123",   "1123" },
  { "link whose content is an element",     "<a href=\"x.html\"><b>go</b></a>",                                 "",       "",       "" },
  { "sound without transcript",             "<a href=\"song.wav\">Our song</a>",                                "1015",   "1015",   "1015" },
  { "sound with a transcript after it",     "<a href=\"song.wav\">Our song</a>The words of the song",           "",       "",       "" },
  { "blank text is no transcript",          "<a href=\"song.wav\">Our song</a> ",                               "1015",   "1015",   "1015" },
  { "each sound extension",                 "<a href=\"a.AU\">Sound a</a><a href=\"a.aiff\">Sound b</a><a href=\"a.snd\">Sound c</a><a href=\"a.ra\">Sound d</a><a href=\"a.rm\">Sound e</a>",
                                                                                                                "1016 1017 1018 1019 1020", "1016 1017 1018 1019 1020", "1016 1017 1018 1019 1020" },
  { "extension beyond its table entry",     "<a href=\"song.wavxxxxxxxxxxxxxxxxxxxxxxxxx\">Our song</a>",       "",       "",       "" },
  { "movie link",                           "<a href=\"clip.mpeg\">The clip</a>",                               "1026",   "1026",   "1026" },
  { "new window",                           "<a href=\"x.html\" target=\"_New\">Example</a>",                   "",       "1099",   "1099" },
  { "blank window",                         "<a href=\"x.html\" target=\"_blank\">Example</a>",                 "",       "1100",   "1100" },
};

// The three levels agree in each row, so these checks have no gate above level 1. A title can fail
// in three ways: absent gives 1116, empty 1117, blank 1118. Rows about other things therefore give
// their frames a title. Six frames without longdesc give 1021 twice, not once for each frame from
// the third on. For noframes, text placed directly in it is accepted and a p inside its body is
// read, but text inside a div there is not found, so that row gets 1077 like an empty noframes.
const LevelCase kFrameCases[] = {
//  name                                    markup                                                                           level 1          level 2          level 3
  { "frame with title and page",            "<frame src=\"a.html\" title=\"Menu\">",                                         "",              "",              "" },
  { "frame showing an image",               "<frame src=\"a.gif\" title=\"Menu\">",                                          "1068",          "1068",          "1068" },
  { "frame without title",                  "<frame src=\"a.html\">",                                                        "1116",          "1116",          "1116" },
  { "frame with empty title",               "<frame src=\"a.html\" title=\"\">",                                             "1117",          "1117",          "1117" },
  { "frame with blank title",               "<frame src=\"a.html\" title=\"  \">",                                           "1118",          "1118",          "1118" },
  { "third frame without longdesc",         "<frame title=\"A\"><frame title=\"B\"><frame title=\"C\"><frame title=\"D\"><frame title=\"E\"><frame title=\"F\">", "1021 1021", "1021 1021", "1021 1021" },
  { "three frames with longdesc",           "<frame title=\"A\" longdesc=\"a.html\"><frame title=\"B\" longdesc=\"b.html\"><frame title=\"C\" longdesc=\"c.html\">", "", "", "" },
  { "iframe showing an image",              "<iframe src=\"x.png\"></iframe>",                                               "1068",          "1068",          "1068" },
  { "iframe showing a page",                "<iframe src=\"x.HTM\"></iframe>",                                               "",              "",              "" },
  { "frameset without noframes",            "<frameset><frame src=\"a.html\" title=\"A\"></frameset>",                       "1076",          "1076",          "1076" },
  { "empty noframes",                       "<frameset><noframes></noframes></frameset>",                                    "1077",          "1077",          "1077" },
  { "noframes that only names the browser", "<frameset><noframes><body><p>Your browser has no frames</p></body></noframes></frameset>", "1078", "1078",     "1078" },
  { "noframes holding an element only",     "<frameset><noframes><body><div>Content</div></body></noframes></frameset>",    "1077",          "1077",          "1077" },
  { "noframes holding text",                "<frameset><noframes>See the menu page</noframes></frameset>",                   "",              "",              "" },
};

// Codes follow the document and not their numbers: an underlined p gives 1042 before the 1115 of
// the u inside it. Headings may go down one rank, so h1 to h3 is reported and h1 to h2 is not; 20
// words pass and 21 give 1043. Contrast is judged at level 3: against white, yellow text gives
// 1033, a red link 1034 and a yellow alink 1035. A background of "#12345" is no colour and stops
// the comparison, while "#GGGGGG" acts as a dark one: black text is reported, a white link is not.
const LevelCase kTextCases[] = {
//  name                                    markup                                                              level 1   level 2        level 3
  { "heading two ranks down",               "<h1>Title</h1><h3>Sub</h3>",                                       "",       "1039",        "1039" },
  { "heading one rank down",                "<h1>Title</h1><h2>Sub</h2>",                                       "",       "",            "" },
  { "lower ranks are passed over",          "<h3>A</h3><h1>B</h1><p>x</p><h5>C</h5>",                           "",       "1039 1039",   "1039 1039" },
  { "heading of 21 words",                  "<h2>a b c d e f g h i j k l m n o p q r s t u</h2>",               "",       "1043",        "1043" },
  { "heading of 20 words",                  "<h2>a b c d e f g h i j k l m n o p q r s t</h2>",                 "",       "",            "" },
  { "bold paragraph",                       "<p><strong>Heading</strong></p>",                                  "",       "1040",        "1040" },
  { "italic paragraph",                     "<p><em>Heading</em></p>",                                          "",       "1041",        "1041" },
  { "underlined paragraph",                 "<p><u>Heading</u></p>",                                            "",       "1042 1115",   "1042 1115" },
  { "bold text within a paragraph",         "<p><strong>Bold</strong> and plain</p>",                           "",       "",            "" },
  { "page without language",                "<html><body></body></html>",                                       "",       "",            "1048" },
  { "language without value",               "<html lang><body></body></html>",                                  "",       "",            "1049" },
  { "language given",                       "<html lang=\"en\"><body></body></html>",                           "",       "",            "" },
  { "blinking text",                        "<blink>Sale</blink><marquee>News</marquee>",                       "",       "1085 1085",   "1085 1085" },
  { "blinking nothing",                     "<blink> </blink><marquee><b>x</b></marquee>",                      "",       "",            "" },
  { "linked style sheet with type",         "<link rel=\"StyleSheet\" type=\"text/css\" href=\"s.css\">",       "1065",   "1065",        "1065" },
  { "style element",                        "<style type=\"text/css\">p {}</style>",                            "1066",   "1066",        "1066" },
  { "deprecated elements",                  "<center>a</center><isindex><menu></menu><s>b</s><strike>c</strike><basefont><font>d</font>", "", "1108 1111 1112 1113 1114 1107 1110", "1108 1111 1112 1113 1114 1107 1110" },
  { "list item outside a list",             "<div><li>x</li></div>",                                            "",       "1046",        "1046" },
  { "dir list",                             "<dir><li>x</li></dir>",                                            "",       "1109 1046",   "1109 1046" },
  { "written list",                         "<ul><li>x</li></ul><ol><li>y</li></ol>",                           "",       "",            "" },
  { "inferred lists",                       "<ul implicit><li>x</li></ul><ol implicit><li>y</li></ol>",         "",       "1046 1044 1046 1045", "1046 1044 1046 1045" },
  { "list without items first",             "<ol><p>x</p><li>y</li></ol><ul> </ul>",                            "",       "1045 1044",   "1045 1044" },
  { "text colours without contrast",        "<body bgcolor=\"white\" text=\"yellow\" link=\"red\" vlink=\"black\" alink=\"#FFFF00\"></body>", "", "", "1033 1034 1035" },
  { "last background decides",              "<body bgcolor=\"white\" bgcolor=\"black\" text=\"white\" link=\"navy\"></body>", "", "",            "1034" },
  { "background that is no colour",         "<body bgcolor=\"#12345\" text=\"white\"></body>",                  "",       "",            "" },
  { "blank background is white",            "<body bgcolor=\" \" text=\"white\"></body>",                       "",       "",            "1033" },
  { "bad hex digits count as -1",           "<body bgcolor=\"#GGGGGG\" text=\"black\" link=\"white\"></body>",  "",       "",            "1033" },
  { "unknown colour name",                  "<body text=\"gray\"></body>",                                      "",       "",            "" },
  { "part of a colour name",                "<body text=\"re\"></body>",                                        "",       "",            "1033" },
  { "style element colours",                "<style bgcolor=\"navy\" text=\"blue\">p {}</style>",               "1066",   "1066",        "1033 1066" },
};

// Each input gives 1032 at every level; the association code joins it from level 2. It tells what
// is missing: 1119 for both, 1121 when only the label's for is there, 1120 when only the input's
// id is. Blank values count as absent. What was seen stays known for the rest of the document, so
// after a proper first pair a second pair without for and id is quiet. In the last row the two
// inputs pass first and the label completes the pair, so 1119 comes last.
const LevelCase kFormCases[] = {
//  name                                    markup                                                              level 1      level 2           level 3
  { "label for an input with id",           "<label for=\"n\">Name</label><input id=\"n\">",                    "1032",      "1032",           "1032" },
  { "neither for nor id",                   "<label>Name</label><input>",                                       "1032",      "1032 1119",      "1032 1119" },
  { "only for",                             "<label for=\"n\">Name</label><input>",                             "1032",      "1032 1121",      "1032 1121" },
  { "only id",                              "<label>Name</label><input id=\"n\">",                              "1032",      "1032 1120",      "1032 1120" },
  { "blank for and id do not count",        "<label for=\" \">Name</label><input id=\"\">",                     "1032",      "1032 1119",      "1032 1119" },
  { "what was seen is kept",                "<label for=\"a\">A</label><input id=\"a\"><label>B</label><input>", "1032 1032", "1032 1032",      "1032 1032" },
  { "pairs in document order",              "<input><input><label>C</label>",                                   "1032 1032", "1032 1032 1119", "1032 1032 1119" },
};

// Two signs make a text count as art: seven line feeds, or a run of five equal bytes. The first
// byte of the text is left out of the run, so "=====b" has just four that count, while "x====="
// has five. Bytes after the end tag do not extend a run. 1024 comes from level 2 and 1131 from
// level 3. 1131 goes away when an earlier link leads past the art: "#art" matches the later anchor
// named "art", "#top" matches nothing.
const LevelCase kAsciiArtCases[] = {
//  name                                    markup                                                                        level 1   level 2   level 3
  { "seven line feeds",                     "<pre>x\na\nb\nc\nd\ne\nf\n</pre>",                                     "",       "1024",   "1024 1131" },
  { "six line feeds",                       "<pre>x\na\nb\nc\nd\ne\nf</pre>",                                       "",       "",       "" },
  { "five equal bytes",                     "<xmp>a=====b</xmp>",                                                         "",       "1024",   "1024 1131" },
  { "the first byte does not start a run",  "<pre>=====b</pre>",                                                          "",       "",       "" },
  { "a run at the very end",                "<pre>x=====</pre>",                                                          "",       "1024",   "1024 1131" },
  { "a run must lie inside the text",       "<pre>x====</pre>=",                                                          "",       "",       "" },
  { "a link that skips the art",            "<a href=\"#art\">Skip the art</a><p>x</p><pre>a======</pre><a name=\"art\">After the art</a>", "", "1024", "1024" },
  { "a skip link to somewhere else",        "<a href=\"#top\">Skip the art</a><p>x</p><pre>a======</pre><a name=\"art\">After the art</a>", "", "1024", "1024 1131" },
};
// clang-format on

class ElementChecks : public AccessTest, public ::testing::WithParamInterface<LevelCase> {};

// One body serves all seven tables, so a new row needs no code. The markup is built anew for each
// level, and codesFor puts the DOCTYPE and style-sheet link in front of it, which is why the rows
// contain neither 1037 nor 1038.
TEST_P(ElementChecks, ReportsAtEachLevel) {
  const LevelCase& c = GetParam();
  // The checks are EXPECT and not ASSERT, so a row that is wrong at one level still shows its
  // result at the other two. The comparison covers the whole string: a code too many, a missing
  // one or a changed order all fail.
  EXPECT_EQ(codesFor(c.markup, 1), c.level1) << "level 1";
  EXPECT_EQ(codesFor(c.markup, 2), c.level2) << "level 2";
  EXPECT_EQ(codesFor(c.markup, 3), c.level3) << "level 3";
}

// Turns a row's name into a test name. Googletest accepts letters, digits and underscores there
// and wants the names within one instantiation to be unique; it stops the program otherwise. Two
// rows of a table must therefore differ in more than punctuation: "d-link" and "d link" would both
// become "d_link". The same name in two tables is fine, as the prefix differs.
std::string caseName(const ::testing::TestParamInfo<LevelCase>& info) {
  std::string name;
  // Each byte gives one byte, so "alt of 151 bytes is too long" becomes
  // "alt_of_151_bytes_is_too_long". The conditional is evaluated before the += and appends either
  // the byte itself or an underscore. Plain range tests keep the result independent of the locale.
  for (const char* p = info.param.name; *p; ++p)
    name += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
  return name;
}

// In the image table each img row has 1028, so the codes after it are the ones under test. The
// description is judged by two facts, a longdesc and a following "d" link: neither gives 1008,
// longdesc alone 1009, the link alone 1010, both nothing. The 1122 next to a "d" link belongs to
// the link, whose text is too short. Sizes of 20 by 20 or 200 by 10 make a decoration that needs
// no description, 200 by 100 does not; rows about alt use 20 by 20 for that reason.
INSTANTIATE_TEST_SUITE_P(Images, ElementChecks, ::testing::ValuesIn(kImageCases), caseName);
INSTANTIATE_TEST_SUITE_P(Objects, ElementChecks, ::testing::ValuesIn(kObjectCases), caseName);
INSTANTIATE_TEST_SUITE_P(Links, ElementChecks, ::testing::ValuesIn(kLinkCases), caseName);
INSTANTIATE_TEST_SUITE_P(Frames, ElementChecks, ::testing::ValuesIn(kFrameCases), caseName);
// Many of these rows expect nothing at level 1, so a change to a level gate shows here first.
INSTANTIATE_TEST_SUITE_P(Text, ElementChecks, ::testing::ValuesIn(kTextCases), caseName);
INSTANTIATE_TEST_SUITE_P(Forms, ElementChecks, ::testing::ValuesIn(kFormCases), caseName);
// A table that is added above takes part only once it has a line like these.
INSTANTIATE_TEST_SUITE_P(AsciiArt, ElementChecks, ::testing::ValuesIn(kAsciiArtCases), caseName);

}  // namespace
}  // namespace vexa::test
