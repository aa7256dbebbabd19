#include "parser/document_parser.h"

#include "parser_fixture.h"

namespace vexa::test {
namespace {

using DocumentParserTest = ParserTest;

TEST_F(DocumentParserTest, EmptyInputGetsTheSkeleton) {
  keepCommonLines = true;
  parse("");
  EXPECT_EQ(dumpTree(), "");
}

}  // namespace
}  // namespace vexa::test
