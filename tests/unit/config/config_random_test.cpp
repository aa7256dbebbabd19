// Randomised inputs for the configuration reader and the value parsers: with a
// fixed seed, files and values of binary bytes, huge words, many lines,
// missing values and unknown names must neither crash nor leak.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "config/option_table.h"
#include "config/option_values.h"
#include "context/document.h"
#include "streams/output_stream.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa::test {
namespace {

// A document whose messages go to a string, released with a leak check.
class ScratchDocument {
 public:
  // Needs allocator_ to be constructed already, which holds because members are initialised in
  // declaration order.
  ScratchDocument() : doc_(createDocumentWithAllocator(allocator_)) {
    capture_ = createOutputStream(*doc_, CharEncoding::Ascii, 0);
    capture_->sink.data = &messages_;
    capture_->sink.putByte = [](void* data, int byte) {
      auto* text = static_cast<std::string*>(data);
      // Keeps at most 4096 characters and drops the rest, since random input can produce a flood
      // of messages.
      if (text->size() < 4096) text->push_back(static_cast<char>(byte));
    };
    doc_->errorOut = capture_;
  }
  // The order matters: messages are redirected first so that nothing writes to the freed capture
  // stream, the stream goes while its document still exists, and the leak count is read after both
  // are gone.
  ~ScratchDocument() {
    doc_->errorOut = sharedErrorStream();
    freeOutputStream(*doc_, capture_);
    releaseDocument(doc_);
    EXPECT_EQ(allocator_.live(), 0u) << "blocks left after releaseDocument";
  }
  // A copy would release the same document twice, and the capture stream points into this object's
  // messages_.
  ScratchDocument(const ScratchDocument&) = delete;
  ScratchDocument& operator=(const ScratchDocument&) = delete;
  Document* get() { return doc_; }

 private:
  // Must stay ahead of doc_: the document is created from it, and it has to outlive every block
  // the document holds.
  CountingAllocator allocator_;
  Document* doc_;
  OutputStream* capture_ = nullptr;
  std::string messages_;
};

// Source of all random input. Every draw advances the one engine, so adding or removing a draw
// changes everything generated after it.
class Generator {
 public:
  explicit Generator(std::uint32_t seed) : rng_(seed) {}

  // Uniform over 0 to n - 1. n must be at least 1, as 0 would wrap to the largest size.
  std::size_t below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  // The length runs from 0 to maxLength inclusive, and the content can include zero bytes and line
  // ends.
  std::string bytes(std::size_t maxLength) {
    std::string out(below(maxLength + 1), '\0');
    for (char& c : out) c = static_cast<char>(below(256));
    return out;
  }

  // Starts from a real table name so that most results reach a value parser. One in four gets
  // random capitals, such as "wRaP"; one in eight gains up to three random bytes; one in sixteen
  // gets a prefix that makes it unknown. The changes can combine.
  std::string optionName() {
    std::string name = kOptions[below(kOptionCount)].name;
    if (below(4) == 0)
      for (char& c : name)
        if (c >= 'a' && c <= 'z' && below(2)) c = static_cast<char>(c - 'a' + 'A');
    if (below(8) == 0) name += bytes(3);
    if (below(16) == 0) name = "no-such-" + name;
    return name;
  }

  std::string value() {
    // Mixes valid words of several syntaxes with near misses; 4294967299, for one, is too large
    // for 32 unsigned bits.
    static const char* const kWords[] = {
        "yes", "no", "auto", "0", "72", "4294967299", "utf8", "latin1", "UTF16", "lf", "crlf", "loose",
        "\"quoted", "'x'", "keep-first", "alpha", "a, b", ",,,", "\\1234567", "x-", "", " ", "\t",
        "maybe", "-1", "1x", "o:p",
    };
    // One draw in six gives raw bytes, one a run of up to 19999 equal letters, and the other four
    // up to three words, each followed by a space.
    switch (below(6)) {
      case 0: return bytes(40);
      case 1: return std::string(below(20000), static_cast<char>('a' + below(26)));
      default: {
        std::string out;
        for (std::size_t n = below(4); n > 0; --n) out += std::string(kWords[below(std::size(kWords))]) + " ";
        return out;
      }
    }
  }

  // The ends with trailing blanks indent whatever comes next, turning it into a continuation of a
  // tag list or a line to pass over.
  std::string lineEnd() {
    static const char* const kEnds[] = {"\n", "\r\n", "\r", "\n  ", "\n\t", "\n\n", "\f"};
    return kEnds[below(std::size(kEnds))];
  }

  std::string file(std::size_t lines) {
    std::string out;
    for (std::size_t i = 0; i < lines; ++i) {
      // Six draws in ten produce a complete "name: value" line; the other four each cover one
      // irregular form.
      switch (below(10)) {
        case 0: out += "# comment " + bytes(10); break;
        case 1: out += bytes(60); break;
        case 2: out += optionName(); break;  // no colon, or a missing value
        case 3: out += optionName() + ":"; break;
        default: out += optionName() + ": " + value(); break;
      }
      out += lineEnd();
    }
    return out;
  }

 private:
  std::mt19937 rng_;
};

// Provides only a folder; the tests make their own documents. The process id in the name keeps
// test processes running at the same time apart.
class ConfigRandomTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("vexa_config_random_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    // Selects the overload that reports failure through the code instead of throwing during
    // cleanup.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // Always the same file, so a path is good only until the next call. The temporary stream closes
  // at the end of its statement, which puts the bytes on disk before the path is returned.
  std::string write(const std::string& bytes) {
    auto path = dir_ / "random.cfg";
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  std::filesystem::path dir_;
};

TEST_F(ConfigRandomTest, RandomFilesNeitherCrashNorLeak) {
  Generator gen(20120111);
  static const char* const kEncodings[] = {"ascii", "raw",     "latin0", "latin1",  "utf8",  "iso2022", "mac",
                                           "win1252", "ibm858", "utf16le", "utf16be", "utf16", "big5",    "shiftjis"};
  for (int round = 0; round < 400; ++round) {
    // Serves five files in a row, so each load meets the options left by the earlier ones. Leaving
    // the round runs the leak check.
    ScratchDocument doc;
    for (int i = 0; i < 5; ++i) {
      std::string bytes = gen.below(3) == 0 ? gen.bytes(3000) : gen.file(1 + gen.below(30));
      std::string path = write(bytes);
      int result = readConfigFile(doc.get(), path.c_str(), kEncodings[gen.below(std::size(kEncodings))]);
      // The file exists and the encoding name is a known one, so the -1 of a failed open would be
      // an error here.
      EXPECT_TRUE(result == 0 || result == 1) << "round " << round;
      EXPECT_EQ(doc.get()->configInput, nullptr);
      // Snapshot and restore are drawn independently: a restore may come with no snapshot before
      // it, and a snapshot may replace an older one.
      if (gen.below(3) == 0) takeOptionSnapshot(*doc.get());
      if (gen.below(3) == 0) restoreOptionSnapshot(*doc.get());
    }
  }
}

TEST_F(ConfigRandomTest, ManyLinesAndHugeWords) {
  Generator gen(68);
  ScratchDocument doc;
  std::string lines;
  // Even numbers write a tag list with a continuation line, odd ones a wrap, 15000 lines in all.
  // The last wrap is 9999 and the last list comes from 9998, giving "t9998, u9998": a later list
  // replaces the earlier text.
  for (int i = 0; i < 10000; ++i) lines += i % 2 ? "wrap: " + std::to_string(i) + "\n" : "new-inline-tags: t" + std::to_string(i) + "\n  u" + std::to_string(i) + "\n";
  EXPECT_EQ(loadConfigFile(doc.get(), write(lines).c_str()), 0);
  EXPECT_EQ(doc.get()->options.value[+OptionId::Wrap], 9999u);
  EXPECT_STREQ(doc.get()->options.text[+OptionId::NewInlineTags], "t9998, u9998");

  // One tag list over 10,000 continuation lines.
  std::string list = "new-blocklevel-tags: first\n";
  for (int i = 0; i < 10000; ++i) list += "  b" + std::to_string(i) + ",\n";
  EXPECT_EQ(loadConfigFile(doc.get(), write(list).c_str()), 0);

  // Huge words and lines, every option.
  for (const OptionDef& row : kOptions) {
    // Whether 300000 equal letters are acceptable depends on the option, so both 0 and 1 pass
    // below.
    std::string huge = row.name + std::string(": ") + std::string(300000, static_cast<char>('a' + gen.below(26))) + "\n";
    int result = loadConfigFile(doc.get(), write(huge).c_str());
    EXPECT_TRUE(result == 0 || result == 1) << row.name;
  }
  // The name is far beyond the 63 characters the reader looks up, so the line is ignored and not
  // reported.
  EXPECT_EQ(loadConfigFile(doc.get(), write(std::string(300000, 'x') + ": 1\n").c_str()), 0);
  EXPECT_EQ(loadConfigFile(doc.get(), write(std::string(300000, ' ')).c_str()), 0);
}

TEST_F(ConfigRandomTest, RandomValuesForEveryOption) {
  Generator gen(7);
  for (int round = 0; round < 40; ++round) {
    ScratchDocument doc;
    for (int i = 0; i < 100; ++i) {
      // Goes up to four ids past the table; with its 89 rows that means 0 to 92.
      auto id = static_cast<OptionId>(gen.below(kOptionCount + 4));
      std::string text = gen.value();
      // Half the draws parse a value directly; the other four paths get one in eight each. The
      // results are discarded because only crashes, leaks and a leftover input pointer matter.
      switch (gen.below(8)) {
        case 0: (void)parseOptionValue(doc.get(), id, nullptr); break;
        case 1: (void)parseOptionByName(doc.get(), gen.optionName().c_str(), text.c_str()); break;
        case 2: (void)setCharEncoding(doc.get(), text.c_str()); break;
        // Changes an option between snapshot and restore, so the restore has to undo a value that
        // may own memory.
        case 3:
          takeOptionSnapshot(*doc.get());
          (void)parseOptionValue(doc.get(), id, text.c_str());
          restoreOptionSnapshot(*doc.get());
          break;
        default: (void)parseOptionValue(doc.get(), id, text.c_str()); break;
      }
      EXPECT_EQ(doc.get()->configInput, nullptr);
    }
  }
}

}  // namespace
}  // namespace vexa::test
