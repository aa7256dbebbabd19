// Every message line is built whole and handed to the message stream in one
// piece, whatever its encoding and length, so that documents sharing one
// file (standard error) never mix their bytes inside a line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_fixture.h"
#include "report/report.h"

namespace vexa {
namespace {

using M = MessageCode;

// The fixture's document, its messages going to a sink that keeps every
// call apart.
class LineWrites : public test::ReportFixture {
 protected:
  void SetUp() override {
    ReportFixture::SetUp();
    fileStream = doc->errorOut;
    calls = createOutputStream(*doc, CharEncoding::Ascii, NewlineCrLf);
    calls->sink.data = &pieces;
    calls->sink.putByte = [](void* data, int byte) {
      static_cast<std::vector<std::string>*>(data)->emplace_back(1, static_cast<char>(byte));
    };
    calls->sink.putBytes = [](void* data, const std::uint8_t* bytes, std::size_t count) {
      static_cast<std::vector<std::string>*>(data)->emplace_back(reinterpret_cast<const char*>(bytes), count);
    };
    doc->errorOut = calls;
  }
  void TearDown() override {
    doc->errorOut = fileStream;
    freeOutputStream(*doc, calls);
    ReportFixture::TearDown();
  }

  OutputStream* fileStream = nullptr;
  OutputStream* calls = nullptr;
  std::vector<std::string> pieces;
};

TEST_F(LineWrites, EachMessageIsOneCall) {
  withLexer();
  const std::string longName(3000, 'n');  // cut to the message buffer
  reportUnknownOptionName(*doc, "wrapp");
  reportCharacterProblem(*doc, M::InvalidUtf8, 0xD800, true);
  reportBadOptionArgument(*doc, longName.c_str());
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0], "Config: unknown option: wrapp\r\n");
  EXPECT_EQ(pieces[1], "line 12 column 5 - Warning: discarding invalid UTF-8 bytes (char. code U+D800)\r\n");
  EXPECT_EQ(pieces[2].size(), std::string("Config: ").size() + 2047 + 2) << "prefix, the cut text, line end";
  EXPECT_EQ(pieces[2].substr(pieces[2].size() - 2), "\r\n");
}

TEST_F(LineWrites, WideEncodingsStillOneCallPerLine) {
  for (CharEncoding encoding : {CharEncoding::Utf16le, CharEncoding::Utf8, CharEncoding::ShiftJis}) {
    pieces.clear();
    calls->encoding = encoding;
    const std::string name(2500, '\xff');  // each byte becomes U+FFFD
    reportUnknownOptionName(*doc, name.c_str());
    reportUnknownOptionName(*doc, "x");
    EXPECT_EQ(pieces.size(), 2u) << encodingName(+encoding);
  }
}

TEST_F(LineWrites, PlainTextIsOneCallPerText) {
  writeMessageText(*doc, "%u %s were found!\n\n", 3u, "warnings");
  EXPECT_EQ(pieces, (std::vector<std::string>{"3 warnings were found!\r\n\r\n"}));
}

}  // namespace
}  // namespace vexa
