// The helpers every accessibility check uses, at their edge values.

#include <cstring>
#include <string>

#include "access/access_checks.h"
#include "unit/access/access_fixture.h"

namespace vexa::test {
namespace {

// Feeds null, empty, over-long and malformed input to the shared accessibility helpers and
// compares each result with a fixed answer. Most tests walk a local table in one loop and put the
// input into the failure message, so that the failing row can be found. The last test needs a
// document, because the length of gathered text is kept in its accessState.
TEST(AccessHelpers, BlankText) {
  const struct { const char* text; bool blank; } cases[] = {
    {nullptr, true}, {"", true}, {" \t\n\r\f", true}, {" x ", false}, {"\xC2\xA0", false}, {"\v", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isBlankText(c.text), c.blank) << (c.text ? c.text : "null");
}

TEST(AccessHelpers, HasValue) {
  NodeAttr attr;
  EXPECT_FALSE(hasValue(nullptr));
  EXPECT_FALSE(hasValue(&attr)) << "written without a value";
  char blank[] = " \t";
  attr.value = blank;
  EXPECT_FALSE(hasValue(&attr));
  char word[] = " x";
  attr.value = word;
  EXPECT_TRUE(hasValue(&attr));
}

TEST(AccessHelpers, FileExtension) {
  const std::string longName = "song." + std::string(30, 'w');
  // The extension starts at the last dot and keeps its case. A slash or backslash after that dot,
  // or a dot in first place, means there is none. The long name would give 31 bytes, a dot and 30
  // letters, and is cut to fit the buffer.
  const struct { const char* address; const char* extension; } cases[] = {
    {"a.gif", ".gif"},
    {"x.GIF", ".GIF"},
    {"a.b.c", ".c"},
    {"dir.d/file", ""},
    {"dir.d\\file", ""},
    {"/x.y/", ""},
    {".gif", ""},
    {"a.", "."},
    {"noext", ""},
    {"", ""},
    {nullptr, ""},
    {longName.c_str(), ".wwwwwwwwwwwwwwwwww"},
  };
  for (const auto& c : cases) {
    char out[kExtensionSize];
    EXPECT_STREQ(fileExtension(c.address, out), c.extension) << (c.address ? c.address : "null");
  }
}

TEST(AccessHelpers, ExtensionTables) {
  EXPECT_TRUE(isImageExtension(".GIF"));
  EXPECT_TRUE(isImageExtension(".tiff"));
  EXPECT_FALSE(isImageExtension(".gifs"));
  EXPECT_FALSE(isImageExtension(""));
  EXPECT_TRUE(isPageExtension(".SHTML"));
  EXPECT_TRUE(isPageExtension(".pl"));
  EXPECT_FALSE(isPageExtension(".php"));
  EXPECT_TRUE(isMediaExtension(".smil"));
  EXPECT_TRUE(isMediaExtension(".Wmv"));
  EXPECT_FALSE(isMediaExtension(".mp3"));
  EXPECT_EQ(audioExtensionCode(".Wav"), 1015u);
  EXPECT_EQ(audioExtensionCode(".rm"), 1020u);
  EXPECT_EQ(audioExtensionCode(".mp3"), 0u);
}

TEST(AccessHelpers, ParseColour) {
  // Names match as substrings with exact case; the hash form needs exactly six digits. A channel
  // is its first digit times 16 plus its second: 80 gives 8 * 16 + 0 = 128, GG gives -1 * 16 - 1 =
  // -17, and 0G gives 0 * 16 - 1 = -1.
  const struct { const char* text; bool parses; int red, green, blue; } cases[] = {
    {"re", true, 192, 192, 192},      // the first name containing it: grey
    {"red", true, 255, 0, 0},
    {"silver", true, 128, 128, 128},
    {"aqua", true, 0, 255, 255},
    {"gray", false, 0, 0, 0},
    {"Red", false, 0, 0, 0},
    {"#FFFFFF", true, 255, 255, 255},
    {"#00ff80", true, 0, 255, 128},
    {"#GGGGGG", true, -17, -17, -17},  // a digit that is not hexadecimal counts as -1
    {"#0G0000", true, -1, 0, 0},
    {"#FFF", false, 0, 0, 0},
    {"#12345", false, 0, 0, 0},
    {"#1234567", false, 0, 0, 0},
    {"1234567", false, 0, 0, 0},
    {"", true, 0, 0, 0},               // part of every name: black
    {nullptr, false, 0, 0, 0},
  };
  for (const auto& c : cases) {
    AccessColour colour;
    EXPECT_EQ(parseColour(c.text, colour), c.parses) << (c.text ? c.text : "null");
    // The zeros in a rejected row are fillers: channels are compared only after a successful
    // parse.
    if (!c.parses) continue;
    EXPECT_EQ(colour.red, c.red) << c.text;
    EXPECT_EQ(colour.green, c.green) << c.text;
    EXPECT_EQ(colour.blue, c.blue) << c.text;
  }
}

TEST(AccessHelpers, EnoughContrast) {
  // The brightnesses quoted below fit (299 * red + 587 * green + 114 * blue) / 1000, cut to a
  // whole number: yellow gives 225930 / 1000 = 225, red 76 and blue 29.
  const AccessColour white{255, 255, 255}, black{0, 0, 0}, yellow{255, 255, 0}, red{255, 0, 0}, blue{0, 0, 255};
  EXPECT_FALSE(enoughContrast(white, white));
  EXPECT_FALSE(enoughContrast(yellow, white)) << "brightness 225 against 255";
  EXPECT_TRUE(enoughContrast(black, white));
  EXPECT_TRUE(enoughContrast(white, black)) << "the differences are absolute";
  // The colours differ by 255 + 255 = 510, which is above 500, so the brightness alone rejects
  // this pair.
  EXPECT_FALSE(enoughContrast(red, white)) << "brightness differs by 179 only";
  EXPECT_TRUE(enoughContrast(blue, white)) << "brightness 29: differs by 226, colours by 510";
  EXPECT_TRUE(enoughContrast(yellow, black));
  EXPECT_FALSE(enoughContrast(AccessColour{0, 255, 0}, black)) << "brightness 149";
  EXPECT_TRUE(enoughContrast(AccessColour{-17, -17, -17}, white));
  // Brightness 188 against black: the colours must also differ by more than 500.
  EXPECT_FALSE(enoughContrast(AccessColour{200, 200, 100}, black)) << "colours differ by 500";
  EXPECT_TRUE(enoughContrast(AccessColour{200, 200, 101}, black)) << "colours differ by 501";
}

TEST(AccessHelpers, LeadingInteger) {
  // About a million nines would overflow an int many times over; the expected answer is a cap of
  // 1000000000. Reading skips leading spaces, takes a sign and stops at the first character that
  // is no digit.
  const std::string huge(1 << 20, '9');
  const struct { const char* value; int number; } cases[] = {
    {"20px", 20}, {"", 0}, {nullptr, 0}, {"  42", 42}, {"-5", -5}, {"+7", 7}, {"x1", 0}, {huge.c_str(), 1000000000},
  };
  for (const auto& c : cases) EXPECT_EQ(leadingInteger(c.value), c.number) << (c.value ? c.value : "null");
}

TEST_F(AccessTest, NodeTextIsCutTo127Bytes) {
  const std::string longText(200, 'x');
  Node* longNode = text(longText.c_str());
  EXPECT_EQ(std::string(nodeTextOf(*doc, longNode)), longText.substr(0, 127));
  EXPECT_STREQ(nodeTextOf(*doc, nullptr), "");
  Node* p = element(TagP, text("Hello"));
  EXPECT_STREQ(nodeTextOf(*doc, p), "") << "an element's span is empty";
  EXPECT_STREQ(gatheredTextOf(*doc, p), "Hello");
  EXPECT_EQ(doc->accessState.gatheredLength, 5);
  Node* q = element(TagP, element(TagB, text("x")));
  EXPECT_STREQ(gatheredTextOf(*doc, q), "") << "only a text first child is gathered";
  // The length must fall back to 0 here and not keep the 5 left by the call for p.
  EXPECT_EQ(doc->accessState.gatheredLength, 0);
  // From here longNode is part of r, so it gets no release call of its own below.
  Node* r = element(TagP, longNode);
  EXPECT_EQ(std::string(gatheredTextOf(*doc, r)), longText.substr(0, 127));
  releaseNodes(*doc, p);
  releaseNodes(*doc, q);
  releaseNodes(*doc, r);
}

}  // namespace
}  // namespace vexa::test
