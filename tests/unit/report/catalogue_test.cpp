// The message catalogue against the texts kept as test data.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "report/message_table.h"
#include "report/report.h"

namespace vexa {
namespace {

/// code -> text, from lines "code<TAB>name<TAB>text".
std::map<std::uint32_t, std::string> expectedTexts() {
  // Keyed by code, so a code on two lines keeps the last text and counts once in the size check.
  std::map<std::uint32_t, std::string> texts;
  std::ifstream in(std::string(VEXA_TEST_DATA_DIR) + "/unit/report/messages.txt", std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    const auto tab1 = line.find('\t');
    // If tab1 is npos, adding 1 wraps to 0 and the search finds no tab again; the next statement
    // drops the line either way.
    const auto tab2 = line.find('\t', tab1 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos) continue;
    // The text is everything after the second tab, further tabs included.
    texts[static_cast<std::uint32_t>(std::stoul(line.substr(0, tab1)))] = line.substr(tab2 + 1);
  }
  return texts;
}

TEST(MessageCatalogue, EveryCodeHasItsExactText) {
  const auto texts = expectedTexts();
  // Must stop the test: an unreadable data file gives an empty map, and the loop below would then
  // pass without checking a code.
  ASSERT_EQ(texts.size(), 210u) << "test data: 87 general and 123 accessibility codes";
  for (const auto& [code, text] : texts) {
    const char* format = messageFormat(static_cast<MessageCode>(code));
    ASSERT_NE(format, nullptr) << "code " << code;
    EXPECT_EQ(std::string(format), text) << "code " << code;
  }
}

TEST(MessageCatalogue, UnassignedCodesHaveNoText) {
  const auto texts = expectedTexts();
  for (std::uint32_t code = 0; code <= 1200; ++code) {
    if (texts.count(code)) continue;
    EXPECT_EQ(messageFormat(static_cast<MessageCode>(code)), nullptr) << "code " << code;
  }
  EXPECT_EQ(messageFormat(static_cast<MessageCode>(0xFFFFFFFFu)), nullptr);
}

TEST(MessageCatalogue, OnlyUnexpectedEndTagIsListedTwiceAndTheFirstRowWins) {
  std::map<std::uint32_t, int> rows;
  for (std::size_t i = 0; i < kMessageTextCount; ++i) ++rows[static_cast<std::uint32_t>(kMessageTexts[i].code)];
  for (const auto& [code, count] : rows) EXPECT_EQ(count, code == 13 ? 2 : 1) << "code " << code;
  // The closing row lies just past the counted ones, so this index is still inside the table.
  EXPECT_EQ(kMessageTexts[kMessageTextCount].format, nullptr) << "the table closes with an empty row";

  const MessageText* first = nullptr;
  for (std::size_t i = 0; i < kMessageTextCount && !first; ++i)
    if (kMessageTexts[i].code == MessageCode::UnexpectedEndTag) first = &kMessageTexts[i];
  ASSERT_NE(first, nullptr);
  // Two char pointers are compared by address, so this asks for that very row's text, not an equal
  // one.
  EXPECT_EQ(messageFormat(MessageCode::UnexpectedEndTag), first->format);
}

}  // namespace
}  // namespace vexa
