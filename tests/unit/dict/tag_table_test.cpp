// The built-in tag table, printed row by row in a plain text format and
// compared with the rows kept in tests/tables/tags.txt. When this fails, fix
// the table, not the copy.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "dict/attr_checks.h"
#include "dict/tags.h"
#include "parser/content_parsers.h"

namespace vexa {
namespace {

// Turns each row of the tag table into one line of text and compares it with a kept file, then
// checks that lookup by id returns exactly those rows. Flags and function pointers have no
// printable form, so small tables give them names, and a value missing there prints as a visible
// mark that cannot match the kept line. Row 0 stands for the unknown tag and is left out
// throughout.
struct FlagName {
  ContentModel bit;
  const char* name;
};
// In bit order, which is the order the rows list them in.
const FlagName kFlagNames[] = {
    {Empty, "Empty"},           {HtmlStructure, "HtmlStructure"}, {HeadContent, "HeadContent"},
    {Block, "Block"},           {Inline, "Inline"},               {ListItem, "ListItem"},
    {DefListItem, "DefListItem"}, {TableContent, "TableContent"}, {RowGroup, "RowGroup"},
    {RowContent, "RowContent"}, {FormField, "FormField"},         {ObjectLike, "ObjectLike"},
    {ParamContainer, "ParamContainer"}, {FrameContent, "FrameContent"}, {Heading, "Heading"},
    {OptionalEnd, "OptionalEnd"}, {ImageLike, "ImageLike"},       {Mixed, "Mixed"},
    {NoIndent, "NoIndent"},     {Obsolete, "Obsolete"},           {UserDefined, "UserDefined"},
    {OptionalStart, "OptionalStart"},
};

// Pairs a parser function with its name. Rows are matched by comparing function addresses, so a
// parser newly used in the tag table needs an entry here as well.
struct ParserName {
  ContentParser parser;
  const char* name;
};
const ParserName kParserNames[] = {
    {parseHtml, "parseHtml"},         {parseHead, "parseHead"},         {parseTitle, "parseTitle"},
    {parseScript, "parseScript"},     {parseBody, "parseBody"},         {parseFrameSet, "parseFrameSet"},
    {parseNoFrames, "parseNoFrames"}, {parseEmpty, "parseEmpty"},       {parseBlock, "parseBlock"},
    {parseInline, "parseInline"},     {parseList, "parseList"},         {parseDefList, "parseDefList"},
    {parseTable, "parseTable"},       {parseColGroup, "parseColGroup"}, {parseRowGroup, "parseRowGroup"},
    {parseRow, "parseRow"},           {parseSelect, "parseSelect"},     {parseOptGroup, "parseOptGroup"},
    {parseText, "parseText"},         {parsePre, "parsePre"},
};

// Each check is listed under the element whose check it is.
struct CheckName {
  AttrCheck check;
  const char* element;
};
const CheckName kCheckNames[] = {
    {vetAreaElement, "area"},   {vetCaptionElement, "caption"}, {vetFormElement, "form"},
    {vetHtmlElement, "html"},   {vetImgElement, "img"},         {vetLinkElement, "link"},
    {vetMetaElement, "meta"},   {vetScriptElement, "script"},   {vetStyleElement, "style"},
    {vetTableElement, "table"},
};

// Each flag found is cleared from the local copy of model, so whatever is left at the end has no
// entry in kFlagNames and is reported. Empty and Inline together give "Empty, Inline"; a model of
// 0 gives an empty string.
std::string flagList(ContentModel model) {
  std::string out;
  for (const FlagName& f : kFlagNames) {
    if (!(model & f.bit)) continue;
    if (!out.empty()) out += ", ";
    out += f.name;
    model &= ~f.bit;
  }
  if (model) out += " + unnamed bits";
  return out;
}

// A null parser matches no entry and ends as "-", whereas a function that is not in the list gives
// "?".
std::string parserName(ContentParser parser) {
  for (const ParserName& p : kParserNames)
    if (p.parser == parser) return p.name;
  return parser ? "?" : "-";
}

std::string checkName(AttrCheck check) {
  // Tested first, so that a tag without its own check is not confused with one whose check is not
  // listed.
  if (!check) return "-";
  for (const CheckName& c : kCheckNames)
    if (c.check == check) return c.element;
  return "?";
}

std::string printRow(const TagDef& t) {
  char head[128];
  // Holds just the numeric columns and the name; snprintf cuts off what does not fit. The flag
  // list can grow long and is appended as a string instead.
  std::snprintf(head, sizeof head, "| %u | %s | 0x%x | 0x%x | ", static_cast<unsigned>(t.id), t.name,
                static_cast<unsigned>(t.versions), static_cast<unsigned>(t.model));
  return head + flagList(t.model) + " | " + parserName(t.parser) + " | " + checkName(t.checkAttributes) + " |";
}

std::vector<std::string> keptRows() {
  std::ifstream in(VEXA_TEST_DATA_DIR "/tables/tags.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  return rows;
}

TEST(TagTable, RowsMatchTheKeptCopy) {
  const std::vector<std::string> kept = keptRows();
  // The kept file has no line for row 0, hence one less than the table. The test must stop here on
  // a mismatch, because kept is indexed with id - 1 below.
  ASSERT_EQ(kept.size(), kTagRows - 1) << "tests/tables/tags.txt is missing or incomplete";
  for (std::size_t id = 1; id < kTagRows; ++id) EXPECT_EQ(printRow(kTags[id]), kept[id - 1]) << "row " << id;
}

TEST(TagTable, TagByIdReturnsTheRowOfThatIdAndNothingElse) {
  for (std::uint32_t id = 1; id < kTagRows; ++id) {
    const TagDef* t = tagById(id);
    ASSERT_NE(t, nullptr) << id;
    EXPECT_EQ(t->id, id);
    // The address is compared too, so a copy of the row would not pass.
    EXPECT_EQ(t, &kTags[id]);
  }
  EXPECT_EQ(tagById(TagUnknown), nullptr) << "row 0 is not part of the searchable table";
  // One past the last id, where a bounds check that is off by one would read beyond the table. The
  // largest 32-bit value after it would catch a check that adds to the id and wraps around.
  EXPECT_EQ(tagById(kTagRows), nullptr);
  EXPECT_EQ(tagById(0xffffffffu), nullptr);
}

}  // namespace
}  // namespace vexa
