/*
 * Checks how a document's option slots are filled, adjusted, copied and emptied. Each option has
 * an integer slot and a text slot at its id; the tests write them directly or through the parser,
 * call one operation and compare the slots. Tag list options also declare tags, so lookupTag shows
 * whether reset, restore and release keep the declared tags in step with the texts. Restoring
 * needs a snapshot taken first, and taking one also runs the adjustments on the live options.
 */
#include "config/option_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/option_table.h"
#include "config_fixture.h"
#include "dict/tags.h"

namespace vexa::test {
namespace {

using OptionValuesTest = ConfigFixture;

// The unary plus turns the id into an array index without a bounds check, so the id must lie
// inside the table.
std::uint32_t valueOf(const Document& doc, OptionId id) { return doc.options.value[+id]; }

TEST_F(OptionValuesTest, SetOptionTextCopiesReplacesAndClears) {
  std::string text = "first";
  setOptionText(*doc, OptionId::AltText, text.c_str());
  // Changing the caller's buffer after the call shows whether the slot only kept the pointer: it
  // would then read "Xirst".
  text[0] = 'X';
  EXPECT_STREQ(doc->options.text[+OptionId::AltText], "first") << "the slot holds its own copy";

  setOptionText(*doc, OptionId::AltText, "second");
  EXPECT_STREQ(doc->options.text[+OptionId::AltText], "second");

  // The slot's own text as the new value.
  setOptionText(*doc, OptionId::AltText, doc->options.text[+OptionId::AltText]);
  // The argument was the very text being replaced, so the copy has to exist before the old text is
  // freed.
  EXPECT_STREQ(doc->options.text[+OptionId::AltText], "second");

  setOptionText(*doc, OptionId::AltText, "");
  EXPECT_STREQ(doc->options.text[+OptionId::AltText], "") << "empty text is a value, not none";
  setOptionText(*doc, OptionId::AltText, nullptr);
  EXPECT_EQ(doc->options.text[+OptionId::AltText], nullptr);

  setOptionText(*doc, static_cast<OptionId>(89), "ignored");  // outside the table: nothing happens
}

TEST_F(OptionValuesTest, PickWordNamesTheCurrentValue) {
  // A null word means that no name is expected: the list of Indent ends at 2, auto, so 3 yields
  // null, as does an option without a pick list.
  struct Case {
    const char* name;
    OptionId id;
    std::uint32_t value;
    const char* word;
  };
  const Case cases[] = {
      {"newline CRLF", OptionId::Newline, 1, "CRLF"},
      {"indent auto", OptionId::Indent, 2, "auto"},
      {"boolean yes", OptionId::Markup, 1, "yes"},
      {"doctype-mode user", OptionId::DoctypeMode, 4, "user"},
      {"last encoding", OptionId::InputEncoding, 13, "shiftjis"},
      {"accessibility level 0", OptionId::AccessibilityCheck, 0, "0 (Vexa Classic)"},
      {"sort alpha", OptionId::SortAttributes, 1, "alpha"},
      {"value past the list", OptionId::Indent, 3, nullptr},
      {"value far past the list", OptionId::Markup, 1000, nullptr},
      {"no pick list", OptionId::Wrap, 0, nullptr},
      {"outside the table", static_cast<OptionId>(89), 0, nullptr},
  };
  for (const Case& c : cases) {
    // The id outside the table must not be used as an index here, but it still goes to
    // optionPickWord, which has to answer null.
    if (+c.id < kOptionCount) doc->options.value[+c.id] = c.value;
    const char* word = optionPickWord(*doc, c.id);
    if (c.word)
      EXPECT_STREQ(word, c.word) << c.name;
    else
      EXPECT_EQ(word, nullptr) << c.name;
  }
}

TEST_F(OptionValuesTest, EncodingNameOfAnEncodingOption) {
  EXPECT_STREQ(optionEncodingName(*doc, OptionId::InputEncoding), "latin1");
  EXPECT_STREQ(optionEncodingName(*doc, OptionId::OutputEncoding), "ascii");
  doc->options.value[+OptionId::OutputEncoding] = 0;
  EXPECT_STREQ(optionEncodingName(*doc, OptionId::OutputEncoding), "raw");
  // The last encoding is 13, shiftjis, so 14 is the first value past the names. The answer is then
  // a word and not null, unlike that of optionPickWord.
  doc->options.value[+OptionId::OutputEncoding] = 14;
  EXPECT_STREQ(optionEncodingName(*doc, OptionId::OutputEncoding), "unknown");
}

TEST_F(OptionValuesTest, ResetRestoresDefaultsFreesTextsAndDeclaredTags) {
  // Parsing a tag list both stores its text and declares its tags, so the reset has two things to
  // undo.
  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewBlocklevelTags, "blk"));
  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewEmptyTags, "emp"));
  setOptionText(*doc, OptionId::AltText, "alt");
  doc->options.value[+OptionId::Wrap] = 10;
  doc->options.value[+OptionId::Indent] = 2;
  resetOptionsToDefaults(*doc);
  // Walking the whole table also covers the options that were not touched, not just the five set
  // above.
  for (const OptionDef& row : kOptions) {
    EXPECT_EQ(doc->options.value[+row.id], row.defaultValue) << row.name;
    EXPECT_EQ(doc->options.text[+row.id], nullptr) << row.name;
  }
  EXPECT_EQ(lookupTag(*doc, "blk"), nullptr);
  EXPECT_EQ(lookupTag(*doc, "emp"), nullptr);
}

struct Setting {
  OptionId id;
  std::uint32_t value;
};

// Only the settings listed in after are compared, so a case says nothing about other slots that
// may change.
struct AdjustCase {
  const char* name;
  std::vector<Setting> before;
  std::vector<Setting> after;
};

// The rules depend on each other: xhtml output alone forces UppercaseTags to 0, but with InputXml
// also on, xhtml output is switched off and UppercaseTags stays 1. For xml output the encoding
// decides: latin1 (3) gets a declaration, utf16 (11) and utf16le (9) get a byte-order mark, utf8
// (4) and raw (0) get neither.
TEST_F(OptionValuesTest, AdjustmentsApplyTheImpliedSettings) {
  using enum OptionId;
  const AdjustCase cases[] = {
      {"defaults: no indent means no indent spaces, wrap stays", {}, {{IndentSpaces, 0}, {Wrap, 68}}},
      {"indent auto keeps the indent spaces", {{Indent, 2}}, {{IndentSpaces, 2}}},
      {"wrap 0 means never wrap", {{Wrap, 0}}, {{Wrap, 0x7FFFFFFF}}},
      {"enclose-block-text implies enclose-text", {{EncloseBlockText, 1}}, {{EncloseText, 1}}},
      {"xhtml output is xml in lower case",
       {{OutputXhtml, 1}, {UppercaseTags, 1}, {UppercaseAttributes, 1}, {HideEndtags, 1}, {QuoteAmpersand, 0}},
       {{OutputXml, 1}, {UppercaseTags, 0}, {UppercaseAttributes, 0}, {HideEndtags, 0}, {QuoteAmpersand, 1},
        {AddXmlDecl, 0}}},
      {"xml input switches xhtml output off and xml output on",
       {{InputXml, 1}, {OutputXhtml, 1}, {UppercaseTags, 1}},
       {{OutputXhtml, 0}, {OutputXml, 1}, {AssumeXmlProcins, 1}, {UppercaseTags, 1}}},
      {"xml output in latin1 needs a declaration", {{OutputXml, 1}, {OutputEncoding, 3}},
       {{AddXmlDecl, 1}, {OutputBom, 2}}},
      {"xml output in utf16 gets a byte-order mark instead", {{OutputXml, 1}, {OutputEncoding, 11}},
       {{AddXmlDecl, 0}, {OutputBom, 1}}},
      {"xml output in utf16le too", {{OutputXml, 1}, {OutputEncoding, 9}}, {{AddXmlDecl, 0}, {OutputBom, 1}}},
      {"xml output in utf8 needs neither", {{OutputXml, 1}, {OutputEncoding, 4}}, {{AddXmlDecl, 0}, {OutputBom, 2}}},
      {"xml output in raw needs neither", {{OutputXml, 1}, {OutputEncoding, 0}}, {{AddXmlDecl, 0}, {OutputBom, 2}}},
      {"html output keeps hide-endtags", {{HideEndtags, 1}, {QuoteAmpersand, 0}}, {{HideEndtags, 1}, {QuoteAmpersand, 0}}},
  };
  for (const AdjustCase& c : cases) {
    // Without this reset the settings of one case would carry over into the next.
    resetOptionsToDefaults(*doc);
    for (const Setting& s : c.before) doc->options.value[+s.id] = s.value;
    adjustOptions(*doc);
    for (const Setting& s : c.after)
      EXPECT_EQ(valueOf(*doc, s.id), s.value) << c.name << ": " << kOptions[+s.id].name;
  }
}

TEST_F(OptionValuesTest, Word2000DeclaresOpAsAnInlineTag) {
  // The tag must be unknown at first, or finding it after the adjustment would prove nothing.
  EXPECT_EQ(lookupTag(*doc, "o:p"), nullptr);
  doc->options.value[+OptionId::Word2000] = 1;
  adjustOptions(*doc);
  const TagDef* op = lookupTag(*doc, "o:p");
  // This check is fatal because op is dereferenced next.
  ASSERT_NE(op, nullptr);
  EXPECT_TRUE(op->model & Inline);
  EXPECT_TRUE(doc->userTagKinds & DeclaredInline);
}

TEST_F(OptionValuesTest, SnapshotKeepsAdjustedValuesAndRestoreUndoesLaterChanges) {
  doc->options.value[+OptionId::Wrap] = 0;
  setOptionText(*doc, OptionId::AltText, "kept");
  takeOptionSnapshot(*doc);
  EXPECT_EQ(valueOf(*doc, OptionId::Wrap), 0x7FFFFFFFu) << "the snapshot is taken after adjusting";

  // What a parse or save might change.
  doc->options.value[+OptionId::InputEncoding] = 9;
  doc->options.value[+OptionId::InputXml] = 1;
  setOptionText(*doc, OptionId::AltText, "changed");
  setOptionText(*doc, OptionId::Language, "en");
  EXPECT_STREQ(doc->snapshot.text[+OptionId::AltText], "kept") << "the snapshot owns its own copy";

  restoreOptionSnapshot(*doc);
  // 3 is the default, latin1, in place of the 9 written after the snapshot.
  EXPECT_EQ(valueOf(*doc, OptionId::InputEncoding), 3u);
  EXPECT_EQ(valueOf(*doc, OptionId::InputXml), 0u);
  // Wrap returns to the adjusted value, not to the 0 set before the snapshot. IndentSpaces is 0
  // for the same reason: its default is 2, but indent is off.
  EXPECT_EQ(valueOf(*doc, OptionId::Wrap), 0x7FFFFFFFu);
  EXPECT_EQ(valueOf(*doc, OptionId::IndentSpaces), 0u);
  EXPECT_STREQ(doc->options.text[+OptionId::AltText], "kept");
  EXPECT_EQ(doc->options.text[+OptionId::Language], nullptr);
  EXPECT_EQ(takeMessages(), "");
}

TEST_F(OptionValuesTest, RestoreRedeclaresTheTagsOfAChangedTagList) {
  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewInlineTags, "foo, bar"));
  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewBlocklevelTags, "blk"));
  takeOptionSnapshot(*doc);
  // The address is kept, because declaring the unchanged block list again could give the lookup a
  // different definition.
  const TagDef* blockBefore = lookupTag(*doc, "blk");

  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewInlineTags, "baz"));
  EXPECT_EQ(lookupTag(*doc, "foo"), nullptr);
  ASSERT_NE(lookupTag(*doc, "baz"), nullptr);

  restoreOptionSnapshot(*doc);
  // Putting the text back is not enough: foo and bar were removed when the list became baz, so
  // they have to be declared again and baz taken away.
  EXPECT_STREQ(doc->options.text[+OptionId::NewInlineTags], "foo, bar");
  EXPECT_NE(lookupTag(*doc, "foo"), nullptr);
  EXPECT_NE(lookupTag(*doc, "bar"), nullptr);
  EXPECT_EQ(lookupTag(*doc, "baz"), nullptr);
  EXPECT_EQ(lookupTag(*doc, "blk"), blockBefore) << "an unchanged list keeps its tags";
  EXPECT_EQ(takeMessages(), "");
}

TEST_F(OptionValuesTest, RestoreOfAListThatWasNoneRemovesItsTagsQuietly) {
  takeOptionSnapshot(*doc);
  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewPreTags, "code2"));
  ASSERT_NE(lookupTag(*doc, "code2"), nullptr);
  // The snapshot holds none for this list, so code2 has to go without the restore being reported
  // or counted as an option error.
  restoreOptionSnapshot(*doc);
  EXPECT_EQ(doc->options.text[+OptionId::NewPreTags], nullptr);
  EXPECT_EQ(lookupTag(*doc, "code2"), nullptr);
  EXPECT_EQ(takeMessages(), "");
  EXPECT_EQ(doc->optionErrors, 0u);
}

TEST_F(OptionValuesTest, ReleaseOptionsFreesBothArrays) {
  ASSERT_TRUE(parseOptionValue(doc, OptionId::NewInlineTags, "foo"));
  setOptionText(*doc, OptionId::AltText, "a");
  takeOptionSnapshot(*doc);
  // The live text and the snapshot text now differ, so there are two separate copies to free.
  setOptionText(*doc, OptionId::AltText, "b");
  releaseOptions(*doc);
  for (std::uint32_t i = 0; i < kOptionCount; ++i) {
    EXPECT_EQ(doc->options.text[i], nullptr) << i;
    EXPECT_EQ(doc->snapshot.text[i], nullptr) << i;
  }
  EXPECT_EQ(lookupTag(*doc, "foo"), nullptr);
  // The fixture's leak check covers the rest.
}

}  // namespace
}  // namespace vexa::test
