// Hostile inputs: every "#data" section of the tree-construction corpus that
// sits beside the project (skipped when it is absent) is read to its end in
// each lexer mode, through a buffer and through the memory mapping. Nothing
// may crash, loop or leak; reading must end.
#include <string>
#include <vector>

#include "support/corpus.h"
#include "support/temp_file.h"
#include "token_fixture.h"

namespace vexa::test {
namespace {

// Reads every token; false when reading did not end. Raw content is read
// once, as a parser does for the content of a script, then mixed text.
bool readsToTheEnd(TokenTest& t, LexerMode mode) {
  for (int guard = 0; guard < 1000000; ++guard) {
    Node* node = nextToken(*t.doc, mode);
    if (mode == LexerMode::RawContent) mode = LexerMode::MixedText;
    if (!node) return true;
    releaseNodes(*t.doc, node);
    t.lexer->token = nullptr;
  }
  return false;
}

TEST_F(TokenTest, EveryCorpusDocumentReadsToItsEnd) {
  const std::vector<std::string> files = corpusFiles();
  if (files.empty()) GTEST_SKIP() << "no corpus at " << corpusDir();
  Node* script = makeImpliedElement(*doc, TagScript);
  std::size_t documents = 0;
  for (const std::string& file : files) {
    for (const std::string& page : dataSections(corpusDir() + "/" + file)) {
      ++documents;
      const LexerMode modes[] = {LexerMode::SpaceIgnoring, LexerMode::MixedText, LexerMode::PreformattedText,
                                 LexerMode::MarkupIgnoring, LexerMode::RawContent};
      for (LexerMode mode : modes) {
        releaseLexer(*doc);
        doc->lexer = lexer = makeLexer(*doc);
        lexer->rawContainer = script;
        openInput(page);
        ASSERT_TRUE(readsToTheEnd(*this, mode)) << file << ": " << page;
        closeInput();
      }
      // The mapping hands over runs of plain text, which mixed text takes in one piece.
      if (page.empty()) continue;
      releaseLexer(*doc);
      doc->lexer = lexer = makeLexer(*doc);
      TempFile mappedFile(page);
      openMappedInput(mappedFile.path());
      ASSERT_TRUE(readsToTheEnd(*this, LexerMode::MixedText)) << file << ": " << page;
      closeInput();
      captured.clear();
    }
  }
  releaseNodes(*doc, script);
  EXPECT_GT(documents, 1000u);
}

}  // namespace
}  // namespace vexa::test
