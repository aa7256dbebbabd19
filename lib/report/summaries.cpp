/*
 * Turns what processing has recorded on a Document into summary text: its apparent version, the
 * warning and error totals, and advice paragraphs picked by problem bits. The totals and bit sets
 * are read as they stand at the call, so the functions belong after the work that reports
 * problems. Nearly all output goes through writeMessageText, which adds no prefix or line break,
 * counts nothing and stays silent when quiet is set. The document information instead uses
 * reportGeneral and so counts as Info messages. reportGeneralInfo tidies the accessibility bits,
 * then hands over to one advice writer per nonzero bit set.
 */
#include "report/summaries.h"

#include <cstdint>
#include <initializer_list>

#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "lexer/version.h"
#include "report/report.h"
#include "streams/encodings.h"
#include "vexa/vexa.h"

namespace vexa {

// Addresses the advisory paragraphs point to.
static constexpr const char* kUnicodeAddress = "http://www.unicode.org/";
static constexpr const char* kUtf8FaqAddress = "http://www.unicode.org/faq/utf_bom.html";
static constexpr const char* kUriEscapingAddress = "http://www.w3.org/International/O-URL-and-ident.html";
static constexpr const char* kAccessGuidelinesAddress = "http://www.w3.org/WAI/GL";
// Printed only when the accessibility check level is above 0, as an addition to the guidelines
// address.
static constexpr const char* kAccessChecksAddress = "http://www.w3.org/TR/WCAG10/full-checklist.html";
static constexpr const char* kAccessServiceAddress = "http://wave.webaim.org/";

/// The version the content looks like: a declared XHTML 1.1 or XHTML Basic
/// that the content still fits, else the version chosen for the output.
static VersionSet apparentVersion(const Document& doc) {
  // Without a lexer there is no version information, and the result is the empty set 0.
  const Lexer* lexer = doc.lexer;
  if (!lexer) return 0;
  const VersionSet declared = lexer->declaredVersion;
  // The declaration is compared for equality, so any other declared version falls through to
  // chosenVersion even if the content still fits it. A declared Xhtml11 whose bit has been dropped
  // from possibleVersions falls through as well.
  if ((declared == Xhtml11 || declared == XhtmlBasic) && (lexer->possibleVersions & declared)) return declared;
  return lexer->chosenVersion;
}

// These lines go through reportGeneral, so they are counted at Info and appear only when that
// level is shown.
void reportDocumentInfo(Document& doc) {
  if (doc.givenDoctype) reportGeneral(doc, ReportLevel::Info, "Doctype given is \"%s\"", doc.givenDoctype);
  // For XML input only the given doctype is reported; the HTML version and system identifier lines
  // are skipped.
  if (optionOn(doc, OptionId::InputXml)) return;
  const char* name = nameOfVersion(apparentVersion(doc));
  // A version set for which nameOfVersion returns null is printed as "HTML Proprietary"; the null
  // must not reach the %s.
  reportGeneral(doc, ReportLevel::Info, "Document content looks like %s", name ? name : "HTML Proprietary");
  if (docTypeLacksSystemId(doc)) reportGeneral(doc, ReportLevel::Info, "No system identifier in emitted doctype");
}

// Reads the totals without changing them, since writeMessageText counts nothing. The totals
// include messages that were counted but not shown, which is why a closing notice may be needed.
void reportErrorSummary(Document& doc) {
  if (doc.warnings == 0 && doc.errors == 0) {
    writeMessageText(doc, "No warnings or errors were found.\n\n");
    return;
  }
  // Singular and plural are chosen separately for the two counts: 1 and 2 give "1 warning, 2
  // errors were found!". No line break is written here; both branches below finish the line.
  writeMessageText(doc, "%u %s, %u %s were found!", doc.warnings, doc.warnings == 1 ? "warning" : "warnings",
                   doc.errors, doc.errors == 1 ? "error" : "errors");
  // An error count equal to the limit still counts as fully shown. With warnings on and a limit of
  // 6, 6 errors end in a blank line, while 7 add the notice. Turning warnings off brings the
  // notice whatever the error count.
  if (doc.errors <= optionValue(doc, OptionId::ShowErrors) && optionOn(doc, OptionId::ShowWarnings))
    writeMessageText(doc, "\n\n");
  else
    writeMessageText(doc, " Not all warnings/errors were shown.\n\n");
}

void reportNeedsFixing(Document& doc) {
  writeMessageText(doc, "This document has errors that must be fixed before\n");
  writeMessageText(doc, "using HTML Vexa to generate a vexaed up version.\n\n");
}

void printAccessBanner(Document& doc) {
  writeMessageText(doc, "\n");
  writeMessageText(doc, "Accessibility Checks: Version 0.1\n");
  writeMessageText(doc, "\n");
}

/// How the paragraphs name the configured character encoding.
static const char* encodingWord(const Document& doc) {
  // The raw option value is cast to the enum without a range check; the default case catches
  // everything but the four named encodings, so the result is never null and can go straight to
  // %s.
  switch (static_cast<CharEncoding>(optionValue(doc, OptionId::CharEncoding))) {
    case CharEncoding::Win1252: return "Windows-1252";
    case CharEncoding::Mac: return "MacRoman";
    case CharEncoding::Ibm858: return "ibm858";
    case CharEncoding::Latin0: return "latin0";
    default: return "specified";
  }
}

// Passes each string as an argument to "%s" instead of as the format, so a percent sign in a
// paragraph would print as itself. The strings carry their own line breaks, and the message buffer
// limit applies to each string separately.
static void writeLines(Document& doc, std::initializer_list<const char*> lines) {
  for (const char* line : lines) writeMessageText(doc, "%s", line);
}

static void writeUnicodeReference(Document& doc) {
  writeMessageText(doc, "%s and %s\n\n", kUnicodeAddress, kUtf8FaqAddress);
}

// Several bits may be set at once, and each matching paragraph is then written in the order of the
// tests below.
static void reportCharacterAdvice(Document& doc) {
  const std::uint32_t bits = doc.charProblems;
  const char* word = encodingWord(doc);
  if (bits & 0x1) {
    writeLines(doc, {"It is unlikely that vendor-specific, system-dependent encodings\n",
                     "work widely enough on the World Wide Web; you should avoid using the \n"});
    // The word completes the sentence begun above, which ends in "using the" and a line break.
    // With Win1252 configured the text continues "Windows-1252 character encoding, instead you are
    // recommended to".
    writeMessageText(doc, "%s", word);
    writeLines(doc, {" character encoding, instead you are recommended to\n", "use named entities, e.g. &trade;.\n\n"});
  }
  // Either bit, or both together, produces this paragraph once.
  if (bits & (0x2 | 0x40)) {
    writeLines(doc, {"Character codes 128 to 159 (U+0080 to U+009F) are not allowed in HTML;\n",
                     "even if they were, they would likely be unprintable control characters.\n",
                     "Vexa assumed you wanted to refer to a character with the same byte value in the \n"});
    writeMessageText(doc, "%s", word);
    writeLines(doc, {" encoding and replaced that reference with the Unicode equivalent.\n\n"});
  }
  // Independent of the UTF-16 test below: if bits 0x4 and 0x8 are both set, the shared Unicode
  // reference is printed after both paragraphs.
  if (bits & 0x4) {
    writeLines(doc, {"Character codes for UTF-8 must be in the range: U+0000 to U+10FFFF.\n",
                     "The definition of UTF-8 in Annex D of ISO/IEC 10646-1:2000 also\n",
                     "allows for the use of five- and six-byte sequences to encode\n",
                     "characters that are outside the range of the Unicode character set;\n",
                     "those five- and six-byte sequences are illegal for the use of\n",
                     "UTF-8 as a transformation of Unicode characters. ISO/IEC 10646\n",
                     "does not allow mapping of unpaired surrogates, nor U+FFFE and U+FFFF\n",
                     "(but it does allow other noncharacters). For more information please refer to\n"});
    writeUnicodeReference(doc);
  }
  if (bits & 0x8) {
    writeLines(doc, {"Character codes for UTF-16 must be in the range: U+0000 to U+10FFFF.\n",
                     "The definition of UTF-16 in Annex C of ISO/IEC 10646-1:2000 does not allow the\n",
                     "mapping of unpaired surrogates. For more information please refer to\n"});
    writeUnicodeReference(doc);
  }
  // URI escaping problems are kept in the same bit set as the character problems, so this
  // paragraph appears even when no character code was at fault.
  if (bits & 0x20) {
    writeLines(doc, {"URIs must be properly escaped, they must not contain unescaped\n",
                     "characters below U+0021 including the space character and not\n",
                     "above U+007E. Vexa escapes the URI for you as recommended by\n",
                     "HTML 4.01 section B.2.1 and XML 1.0 section 4.2.2. Some user agents\n",
                     "use another algorithm to escape such URIs and some server-sided\n",
                     "scripts depend on that. If you want to depend on that, you must\n",
                     "escape the URI by your own. For more information please refer to\n"});
    writeMessageText(doc, "%s\n\n", kUriEscapingAddress);
  }
  // An encoding mismatch has no paragraph of its own.
}

// There is only one form paragraph, so the caller tests formProblems for nonzero and no individual
// bits are looked at here.
static void reportFormAdvice(Document& doc) {
  writeLines(doc, {"You may need to move one or both of the <form> and </form>\n",
                   "tags. HTML elements should be properly nested and form elements\n",
                   "are no exception. For instance you should not place the <form>\n",
                   "in one table cell and the </form> in another. If the <form> is\n",
                   "placed before a table, the </form> cannot be placed inside the\n",
                   "table! Note that one form can't be nested inside another!\n\n"});
}

static void reportAccessAdvice(Document& doc) {
  // The caller has already cleared the frames bits unless 0x10 stood alone, so the set read here
  // may be smaller than what was recorded.
  const std::uint32_t bits = doc.accessProblems;
  const std::uint32_t level = optionValue(doc, OptionId::AccessibilityCheck);
  // With the checker running, its own messages take the place of these paragraphs.
  if (level == 0) {
    if (bits & 0x4)
      writeLines(doc, {"The table summary attribute should be used to describe\n",
                       "the table structure. It is very helpful for people using\n",
                       "non-visual browsers. The scope and headers attributes for\n",
                       "table cells are useful for specifying which headers apply\n",
                       "to each table cell, enabling non-visual browsers to provide\n",
                       "a meaningful context for each cell.\n\n"});
    if (bits & 0x1)
      writeLines(doc, {"The alt attribute should be used to give a short description\n",
                       "of an image; longer descriptions should be given with the\n",
                       "longdesc attribute which takes a URL linked to the description.\n",
                       "These measures are needed for people using non-graphical browsers.\n\n"});
    if (bits & 0x8)
      writeLines(doc, {"Use client-side image maps in preference to server-side image\n",
                       "maps as the latter are inaccessible to people using non-\n",
                       "graphical browsers. In addition, client-side maps are easier\n",
                       "to set up and provide immediate feedback to users.\n\n"});
    if (bits & 0x2)
      writeLines(doc, {"For hypertext links defined using a client-side image map, you\n",
                       "need to use the alt attribute to provide a textual description\n",
                       "of the link for people using non-graphical browsers.\n\n"});
    // The frames paragraph needs 0x10 without 0x20. reportGeneralInfo has already removed other
    // combinations; the test here keeps the rule even without that step.
    if ((bits & 0x10) && !(bits & 0x20))
      writeLines(doc, {"Pages designed using frames presents problems for\n",
                       "people who are either blind or using a browser that\n",
                       "doesn't support frames. A frames-based page should always\n",
                       "include an alternative layout inside a NOFRAMES element.\n\n"});
  }
  // The closing pointers are written at every check level, even when no paragraph above matched,
  // because the caller only comes here with some bit still set.
  writeMessageText(doc, "For further advice on how to make your pages accessible\n");
  writeMessageText(doc, "see %s", kAccessGuidelinesAddress);
  if (level > 0) writeMessageText(doc, " and %s", kAccessChecksAddress);
  writeMessageText(doc, ".\n");
  writeMessageText(doc, ". You may also want to try\n");
  writeMessageText(doc, "\"%s\" which is a free Web-based\n", kAccessServiceAddress);
  writeMessageText(doc, "service for checking URLs for accessibility.\n\n");
}

// The bits are tested in paragraph order, not numeric order: a value of 0x9 prints the <SPACER>
// paragraph (0x1) and then the <FONT> paragraph (0x8).
static void reportLayoutAdvice(Document& doc) {
  const std::uint32_t bits = doc.layoutProblems;
  if (bits & 0x2)
    writeLines(doc, {"The Cascading Style Sheets (CSS) Positioning mechanism\n",
                     "is recommended in preference to the proprietary <LAYER>\n",
                     "element due to limited vendor support for LAYER.\n\n"});
  if (bits & 0x1)
    writeLines(doc, {"You are recommended to use CSS for controlling white\n",
                     "space (e.g. for indentation, margins and line spacing).\n",
                     "The proprietary <SPACER> element has limited vendor support.\n\n"});
  if (bits & 0x8)
    writeLines(doc, {"You are recommended to use CSS to specify the font and\n",
                     "properties such as its size and color. This will reduce\n",
                     "the size of HTML files and make them easier to maintain\n",
                     "compared with using <FONT> elements.\n\n"});
  if (bits & 0x4)
    writeLines(doc, {"You are recommended to use CSS to control line wrapping.\n",
                     "Use \"white-space: nowrap\" to inhibit wrapping in place\n",
                     "of inserting <NOBR>...</NOBR> into the markup.\n\n"});
  // This sentence ends in a single line break, unlike the paragraphs above, which end in a blank
  // line.
  if (bits & 0x10) writeMessageText(doc, "You are recommended to use CSS to specify page and link colors\n");
}

// Accepts null and then does nothing. It changes the document: once 0x20 is set, both frames bits
// are cleared from accessProblems, so 0x34 becomes 0x4, while 0x10 on its own is kept.
void reportGeneralInfo(Document* doc) {
  if (!doc) return;
  Document& d = *doc;
  // The frames paragraph is for a frameset without noframes only.
  if ((d.accessProblems & (0x10 | 0x20)) && !((d.accessProblems & 0x10) && !(d.accessProblems & 0x20)))
    d.accessProblems &= ~static_cast<std::uint32_t>(0x10 | 0x20);
  // An encoding mismatch alone (0x10) makes this set nonzero, yet the call then prints nothing.
  if (d.charProblems) reportCharacterAdvice(d);
  if (d.formProblems) reportFormAdvice(d);
  // Tested after the clearing above: a document whose only accessibility bits were 0x10 and 0x20
  // now has 0 and gets no accessibility text at all, not even the closing pointers.
  if (d.accessProblems) reportAccessAdvice(d);
  if (d.layoutProblems) reportLayoutAdvice(d);
}

}  // namespace vexa
