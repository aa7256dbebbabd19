// The attribute table, printed row by row in a plain text format and compared
// with the rows kept in tests/tables/attrs.txt. When this fails, fix the
// table, not the copy.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "dict/attr_values.h"
#include "dict/attrs.h"

namespace vexa {
namespace {

// Function pointers carry no printable name at run time, so each check is paired here with the
// spelling used in the kept rows.
struct CheckName {
  AttrValueCheck check;
  const char* name;
};
const CheckName kCheckNames[] = {
    {vetUrl, "vetUrl"},         {vetAction, "vetAction"},         {vetScript, "vetScript"},
    {vetName, "vetName"},       {vetId, "vetId"},                 {vetBoolean, "vetBoolean"},
    {vetAlign, "vetAlign"},     {vetVAlign, "vetVAlign"},         {vetLength, "vetLength"},
    {vetNumber, "vetNumber"},   {vetColour, "vetColour"},         {vetTarget, "vetTarget"},
    {vetFormMethod, "vetFormMethod"}, {vetClear, "vetClear"},     {vetShape, "vetShape"},
    {vetScope, "vetScope"},     {vetValueType, "vetValueType"},   {vetScrolling, "vetScrolling"},
    {vetTextDirection, "vetTextDirection"}, {vetLanguage, "vetLanguage"}, {vetTypeValue, "vetTypeValue"},
};

// A null check prints "-", while a function absent from kCheckNames prints "?". A new check
// therefore needs an entry above before its rows can print by name.
std::string checkName(AttrValueCheck check) {
  if (!check) return "-";
  for (const CheckName& c : kCheckNames)
    if (c.check == check) return c.name;
  return "?";
}

std::string printRow(const AttrDef& d) {
  return "| " + std::to_string(d.id) + " | " + d.name + " | " + checkName(d.check) + " |";
}

// Blank lines and lines starting with '#' are dropped. A file that cannot be opened gives an empty
// vector, which the size assertion in the test then reports.
std::vector<std::string> keptRows() {
  std::ifstream in(VEXA_TEST_DATA_DIR "/tables/attrs.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line[0] != '#') rows.push_back(line);
  return rows;
}

TEST(AttrTable, RowsMatchTheKeptCopy) {
  const std::vector<std::string> kept = keptRows();
  // This has to be fatal: the loop below indexes kept by position, so a shorter copy would be read
  // past its end.
  ASSERT_EQ(kept.size(), kAttrRows) << "tests/tables/attrs.txt is missing or incomplete";
  for (std::size_t id = 0; id < kAttrRows; ++id) EXPECT_EQ(printRow(kAttrs[id]), kept[id]) << "row " << id;
}

}  // namespace
}  // namespace vexa
