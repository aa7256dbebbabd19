/*
 * Defines the constant table that gives every option its category, stored type, default, value
 * syntax and pick list, and proves at compile time that the table is consistent. An option's id is
 * also its row index, so lookup by id is plain indexing and rows must stay in enum order. Defaults
 * of rows with word values are indexes into shared pick lists, which ties the order of the words
 * to the numbers in the rows. The consteval checks and static asserts stop the build when an edit
 * breaks these links. The lookups declared at the end hand out pointers into this one table, and
 * the accessors accept the null that a failed lookup gives.
 */
#pragma once
// The option table: one constant row per option, in OptionId order, with the
// pick lists the rows share and the lookups used by the configuration reader,
// the command line and the listings.

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "lexer/strings.h"
#include "vexa/option_id.h"

namespace vexa {

/// The listings print these as "markup", "diagnostics", "print", "encoding", "misc".
enum class OptionCategory : std::uint32_t {
  // The numbers are indexes into kCategoryWords, so Print = 2 is listed through the word at index
  // 2. Reordering or inserting a value needs the same change in that array.
  Markup = 0,
  Diagnostics = 1,
  Print = 2,
  Encoding = 3,
  Misc = 4,
};

// The kind of value an option holds, separate from how its text is parsed. The newline option, for
// example, is written as a word but held as an Integer: "CRLF" is 1. Since 0 is a real type here,
// optionType reports a null row as -1.
enum class OptionType : std::uint32_t {
  // The default column cannot hold text, so a String row must have default 0, meaning no string;
  // defaultsNameWords rejects anything else.
  String = 0,
  Integer = 1,
  Boolean = 2,
};

/// Which value parser reads an option's text. NoSyntax marks the internal
/// options, which only the program itself sets.
enum class ValueSyntax : std::uint32_t {
  // optionIsInternal tests for this value alone. A row may have it and still carry a pick list, as
  // doctype-mode does. Giving it to a third row fails onlyTwoInternal.
  NoSyntax = 0,
  // Most of these rows have no pick list, but accessibility-check has one whose words start with
  // the number they stand for.
  IntegerSyntax = 1,
  BooleanSyntax = 2,
  // These rows are typed Integer, not Boolean, because a third value, 2 for "auto", must fit. The
  // options output-bom, merge-divs and merge-spans start at that value.
  AutoBoolSyntax = 3,
  EncodingSyntax = 4,
  NewlineSyntax = 5,
  // Used by the doctype row alone, which is a String although it has a pick list.
  DoctypeSyntax = 6,
  RepeatSyntax = 7,
  StringSyntax = 8,
  WordSyntax = 9,
  CssPrefixSyntax = 10,
  // The rows with this syntax are the same four options for which tagListKind gives a non-zero
  // kind. A further tag-list option needs both a row here and a case there.
  TagListSyntax = 11,
  SortSyntax = 12,
};

/// One row of the option table. `pickList` is a null-terminated list of words
/// (the word at index n names value n), or null.
struct OptionDef {
  // Must equal the row's index in kOptions; rowIdsMatch enforces it.
  OptionId id;
  OptionCategory category;
  // Looked up without regard to ASCII case, so a name that differs from another only in case is
  // rejected by namesUnique.
  const char* name;
  OptionType type;
  // A plain number, 0 or 1 for a Boolean, or an index into the pick list. For wrap, 68 is the
  // number itself; for input-encoding, 3 is the position of "latin1" in kEncodingPicks.
  std::uint32_t defaultValue;
  ValueSyntax syntax;
  // Many rows share one list, so editing a list changes all of them. No length is stored, so
  // readers must stop at the null. nextPickWord serves positions up to 15, which means a list can
  // hold at most 15 words and still be walked completely; the longest one here has 14.
  const char* const* pickList;
};

// Pick lists, value 0 first, each ended by null.
// clang-format off
inline constexpr const char* kBooleanPicks[] = { "no", "yes", nullptr };
// The first two words match kBooleanPicks, so 0 and 1 mean the same in both lists and "auto" adds
// 2.
inline constexpr const char* kAutoBoolPicks[] = { "no", "yes", "auto", nullptr };
// The order fixes the numbers used by the three encoding rows: "raw" is 0, "ascii" is 1, "latin1"
// is 3 and "shiftjis" is 13. Moving a word would silently give a default another meaning, since
// the checks on those defaults compare numbers, not words. Adding a word also means changing the
// size assert below.
inline constexpr const char* kEncodingPicks[] = {
  "raw", "ascii", "latin0", "latin1", "utf8", "iso2022", "mac", "win1252", "ibm858",
  "utf16le", "utf16be", "utf16", "big5", "shiftjis", nullptr,
};
// The newline default 1 selects "CRLF" from this list.
inline constexpr const char* kNewlinePicks[] = { "LF", "CRLF", "CR", nullptr };
// Shared by doctype-mode and doctype. For doctype-mode the default 1 is an index and means "auto";
// doctype is a String row, so its default 0 means no string rather than "omit".
inline constexpr const char* kDoctypePicks[] = { "omit", "auto", "strict", "transitional", "user", nullptr };
// The repeated-attributes default 1 selects "keep-last".
inline constexpr const char* kRepeatPicks[] = { "keep-first", "keep-last", nullptr };
// Each text begins with its own index, so the number a user writes and the position in the list
// must stay equal.
inline constexpr const char* kAccessPicks[] = {
  "0 (Vexa Classic)", "1 (Priority 1 Checks)", "2 (Priority 2 Checks)", "3 (Priority 3 Checks)", nullptr,
};
inline constexpr const char* kSortPicks[] = { "none", "alpha", nullptr };

/// The category words, indexed by OptionCategory.
inline constexpr const char* kCategoryWords[] = { "markup", "diagnostics", "print", "encoding", "misc" };
// clang-format on
static_assert(std::size(kEncodingPicks) == 15, "14 encodings and the end mark");
// This array has no null at its end, unlike the pick lists, so categoryWord bounds its index by
// the array size. The assert checks the count only; the order has to be kept by hand.
static_assert(std::size(kCategoryWords) == 5, "one word per category");

namespace option_rows {
using C = OptionCategory;
using T = OptionType;
using S = ValueSyntax;
using I = OptionId;

// clang-format off
inline constexpr OptionDef kOptions[] = {
//  id                              category         name                            type         default  syntax               pick list
  { I::Unknown,                     C::Misc,         "unknown!",                     T::Integer,  0,       S::NoSyntax,         nullptr },
  { I::IndentSpaces,                C::Print,        "indent-spaces",                T::Integer,  2,       S::IntegerSyntax,    nullptr },
  { I::Wrap,                        C::Print,        "wrap",                         T::Integer,  68,      S::IntegerSyntax,    nullptr },
  { I::TabSize,                     C::Print,        "tab-size",                     T::Integer,  8,       S::IntegerSyntax,    nullptr },
  { I::CharEncoding,                C::Encoding,     "char-encoding",                T::Integer,  1,       S::EncodingSyntax,   kEncodingPicks },
  { I::InputEncoding,               C::Encoding,     "input-encoding",               T::Integer,  3,       S::EncodingSyntax,   kEncodingPicks },
  { I::OutputEncoding,              C::Encoding,     "output-encoding",              T::Integer,  1,       S::EncodingSyntax,   kEncodingPicks },
  { I::Newline,                     C::Encoding,     "newline",                      T::Integer,  1,       S::NewlineSyntax,    kNewlinePicks },
  { I::DoctypeMode,                 C::Markup,       "doctype-mode",                 T::Integer,  1,       S::NoSyntax,         kDoctypePicks },
  { I::Doctype,                     C::Markup,       "doctype",                      T::String,   0,       S::DoctypeSyntax,    kDoctypePicks },
  { I::RepeatedAttributes,          C::Markup,       "repeated-attributes",          T::Integer,  1,       S::RepeatSyntax,     kRepeatPicks },
  { I::AltText,                     C::Markup,       "alt-text",                     T::String,   0,       S::StringSyntax,     nullptr },
  { I::SlideStyle,                  C::Misc,         "slide-style",                  T::String,   0,       S::WordSyntax,       nullptr },
  { I::ErrorFile,                   C::Misc,         "error-file",                   T::String,   0,       S::StringSyntax,     nullptr },
  { I::OutputFile,                  C::Misc,         "output-file",                  T::String,   0,       S::StringSyntax,     nullptr },
  { I::WriteBack,                   C::Misc,         "write-back",                   T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::Markup,                      C::Print,        "markup",                       T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::ShowWarnings,                C::Diagnostics,  "show-warnings",                T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::Quiet,                       C::Misc,         "quiet",                        T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::Indent,                      C::Print,        "indent",                       T::Integer,  0,       S::AutoBoolSyntax,   kAutoBoolPicks },
  { I::HideEndtags,                 C::Markup,       "hide-endtags",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::InputXml,                    C::Markup,       "input-xml",                    T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::OutputXml,                   C::Markup,       "output-xml",                   T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::OutputXhtml,                 C::Markup,       "output-xhtml",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::OutputHtml,                  C::Markup,       "output-html",                  T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::AddXmlDecl,                  C::Markup,       "add-xml-decl",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::UppercaseTags,               C::Markup,       "uppercase-tags",               T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::UppercaseAttributes,         C::Markup,       "uppercase-attributes",         T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::Bare,                        C::Markup,       "bare",                         T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::Clean,                       C::Markup,       "clean",                        T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::LogicalEmphasis,             C::Markup,       "logical-emphasis",             T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::DropProprietaryAttributes,   C::Markup,       "drop-proprietary-attributes",  T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::DropFontTags,                C::Markup,       "drop-font-tags",               T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::DropEmptyParas,              C::Markup,       "drop-empty-paras",             T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::FixBadComments,              C::Markup,       "fix-bad-comments",             T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::BreakBeforeBr,               C::Print,        "break-before-br",              T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::Split,                       C::Print,        "split",                        T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::NumericEntities,             C::Markup,       "numeric-entities",             T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::QuoteMarks,                  C::Markup,       "quote-marks",                  T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::QuoteNbsp,                   C::Markup,       "quote-nbsp",                   T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::QuoteAmpersand,              C::Markup,       "quote-ampersand",              T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::WrapAttributes,              C::Print,        "wrap-attributes",              T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::WrapScriptLiterals,          C::Print,        "wrap-script-literals",         T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::WrapSections,                C::Print,        "wrap-sections",                T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::WrapAsp,                     C::Print,        "wrap-asp",                     T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::WrapJste,                    C::Print,        "wrap-jste",                    T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::WrapPhp,                     C::Print,        "wrap-php",                     T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::FixBackslash,                C::Markup,       "fix-backslash",                T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::IndentAttributes,            C::Print,        "indent-attributes",            T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::AssumeXmlProcins,            C::Markup,       "assume-xml-procins",           T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::AddXmlSpace,                 C::Markup,       "add-xml-space",                T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::EncloseText,                 C::Markup,       "enclose-text",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::EncloseBlockText,            C::Markup,       "enclose-block-text",           T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::KeepTime,                    C::Misc,         "keep-time",                    T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::Word2000,                    C::Markup,       "word-2000",                    T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::VexaMark,                    C::Misc,         "vexa-mark",                    T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::GnuEmacs,                    C::Misc,         "gnu-emacs",                    T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::GnuEmacsFile,                C::Misc,         "gnu-emacs-file",               T::String,   0,       S::StringSyntax,     nullptr },
  { I::LiteralAttributes,           C::Markup,       "literal-attributes",           T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::ShowBodyOnly,                C::Markup,       "show-body-only",               T::Integer,  0,       S::AutoBoolSyntax,   kAutoBoolPicks },
  { I::FixUri,                      C::Markup,       "fix-uri",                      T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::LowerLiterals,               C::Markup,       "lower-literals",               T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::HideComments,                C::Markup,       "hide-comments",                T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::IndentCdata,                 C::Markup,       "indent-cdata",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::ForceOutput,                 C::Misc,         "force-output",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::ShowErrors,                  C::Diagnostics,  "show-errors",                  T::Integer,  6,       S::IntegerSyntax,    nullptr },
  { I::AsciiChars,                  C::Encoding,     "ascii-chars",                  T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::JoinClasses,                 C::Markup,       "join-classes",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::JoinStyles,                  C::Markup,       "join-styles",                  T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::EscapeCdata,                 C::Markup,       "escape-cdata",                 T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::Language,                    C::Encoding,     "language",                     T::String,   0,       S::WordSyntax,       nullptr },
  { I::Ncr,                         C::Markup,       "ncr",                          T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::OutputBom,                   C::Encoding,     "output-bom",                   T::Integer,  2,       S::AutoBoolSyntax,   kAutoBoolPicks },
  { I::ReplaceColor,                C::Markup,       "replace-color",                T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::CssPrefix,                   C::Markup,       "css-prefix",                   T::String,   0,       S::CssPrefixSyntax,  nullptr },
  { I::NewInlineTags,               C::Markup,       "new-inline-tags",              T::String,   0,       S::TagListSyntax,    nullptr },
  { I::NewBlocklevelTags,           C::Markup,       "new-blocklevel-tags",          T::String,   0,       S::TagListSyntax,    nullptr },
  { I::NewEmptyTags,                C::Markup,       "new-empty-tags",               T::String,   0,       S::TagListSyntax,    nullptr },
  { I::NewPreTags,                  C::Markup,       "new-pre-tags",                 T::String,   0,       S::TagListSyntax,    nullptr },
  { I::AccessibilityCheck,          C::Diagnostics,  "accessibility-check",          T::Integer,  0,       S::IntegerSyntax,    kAccessPicks },
  { I::VerticalSpace,               C::Print,        "vertical-space",               T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::PunctuationWrap,             C::Print,        "punctuation-wrap",             T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::MergeDivs,                   C::Markup,       "merge-divs",                   T::Integer,  2,       S::AutoBoolSyntax,   kAutoBoolPicks },
  { I::DecorateInferredUl,          C::Markup,       "decorate-inferred-ul",         T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::PreserveEntities,            C::Markup,       "preserve-entities",            T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
  { I::SortAttributes,              C::Print,        "sort-attributes",              T::Integer,  0,       S::SortSyntax,       kSortPicks },
  { I::MergeSpans,                  C::Markup,       "merge-spans",                  T::Integer,  2,       S::AutoBoolSyntax,   kAutoBoolPicks },
  { I::AnchorAsName,                C::Markup,       "anchor-as-name",               T::Boolean,  1,       S::BooleanSyntax,    kBooleanPicks },
  { I::NoEqualWrap,                 C::Markup,       "no-equal-wrap",                T::Boolean,  0,       S::BooleanSyntax,    kBooleanPicks },
};
// clang-format on

}  // namespace option_rows

/// The option table in id order.
using option_rows::kOptions;

namespace option_rows {

// Compares two names at compile time with ASCII letters folded to lower case, walking both strings
// in step.
constexpr bool sameName(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const char ca = asciiLower(*a), cb = asciiLower(*b);
    // The difference test comes before the end test, so neither string is read past its end. For
    // "wrap" and "wrap-asp" the fifth step compares the terminator with '-', finds a difference
    // and stops.
    if (ca != cb) return false;
    // Both characters are equal at this point, so one terminator means that both strings have
    // ended.
    if (ca == 0) return true;
  }
}

// optionById and the asserts below index the table by id without comparing the id found there. A
// row swapped or inserted out of order would make them return another option's data, so it must
// fail here.
consteval bool rowIdsMatch() {
  for (std::uint32_t i = 0; i < std::size(kOptions); ++i)
    if (+kOptions[i].id != i) return false;
  return true;
}

// Names are looked up without regard to case, so they must differ even folded.
consteval bool namesUnique() {
  // Tests each pair once by starting j after i. If two names were equal when folded, optionByName
  // would return the earlier row and the later one could not be reached by name.
  for (std::size_t i = 0; i < std::size(kOptions); ++i)
    for (std::size_t j = i + 1; j < std::size(kOptions); ++j)
      if (sameName(kOptions[i].name, kOptions[j].name)) return false;
  return true;
}

// The syntaxes whose rows always carry a pick list.
constexpr bool syntaxHasPicks(ValueSyntax syntax) {
  // IntegerSyntax is left out because rows such as wrap have no list, DoctypeSyntax because its
  // row is a String, and NoSyntax because unknown! has no list. A syntax added here obliges all
  // its rows to carry a list, since defaultsNameWords then reads it.
  return syntax == ValueSyntax::BooleanSyntax || syntax == ValueSyntax::AutoBoolSyntax ||
         syntax == ValueSyntax::EncodingSyntax || syntax == ValueSyntax::NewlineSyntax ||
         syntax == ValueSyntax::RepeatSyntax || syntax == ValueSyntax::SortSyntax;
}

// Every default of such a row names a word of its list; String rows start as none.
consteval bool defaultsNameWords() {
  for (const OptionDef& row : kOptions) {
    // This test stands before the syntax filter so that it also covers String rows whose syntax
    // has no picks, such as alt-text.
    if (row.type == OptionType::String && row.defaultValue != 0) return false;
    // Must come before the loop: rows such as tab-size have a null pickList, and reading through
    // it would not be a constant expression.
    if (!syntaxHasPicks(row.syntax)) continue;
    // Walks up from 0 instead of reading only the default's entry, so a default that is too large
    // meets the null before the end of the array is passed. For output-bom, default 2 reads "no",
    // "yes" and "auto" and passes; 3 or 4 would stop at the null in index 3 and return false.
    for (std::uint32_t i = 0; i <= row.defaultValue; ++i)
      if (row.pickList[i] == nullptr) return false;
  }
  return true;
}

// Only unknown! and doctype-mode lack a value parser.
consteval bool onlyTwoInternal() {
  // The count and the two positions are both needed: the count alone would accept a different pair
  // of rows, and the positions alone would accept a third internal row. Index 8 is doctype-mode,
  // so inserting a row before it means changing this index.
  std::uint32_t n = 0;
  for (const OptionDef& row : kOptions)
    if (row.syntax == ValueSyntax::NoSyntax) ++n;
  return n == 2 && kOptions[0].syntax == ValueSyntax::NoSyntax && kOptions[8].syntax == ValueSyntax::NoSyntax;
}

}  // namespace option_rows

// rowIdsMatch looks only at rows that exist, so a table that lacked its last rows would pass it.
// This count catches that case and keeps the bound in optionById within the array.
static_assert(std::size(kOptions) == kOptionCount, "89 rows, ids 0 to 88");
static_assert(option_rows::rowIdsMatch(), "row n holds OptionId n");
static_assert(option_rows::namesUnique(), "option names differ without regard to case");
static_assert(option_rows::defaultsNameWords(), "defaults lie inside their pick lists");
static_assert(option_rows::onlyTwoInternal(), "unknown! and doctype-mode are the internal rows");
// Neither row has a pick list, so the general checks accept any number as their default. Changing
// one of these defaults on purpose means changing this assert too.
static_assert(kOptions[+OptionId::Wrap].defaultValue == 68 && kOptions[+OptionId::ShowErrors].defaultValue == 6,
              "spot rows: wrap 68, show-errors 6");
// Other indexes inside the lists would also pass defaultsNameWords; these asserts fix which word
// is meant, 1 for "CRLF" and 2 for "auto".
static_assert(kOptions[+OptionId::Newline].defaultValue == 1 && kOptions[+OptionId::OutputBom].defaultValue == 2,
              "spot rows: newline CRLF, output-bom auto");
// Both rows share kEncodingPicks, so exchanging their defaults would still be in range. Here 3 is
// "latin1" and 1 is "ascii".
static_assert(kOptions[+OptionId::InputEncoding].defaultValue == 3 &&
                  kOptions[+OptionId::OutputEncoding].defaultValue == 1,
              "spot rows: input latin1, output ascii");
// The doctype row is the only String row with a pick list, so its type and syntax are fixed here.
static_assert(kOptions[+OptionId::Doctype].type == OptionType::String &&
                  kOptions[+OptionId::Doctype].syntax == ValueSyntax::DoctypeSyntax,
              "spot row: doctype");
// Pick lists are checked by reading their words: comparing addresses is not a
// constant expression in every build (sanitised builds refuse it). The unit
// tests compare every row, pick list and default with reference rows.
static_assert(kOptions[+OptionId::AccessibilityCheck].category == OptionCategory::Diagnostics &&
                  kOptions[+OptionId::AccessibilityCheck].pickList[3][0] == '3',
              "spot row: accessibility-check");
// The second letter of word 1 tells "CRLF" from "LF". For indent, the entry at index 2 exists as a
// word only with the three-word list; with kBooleanPicks it would be null and reading its first
// letter would fail the build.
static_assert(kOptions[+OptionId::Newline].pickList[1][1] == 'R' && kOptions[+OptionId::Indent].pickList[2][0] == 'a',
              "spot rows: newline and indent pick lists");
// Reads the table's final row by its id, so a shift of rows near the end shows up here as well.
static_assert(kOptions[+OptionId::NoEqualWrap].type == OptionType::Boolean &&
                  kOptions[+OptionId::NoEqualWrap].category == OptionCategory::Markup,
              "spot row: the last option");

/// The declared-tag kind a tag-list option declares: new-empty-tags 1,
/// new-inline-tags 2, new-blocklevel-tags 4, new-pre-tags 8; 0 for any other option.
constexpr std::uint32_t tagListKind(OptionId id) {
  // The kinds are separate bits and do not follow the order of the ids: the rows run inline,
  // blocklevel, empty, pre, while the values run 2, 4, 1, 8. They therefore cannot be computed
  // from the id.
  switch (id) {
    case OptionId::NewEmptyTags: return 1;
    case OptionId::NewInlineTags: return 2;
    case OptionId::NewBlocklevelTags: return 4;
    case OptionId::NewPreTags: return 8;
    // Zero is not a kind, so callers can also use the result to test whether an option is a tag
    // list.
    default: return 0;
  }
}

// Row lookups; none of them needs a document.

/// The row with that id, or null above 88.
const OptionDef* optionById(OptionId id);
/// The first row whose name equals `name` without regard to ASCII case
/// (internal rows included), or null. A null name finds nothing.
const OptionDef* optionByName(const char* name);

/// Iteration for listings: firstOptionPosition gives 1; nextOption gives the
/// row at the position and advances it, to 0 after id 88. Id 0 is never visited.
std::uint32_t firstOptionPosition();
// The row for id 88 is returned in the same call that sets the position to 0, so a loop must use
// the row before it tests the position for the end. A walk from position 1 yields 88 rows,
// internal doctype-mode included; a call with 0 or a position above 88 returns null and leaves 0.
const OptionDef* nextOption(std::uint32_t& position);

// Row accessors; each tolerates a null row.
OptionId optionId(const OptionDef* row);            ///< 89 for null.
// The text belongs to the table and stays valid for the whole run of the program.
const char* optionName(const OptionDef* row);       ///< null for null.
// The result is the OptionType number, so 0 means String and must not be read as failure.
int optionType(const OptionDef* row);               ///< -1 for null.
// The -1 can be passed straight to categoryWord, which answers null for it.
int optionCategory(const OptionDef* row);           ///< -1 for null.
// A null row counts as internal, so a caller that skips internal options skips a failed lookup
// with the same test.
bool optionIsInternal(const OptionDef* row);        ///< true for null or a row without a value parser.
// False for a null row. It tests the list itself and not the syntax, so it is also true for
// doctype, doctype-mode and accessibility-check, which syntaxHasPicks does not cover.
bool optionHasPickList(const OptionDef* row);

/// Pick-list iteration with positions from 1: the word at the position, the
/// position advanced (0 after the last word). A position of 0 or above 15, or
/// a row without a list, gives null and sets the position to 0.
const char* nextPickWord(const OptionDef* row, std::uint32_t& position);

/// The category word of a category value, or null outside 0..4.
const char* categoryWord(int category);

}  // namespace vexa
