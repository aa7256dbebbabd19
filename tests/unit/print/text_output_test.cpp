// Characters and texts: escaping per print mode and output encoding, the
// references for what an encoding cannot write, wrap points of single
// characters, and the trimming of re-indented comment and raw text.

#include <string>
#include <vector>

#include "print_fixture.h"

namespace vexa {
namespace {

using E = CharEncoding;
using O = OptionId;
using test::OptionSetting;

// Feeds single text nodes straight to printText and compares the bytes that reach the output
// stream, without any surrounding tags. One table varies the encoding, options, document versions
// and mode to check how characters are written; a second fixes the wrap column at 8 to check where
// lines break. The remaining tests follow the indent of text with line feeds and a character that
// UTF-16 output replaces. Each run needs the same order: reset the options, set the encoding and
// other options, begin the capture, print, end the capture. The encoding comes before the capture
// because the stream is created with the encoding in force at that moment.
struct CharCase {
  // Shown by SCOPED_TRACE when the row fails, since all rows run inside one test.
  const char* name;
  E encoding;
  // InputEncoding does not change how the text below is read, which is UTF-8 in each row, but it
  // affects how codes are written. With Big5 output, the value 12 lets U+A440 out as the two bytes
  // A4 40, while under 4 an e acute becomes a reference.
  std::vector<OptionSetting> options;
  VersionSet versions;  ///< The document's possible versions; 0 leaves them as a fresh lexer has them.
  // Bits for printText that can be combined: NoBreak alone turns the blank of "a b" into a
  // reference, and with PreText added the blank stays.
  std::uint32_t mode;
  const char* text;     ///< UTF-8.
  std::string bytes;    ///< Written, the final line end excluded.
};

// clang-format off
const CharCase kCharCases[] = {
//  name                                         encoding    options                                      versions       mode          text                  bytes
  { "markup characters escaped",                 E::Ascii,   {},                                          0,             0,            "a<b>c&d",            "a&lt;b&gt;c&amp;d" },
  { "bare ampersand with quote-ampersand no",    E::Ascii,   {{O::QuoteAmpersand, 0}},                    0,             0,            "a&b",                "a&b" },
  { "preserve-entities keeps the ampersand",     E::Ascii,   {{O::PreserveEntities, 1}},                  0,             0,            "&copy;",             "&copy;" },
  { "quotes plain by default",                   E::Ascii,   {},                                          0,             0,            "\"'",                "\"'" },
  { "quote-marks",                               E::Ascii,   {{O::QuoteMarks, 1}},                        0,             0,            "\"'",                "&quot;&#39;" },
  { "no-break space named",                      E::Ascii,   {},                                          0,             0,            "\xC2\xA0",           "&nbsp;" },
  { "no-break space numeric",                    E::Ascii,   {{O::NumericEntities, 1}},                   0,             0,            "\xC2\xA0",           "&#160;" },
  { "no-break space numeric for XML input",      E::Latin1,  {{O::InputXml, 1}},                          0,             0,            "\xC2\xA0",           "&#160;" },
  { "no-break space plain, quote-nbsp no",       E::Latin1,  {{O::QuoteNbsp, 0}},                         0,             0,            "\xC2\xA0",           "\xA0" },
  { "no-break space plain in utf8",              E::Utf8,    {{O::QuoteNbsp, 0}},                         0,             0,            "\xC2\xA0",           "\xC2\xA0" },
  { "no-break space plain in raw output",        E::Raw,     {},                                          0,             0,            "\xC2\xA0",           "\xA0" },
  { "no-break space in ascii needs a reference", E::Ascii,   {{O::QuoteNbsp, 0}},                         0,             0,            "\xC2\xA0",           "&nbsp;" },
  { "ascii: named reference",                    E::Ascii,   {},                                          0,             0,            "\xC3\xA9",           "&eacute;" },
  { "ascii: numeric-entities",                   E::Ascii,   {{O::NumericEntities, 1}},                   0,             0,            "\xC3\xA9",           "&#233;" },
  { "ascii: XML input numeric",                  E::Ascii,   {{O::InputXml, 1}},                          0,             0,            "\xC3\xA9",           "&#233;" },
  { "ascii: no entity in the version",           E::Ascii,   {},                                          Html32,        0,            "\xE2\x82\xAC",       "&#8364;" },
  { "ascii: control character",                  E::Ascii,   {},                                          0,             0,            "\x01\t",             "&#1;\t" },
  { "latin1 keeps 233",                          E::Latin1,  {},                                          0,             0,            "\xC3\xA9",           "\xE9" },
  { "latin1: C1 control numeric",                E::Latin1,  {},                                          0,             0,            "\xC2\x96",           "&#150;" },
  { "latin1: euro named in HTML 4.01",           E::Latin1,  {},                                          Html401Strict, 0,            "\xE2\x82\xAC",       "&euro;" },
  { "latin1: euro numeric-entities",             E::Latin1,  {{O::NumericEntities, 1}},                   Html401Strict, 0,            "\xE2\x82\xAC",       "&#8364;" },
  { "utf8 writes characters unchanged",          E::Utf8,    {},                                          0,             0,            "\xC3\xA9\xE2\x82\xAC", "\xC3\xA9\xE2\x82\xAC" },
  { "latin0 maps the euro",                      E::Latin0,  {},                                          0,             0,            "\xE2\x82\xAC\xC5\x92", "\xA4\xBC" },
  { "latin0: L with stroke is a reference",      E::Latin0,  {},                                          0,             0,            "\xC5\x81",           "&#321;" },
  { "latin0: the currency sign it displaces",    E::Latin0,  {},                                          0,             0,            "\xC2\xA4",           "&curren;" },
  { "latin0 keeps e acute",                      E::Latin0,  {},                                          0,             0,            "\xC3\xA9",           "\xE9" },
  { "win1252 maps the euro",                     E::Win1252, {},                                          0,             0,            "\xE2\x82\xAC",       "\x80" },
  { "win1252: unmapped is a reference",          E::Win1252, {},                                          0,             0,            "\xC4\x81",           "&#257;" },
  { "win1252: C1 control is a reference",        E::Win1252, {},                                          0,             0,            "\xC2\x81",           "&#129;" },
  { "mac maps e acute",                          E::Mac,     {},                                          0,             0,            "\xC3\xA9",           "\x8E" },
  { "mac: unmapped is a reference",              E::Mac,     {},                                          0,             0,            "\xC4\x81",           "&#257;" },
  { "ibm858: unmapped arrow named",              E::Ibm858,  {},                                          Html401Strict, 0,            "\xE2\x86\x92",       "&rarr;" },
  { "ibm858: unmapped, XML input numeric",       E::Ibm858,  {{O::InputXml, 1}},                          0,             0,            "\xE2\x86\x92",       "&#8594;" },
  { "big5 output of other input: reference",     E::Big5,    {{O::InputEncoding, 4}},                     0,             0,            "\xC3\xA9",           "&eacute;" },
  { "big5 input and output: code unchanged",     E::Big5,    {{O::InputEncoding, 12}},                    0,             0,            "\xEA\x91\x80",       "\xA4\x40" },
  { "shiftjis output of latin1 input",           E::ShiftJis, {},                                         0,             0,            "\xC3\xA9",           "&eacute;" },
  { "iso2022 output of latin1 input",            E::Iso2022, {},                                          0,             0,            "\xC3\xA9",           "&eacute;" },
  { "raw keeps bytes up to 255",                 E::Raw,     {{O::InputEncoding, 4}},                     0,             0,            "\xC3\xA9",           "\xE9" },
  { "raw: above 255 from other input",           E::Raw,     {{O::InputEncoding, 4}},                     Html401Strict, 0,            "\xE2\x82\xAC",       "&euro;" },
  { "comment text is not escaped",               E::Ascii,   {},                                          0,             CommentText,  "a<&>b",              "a<&>b" },
  { "raw text is not escaped",                   E::Ascii,   {},                                          0,             RawText,      "a<&>\"b",            "a<&>\"b" },
  { "comment: unwritable is numeric",            E::Ascii,   {},                                          0,             CommentText,  "\xC3\xA9",           "&#233;" },
  { "raw text: unwritable is numeric",           E::Latin1,  {},                                          Html401Strict, RawText,      "\xE2\x82\xAC",       "&#8364;" },
  { "raw text in utf8 unchanged",                E::Utf8,    {},                                          0,             RawText,      "\xE2\x82\xAC",       "\xE2\x82\xAC" },
  { "no-break blank becomes a reference",        E::Ascii,   {},                                          0,             NoBreak,      "a b",                "a&nbsp;b" },
  { "no-break blank numeric",                    E::Ascii,   {{O::NumericEntities, 1}},                   0,             NoBreak,      "a b",                "a&#160;b" },
  { "pre keeps no-break blanks",                 E::Ascii,   {},                                          0,             PreText | NoBreak, "a b",           "a b" },
};
// clang-format on

class TextOutput : public test::PrintTest {};

TEST_F(TextOutput, CharactersByModeAndEncoding) {
  for (const CharCase& c : kCharCases) {
    SCOPED_TRACE(c.name);
    // Options live in the document that the rows share, so a row that sets nothing must not
    // inherit from the one before.
    resetOptionsToDefaults(*doc);
    // Follows the reset, which would undo it, and precedes beginCapture, which reads the output
    // encoding when it creates the stream.
    setEncoding(c.encoding);
    for (const OptionSetting& s : c.options) set(s.id, s.value);
    // Set for each row, also when the row gives 0, because the lexer keeps the value of the
    // previous row. The versions decide between names and numbers: the euro is numeric under
    // Html32 and named under Html401Strict.
    lexer->possibleVersions = c.versions ? c.versions : kInitialPossibleVersions;
    // This printer state outlives a row as well, so it is cleared whenever possibleVersions is
    // replaced.
    doc->printer.entityVersionsKnown = false;
    beginCapture();
    // Nodes of earlier rows remain under the root, but printText is handed just the node made
    // here, so they do not show up in the output.
    printText(*doc, c.mode, 0, top(utf8(c.text)));
    // The line feed is the one endCapture writes when it ends the last line; the table leaves it
    // out of bytes.
    EXPECT_EQ(test::visible(endCapture()), test::visible(c.bytes + "\n"));
  }
}

// A row of the wrap table. For "ab cd ef gh" the line holds "ab cd ef" at the third blank, which
// is 8 characters and so full; it breaks at the previous wrap point, giving "ab cd" and then "ef
// gh". The width counts characters, not bytes: the nine characters of the first punctuation row
// take 27 bytes, and the break falls after the fourth.
struct WrapCase {
  const char* name;
  E encoding;
  std::vector<OptionSetting> options;
  // Decides whether wrap points exist at all: under ValueText the same blanks give no break, even
  // though the line grows to 11 characters, and PreText turns off the breaks at punctuation.
  std::uint32_t mode;
  // UTF-8 for every encoding. The Big5 row therefore spells each two-byte code as the three-byte
  // UTF-8 form of the code point with the same number.
  const char* text;
  // In the output encoding and complete with the last line end, unlike bytes in CharCase.
  const char* lines;
};

// Wrap column 8: the line breaks at the last wrap point once it holds 8 characters.
// clang-format off
const WrapCase kWrapCases[] = {
//  name                                       encoding   options                        mode      text                                                       lines
  { "blanks of text are wrap points",          E::Ascii,  {},                            0,        "ab cd ef gh",                                             "ab cd\nef gh\n" },
  { "no wrap points in values",                E::Ascii,  {},                            ValueText, "ab cd ef gh",                                            "ab cd ef gh\n" },
  { "break after the ideographic full stop",   E::Utf8,   {{O::PunctuationWrap, 1}},     0,        "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x80\x82\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F",
                                                                                                   "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x80\x82\n\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F\n" },
  { "break before the corner bracket",         E::Utf8,   {{O::PunctuationWrap, 1}},     0,        "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x80\x8C\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F",
                                                                                                   "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\n\xE3\x80\x8C\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F\n" },
  { "no punctuation breaks in pre",            E::Utf8,   {{O::PunctuationWrap, 1}},     PreText,  "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x80\x82\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F",
                                                                                                   "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x80\x82\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F\n" },
  { "no punctuation breaks without the option", E::Utf8,  {},                            0,        "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x80\x82\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F",
                                                                                                   "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x80\x82\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D\xE3\x81\x8F\n" },
  // Big5 codes travel as code points: U+A4A4 is the Big5 code 0xA4A4, 0xA143 the full stop.
  { "big5: break after its full stop",         E::Big5,   {{O::PunctuationWrap, 1}, {O::InputEncoding, 12}}, 0,
                                                                                                   "\xEA\x92\xA4\xEA\x92\xA4\xEA\x92\xA4\xEA\x85\x83\xEA\x92\xA4\xEA\x92\xA4\xEA\x92\xA4\xEA\x92\xA4\xEA\x92\xA4",
                                                                                                   "\xA4\xA4\xA4\xA4\xA4\xA4\xA1\x43\n\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\xA4\n" },
};
// clang-format on

TEST_F(TextOutput, WrapPointsOfCharacters) {
  for (const WrapCase& c : kWrapCases) {
    SCOPED_TRACE(c.name);
    // Brings back the default wrap column and punctuation setting, so a row without options shows
    // the behavior with PunctuationWrap left at its default.
    resetOptionsToDefaults(*doc);
    setEncoding(c.encoding);
    set(O::Wrap, 8);
    // Applied after the encoding and the wrap column, so a row could override either of them; it
    // must still come before the capture begins.
    for (const OptionSetting& s : c.options) set(s.id, s.value);
    beginCapture();
    printText(*doc, c.mode, 0, top(utf8(c.text)));
    // Nothing is appended to the expected text, because lines already holds the line feed written
    // by endCapture.
    EXPECT_EQ(test::visible(endCapture()), test::visible(c.lines));
  }
}

// Raw text is printed with an indent of 2 although its lines bring blanks of their own. The
// leading blanks are reduced by the indent that will be added, so text printed again at the same
// indent does not drift to the right.
TEST_F(TextOutput, RawTextLosesTheIndentItGetsBack) {
  resetOptionsToDefaults(*doc);
  beginCapture();
  // The text starts with a line feed, so the first output line is empty and gets no indent. The
  // second is 2 blanks of indent, the 1 blank left of 3, and foo. After the last line feed nothing
  // remains, so endCapture adds just a bare line end.
  printText(*doc, RawText, 2, top(utf8("\n   foo\n   ")));
  // One blank of three stays before foo, behind the two of the indent; the
  // blanks after the last line feed are dropped.
  EXPECT_EQ(test::visible(endCapture()), test::visible("\n   foo\n\n"));
}

// The counterpart in mode 0, with the same text and indent: here the blanks of the text are
// content and add to the indent.
TEST_F(TextOutput, OrdinaryTextKeepsItsBlanks) {
  resetOptionsToDefaults(*doc);
  beginCapture();
  // Both foo and the blanks at the end are preceded by 2 blanks of indent and their own 3, giving
  // 5 each. The last line counts as filled and is written with its blanks, where raw text left it
  // empty.
  printText(*doc, 0, 2, top(utf8("\n   foo\n   ")));
  EXPECT_EQ(test::visible(endCapture()), test::visible("\n     foo\n     \n"));
}

// The reference itself must also be written in UTF-16, so the test covers both the choice of a
// reference and the encoding of its characters.
TEST_F(TextOutput, WhatUtf16CannotWriteBecomesAReference) {
  resetOptionsToDefaults(*doc);
  // Must precede beginCapture, or the stream would be created for the default encoding and write
  // other bytes.
  setEncoding(E::Utf16le);
  beginCapture();
  printText(*doc, 0, 0, top(utf8("\xF0\x9F\xBF\xBE")));  // U+1FFFE has no surrogate pair
  std::string expected;
  // The characters are all ASCII, so in little-endian order each is its own byte followed by a
  // zero byte: 10 characters become 20 bytes. No byte order mark is expected. The pair is built as
  // a string from two characters because a zero would end a C string.
  for (char c : std::string("&#131070;\n")) expected += std::string{c, '\0'};
  // visible() walks the whole string and shows zero bytes as \x00, so the comparison does not stop
  // at the first of them.
  EXPECT_EQ(test::visible(endCapture()), test::visible(expected));
}

}  // namespace
}  // namespace vexa
