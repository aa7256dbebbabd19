// Version detection: the DOCTYPE table lookups, narrowing, the guessed and
// effective versions, and reading the version a DOCTYPE declares.

#include "lexer/version.h"

#include <string>

#include "tree_fixture.h"

namespace vexa::test {
namespace {

constexpr const char* kW3 = "http://www.w3.org/TR/";

TEST(DoctypeTable, LookupsByVersion) {
  struct Case {
    // Each version is one bit, so a set of several is their sum: 0x3 means HTML 2.0 and HTML 3.2
    // together, and has no row of its own.
    VersionSet versions;
    const char* name;
    const char* publicId;
    const char* systemPath;  // after http://www.w3.org/TR/
  };
  const Case cases[] = {
      {0x1, "HTML 2.0", "-//IETF//DTD HTML 2.0//EN", nullptr},  // the first of three rows
      {0x2, "HTML 3.2", "-//W3C//DTD HTML 3.2//EN", nullptr},
      {0x4, "HTML 4.0 Strict", "-//W3C//DTD HTML 4.0//EN", "REC-html40/strict.dtd"},
      {0x8, "HTML 4.0 Transitional", "-//W3C//DTD HTML 4.0 Transitional//EN", "REC-html40/loose.dtd"},
      {0x10, "HTML 4.0 Frameset", "-//W3C//DTD HTML 4.0 Frameset//EN", "REC-html40/frameset.dtd"},
      {0x20, "HTML 4.01 Strict", "-//W3C//DTD HTML 4.01//EN", "html4/strict.dtd"},
      {0x40, "HTML 4.01 Transitional", "-//W3C//DTD HTML 4.01 Transitional//EN", "html4/loose.dtd"},
      {0x80, "HTML 4.01 Frameset", "-//W3C//DTD HTML 4.01 Frameset//EN", "html4/frameset.dtd"},
      {0x100, "XHTML 1.0 Strict", "-//W3C//DTD XHTML 1.0 Strict//EN", "xhtml1/DTD/xhtml1-strict.dtd"},
      {0x200, "XHTML 1.0 Transitional", "-//W3C//DTD XHTML 1.0 Transitional//EN",
       "xhtml1/DTD/xhtml1-transitional.dtd"},
      {0x400, "XHTML 1.0 Frameset", "-//W3C//DTD XHTML 1.0 Frameset//EN", "xhtml1/DTD/xhtml1-frameset.dtd"},
      {0x800, "XHTML 1.1", "-//W3C//DTD XHTML 1.1//EN", "xhtml11/DTD/xhtml11.dtd"},
      {0x1000, "XHTML Basic 1.0", "-//W3C//DTD XHTML Basic 1.0//EN", "xhtml-basic/xhtml-basic10.dtd"},
      {0x20000, "HTML5", nullptr, nullptr},
      {0x40000, "XHTML5", nullptr, nullptr},
      // Only exact matches: no row for several versions, the proprietary or XML bits, or none.
      {0x3, nullptr, nullptr, nullptr},
      {0xe000, nullptr, nullptr, nullptr},
      {0x10000, nullptr, nullptr, nullptr},
      {0x60000, nullptr, nullptr, nullptr},
      {0, nullptr, nullptr, nullptr},
  };
  // Turns null into a printable word, so that both sides compare as std::string, which must not be
  // built from a null pointer.
  auto text = [](const char* s) { return s ? std::string(s) : std::string("(none)"); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.versions);
    EXPECT_EQ(text(nameOfVersion(c.versions)), text(c.name));
    EXPECT_EQ(text(publicIdOfVersion(c.versions)), text(c.publicId));
    // A null path stands for a version without a system identifier, such as HTML 2.0, HTML 3.2 and
    // the two HTML5 rows, and for sets without any row.
    EXPECT_EQ(text(systemIdOfVersion(c.versions)), c.systemPath ? kW3 + std::string(c.systemPath) : "(none)");
  }
}

// Letter case is the one difference that is forgiven. An added space, a missing end or extra text
// at the end gives 0. Several identifiers may lead to one version: "DTD HTML" and "DTD HTML 2.0"
// both give 0x1.
TEST(DoctypeTable, VersionOfPublicIdIgnoresCaseOnly) {
  struct Case {
    const char* text;
    VersionSet versions;
  };
  const Case cases[] = {
      {"-//W3C//DTD HTML 4.01//EN", 0x20},
      {"-//w3c//dtd html 4.01//en", 0x20},
      {"-//IETF//DTD HTML//EN", 0x1},
      {"-//W3C//DTD HTML 2.0//EN", 0x1},
      {"-//W3C//DTD HTML 3.2 Final//EN", 0x2},
      {"-//W3C//DTD HTML 3.2 draft//EN", 0x2},
      {"-//W3C//DTD XHTML 1.0 Transitional//EN", 0x200},
      {"-//W3C//DTD XHTML Basic 1.0//EN", 0x1000},
      {"-//W3C//DTD HTML 4.01 //EN", 0},
      {" -//W3C//DTD HTML 4.01//EN", 0},
      {"-//W3C//DTD HTML 4.01//EN ", 0},
      {"-//W3C//DTD HTML 4.01", 0},
      {"-//W3C//DTD XHTML 1.0 Strict//EN//", 0},
      {"-//Acme//DTD Widgets 1.0//EN", 0},
      {"", 0},  // the HTML5 rows have no identifier and match nothing
  };
  for (const Case& c : cases) EXPECT_EQ(versionOfPublicId(c.text), c.versions) << c.text;
  // Null is no identifier and gives the empty set, as the empty string does.
  EXPECT_EQ(versionOfPublicId(nullptr), 0u);
}

using VersionTest = TreeTest;

TEST_F(VersionTest, NarrowingNeverRemovesTheProprietaryVersions) {
  // The new set is the old one masked with the argument plus the proprietary bits 0xe000: 0x60fff
  // with 0xe000 added is 0x6efff, so bit 0x1000 is out.
  narrowVersions(*doc, 0x60fff);  // b
  EXPECT_EQ(lexer->possibleVersions, 0x6efffu);
  // 0x6da with 0xe000 added is 0xe6da, and all of these bits are still in 0x6efff. The two HTML5
  // bits, 0x60000, go.
  narrowVersions(*doc, 0x6da);  // font
  EXPECT_EQ(lexer->possibleVersions, 0xe6dau);
  narrowVersions(*doc, 0);
  EXPECT_EQ(lexer->possibleVersions, 0xe000u);
  narrowVersions(*doc, 0x7ffff);
  EXPECT_EQ(lexer->possibleVersions, 0xe000u) << "narrowing never widens";
}

TEST_F(VersionTest, GuessedVersion) {
  struct Case {
    const char* name;
    // The proprietary bits 0xe000 are in the set in every case but are not a version to guess: the
    // last case leaves nothing else and gives 0.
    VersionSet possible;
    // Steers the guess without having to be the result. The set 0xe24a holds 0x2, 0x8, 0x40 and
    // 0x200 besides the proprietary bits: with 0x20 declared the guess is 0x40, with nothing
    // declared it is 0x2.
    VersionSet declared;
    bool xhtmlInput;
    // Like xhtmlInput, this confines the guess to the XHTML rows: 0x6ffff gives 0x100 with either
    // of them. outputHtml cancels both, and the same set gives 0x2 again.
    bool outputXml;
    bool outputHtml;
    // Strict and transitional mode both leave HTML 3.2 out, so 0x6ffff gives 0x20 instead of 0x2.
    std::uint32_t mode;
    // 0 when no row that may be used fits. In 0x2e002 just HTML 3.2 and HTML5 are left, and
    // neither counts once a declared 0x20 limits the choice to HTML 4.
    VersionSet guessed;
  };
  const Case cases[] = {
      {"everything possible: HTML 3.2 scores best", 0x6ffff, 0, false, false, false, DoctypeAuto, 0x2},
      {"p, b and br: HTML 3.2 before HTML 2.0", 0x6efff, 0, false, false, false, DoctypeAuto, 0x2},
      {"only HTML 2.0 left", 0xe001, 0, false, false, false, DoctypeAuto, 0x1},
      {"br lang: HTML5 only", 0x2e000, 0, false, false, false, DoctypeAuto, 0x20000},
      {"HTML 4.01 Strict before Frameset and Transitional", 0xe0e0, 0, false, false, false, DoctypeAuto, 0x20},
      {"Frameset before Transitional", 0xe0c0, 0, false, false, false, DoctypeAuto, 0x80},
      {"declared strict, font and a body: 4.01 Transitional", 0xe24a, 0x20, false, false, false, DoctypeAuto,
       0x40},
      {"declared strict without it: HTML 3.2 still wins", 0xe24a, 0, false, false, false, DoctypeAuto, 0x2},
      {"strict mode keeps to HTML 4", 0x6ffff, 0, false, false, false, DoctypeStrict, 0x20},
      {"transitional mode keeps to HTML 4", 0x6ffff, 0, false, false, false, DoctypeTransitional, 0x20},
      {"HTML 4 rows only: HTML5 is out", 0x2e002, 0x20, false, false, false, DoctypeAuto, 0},
      {"XML output: XHTML rows only", 0x6ffff, 0, false, true, false, DoctypeAuto, 0x100},
      {"XHTML input: XHTML rows only", 0x6ffff, 0, true, false, false, DoctypeAuto, 0x100},
      {"XHTML and HTML5 only: XHTML5", 0x2e002 | 0x40000, 0, false, true, false, DoctypeAuto, 0x40000},
      {"XHTML but only HTML 3.2 fits", 0xe002, 0, true, false, false, DoctypeAuto, 0},
      {"HTML output overrides XML output", 0x6ffff, 0, true, true, true, DoctypeAuto, 0x2},
      {"XHTML and HTML 4: XHTML 1.0 Frameset", 0xe492, 0x400, true, false, false, DoctypeAuto, 0x400},
      {"nothing but proprietary", 0xe000, 0, false, false, false, DoctypeAuto, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lexer and options are shared by the cases, so every input of the guess is set in each pass;
    // a value from the case before would carry over otherwise.
    lexer->possibleVersions = c.possible;
    lexer->declaredVersion = c.declared;
    lexer->xhtmlInput = c.xhtmlInput;
    doc->options.value[+OptionId::OutputXml] = c.outputXml;
    doc->options.value[+OptionId::OutputHtml] = c.outputHtml;
    doc->options.value[+OptionId::DoctypeMode] = c.mode;
    EXPECT_EQ(guessVersion(*doc), c.guessed);
  }
}

TEST_F(VersionTest, EffectiveVersionKeepsADeclaredXhtml11OrBasicThatStillFits) {
  struct Case {
    VersionSet possible;
    VersionSet declared;
    VersionSet effective;
  };
  const Case cases[] = {
      {0x6ffff, 0x800, 0x800},   // guessed alone it would be XHTML 1.0 Strict
      {0x6ffff, 0x1000, 0x1000},
      {0x6f7ff, 0x800, 0x100},   // no longer fits: the guess
      {0x6ffff, 0x200, 0x100},   // other declared versions do not count
      {0x6ffff, 0, 0x100},
  };
  // With XHTML input the plain guess from 0x6ffff is 0x100, so 0x800 and 0x1000 can come only from
  // the declared version. In the third case 0x6f7ff is 0x6ffff without 0x800, so the declared
  // version no longer fits.
  lexer->xhtmlInput = true;
  for (const Case& c : cases) {
    lexer->possibleVersions = c.possible;
    lexer->declaredVersion = c.declared;
    EXPECT_EQ(effectiveVersion(*doc), c.effective) << std::hex << c.possible << " declared " << c.declared;
  }
}

TEST_F(VersionTest, WithoutALexerNothingIsPossible) {
  // With the lexer gone there is no set to narrow or read. narrowVersions has to return without
  // storing anything, and both queries give the empty set.
  releaseLexer(*doc);
  narrowVersions(*doc, 0x1);
  EXPECT_EQ(guessVersion(*doc), 0u);
  EXPECT_EQ(effectiveVersion(*doc), 0u);
}

TEST_F(VersionTest, VersionFromDoctype) {
  struct Case {
    const char* name;
    const char* publicId;  // null: no PUBLIC attribute
    // False together with a non-null publicId gives a PUBLIC attribute whose value is null. The
    // text in publicId then says no more than that the attribute exists.
    bool withValue;
    VersionSet versions;
    const char* publicAfter;  // null: no value
    bool xhtml;               // output-xml, output-xhtml and xhtmlInput set
  };
  const Case cases[] = {
      {"known, rewritten in its standard form", "-//w3c//dtd html 4.01//en", true, 0x20,
       "-//W3C//DTD HTML 4.01//EN", false},
      {"alternative identifier, rewritten", "-//IETF//DTD HTML//EN", true, 0x1, "-//IETF//DTD HTML 2.0//EN", false},
      {"already standard", "-//W3C//DTD HTML 3.2 Final//EN", true, 0x2, "-//W3C//DTD HTML 3.2//EN", false},
      {"XHTML switches the output", "-//W3C//DTD XHTML 1.0 Transitional//EN", true, 0x200,
       "-//W3C//DTD XHTML 1.0 Transitional//EN", true},
      {"XHTML 1.1", "-//W3C//DTD XHTML 1.1//en", true, 0x800, "-//W3C//DTD XHTML 1.1//EN", true},
      {"unknown keeps its text", "-//Acme//DTD Widgets 1.0//EN", true, 0, "-//Acme//DTD Widgets 1.0//EN", false},
      {"no PUBLIC", nullptr, false, 0, nullptr, false},
      {"PUBLIC without value", "PUBLIC", false, 0, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An XHTML identifier makes versionFromDoctype set this flag and the two options. They are
    // cleared here because the unknown identifier comes after two XHTML cases and expects them
    // off.
    lexer->xhtmlInput = false;
    doc->options.value[+OptionId::OutputXml] = 0;
    doc->options.value[+OptionId::OutputXhtml] = 0;
    Node* doctype = allocNode(*doc->allocator, lexer);
    doctype->kind = NodeKind::DoctypeNode;
    // The doctypes of earlier cases stay below the root. They do not disturb later cases, because
    // the node to read is passed to the function directly.
    appendChild(&doc->root, doctype);
    appendNewAttr(*doc, doctype, "SYSTEM", "http://example.com/x.dtd");
    if (c.publicId) appendNewAttr(*doc, doctype, "PUBLIC", c.withValue ? c.publicId : nullptr);

    EXPECT_EQ(versionFromDoctype(doctype, *doc), c.versions);
    const NodeAttr* pub = attrByName(doctype, "PUBLIC");
    EXPECT_EQ(pub != nullptr, c.publicId != nullptr) << "the attribute is never added or removed";
    if (pub) {
      // orNull gives a null value a text form, so that two nulls compare as equal and no
      // std::string is built from a null pointer.
      EXPECT_EQ(std::string(orNull(pub->value)), std::string(orNull(c.publicAfter)));
    }
    // The system identifier keeps its text even in the cases where the public one is rewritten.
    EXPECT_STREQ(attrByName(doctype, "SYSTEM")->value, "http://example.com/x.dtd");
    EXPECT_EQ(optionOn(*doc, OptionId::OutputXml), c.xhtml);
    EXPECT_EQ(optionOn(*doc, OptionId::OutputXhtml), c.xhtml);
    EXPECT_EQ(lexer->xhtmlInput, c.xhtml);
    EXPECT_EQ(lexer->declaredVersion, 0u) << "storing the result is the caller's";
  }
  // Without a DOCTYPE node nothing is declared, which gives the same 0 as an unknown identifier.
  EXPECT_EQ(versionFromDoctype(nullptr, *doc), 0u);
}

}  // namespace
}  // namespace vexa::test
