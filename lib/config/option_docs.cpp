/*
 * Supplies the help texts and related options of the configuration options and describes one
 * option's type, accepted values and current setting for a document. optionDoc and optionSeeAlso
 * both go through docRow, which searches the constant table kOptionDocs up to its end row.
 * describeOption does not use that table: it takes the option's row from the option table, reads
 * the setting from the document and fills a structure of the caller. Compile-time checks keep the
 * table's order, its texts and its related-option lists consistent, so a bad edit stops the build
 * instead of showing up in a lookup.
 */
#include "config/option_docs.h"

#include <iterator>

#include "config/option_table.h"
#include "config/option_values.h"
#include "context/document.h"
#include "lexer/strings.h"

namespace vexa {

namespace {

using I = OptionId;

// Related-option lists, each ended by OptionId::Unknown.
// clang-format off
constexpr OptionId kSeeNone[]               = { I::Unknown };
// A link is stored only on the side that names it, and nothing adds the way back. This list names
// char-encoding and output-encoding, yet kSeeCharEncoding and kSeeOutputEncoding do not name
// add-xml-decl. To link two options both ways, edit both lists.
constexpr OptionId kSeeAddXmlDecl[]         = { I::CharEncoding, I::OutputEncoding, I::Unknown };
// This names only drop-font-tags, although the lists of merge-divs, merge-spans and ascii-chars
// all point to clean. A reader who starts at clean is not led to those three.
constexpr OptionId kSeeClean[]              = { I::DropFontTags, I::Unknown };
constexpr OptionId kSeeDropFontTags[]       = { I::Clean, I::Unknown };
// The options join-classes, join-styles and repeated-attributes form a closed group in which each
// list names the other two. They belong together because repeated-attributes decides only about
// repeated attributes that the two join options do not combine.
constexpr OptionId kSeeJoinClasses[]        = { I::JoinStyles, I::RepeatedAttributes, I::Unknown };
constexpr OptionId kSeeJoinStyles[]         = { I::JoinClasses, I::RepeatedAttributes, I::Unknown };
constexpr OptionId kSeeMergeDivs[]          = { I::Clean, I::MergeSpans, I::Unknown };
constexpr OptionId kSeeMergeSpans[]         = { I::Clean, I::MergeDivs, I::Unknown };
// The four lists for new tags each name the other three. With the end marker they take four
// entries, which makes them the longest lists here. A fifth option of this group would bring each
// to four ids, the most that seeAlsoListsEnd accepts.
constexpr OptionId kSeeNewBlocklevelTags[]  = { I::NewEmptyTags, I::NewInlineTags, I::NewPreTags, I::Unknown };
constexpr OptionId kSeeNewEmptyTags[]       = { I::NewBlocklevelTags, I::NewInlineTags, I::NewPreTags, I::Unknown };
constexpr OptionId kSeeNewInlineTags[]      = { I::NewBlocklevelTags, I::NewEmptyTags, I::NewPreTags, I::Unknown };
constexpr OptionId kSeeNewPreTags[]         = { I::NewBlocklevelTags, I::NewEmptyTags, I::NewInlineTags, I::Unknown };
// These links go one way: the rows of doctype and preserve-entities both use kSeeNone.
constexpr OptionId kSeeNumericEntities[]    = { I::Doctype, I::PreserveEntities, I::Unknown };
constexpr OptionId kSeeRepeatedAttributes[] = { I::JoinClasses, I::JoinStyles, I::Unknown };
// The pair refers to each other because indent-spaces takes effect only while indent is on.
constexpr OptionId kSeeIndent[]             = { I::IndentSpaces, I::Unknown };
constexpr OptionId kSeeIndentSpaces[]       = { I::Indent, I::Unknown };
constexpr OptionId kSeeWrapAttributes[]     = { I::WrapScriptLiterals, I::Unknown };
constexpr OptionId kSeeWrapScriptLiterals[] = { I::WrapAttributes, I::Unknown };
// The link to clean reflects a dependency, since ascii-chars acts only together with clean.
constexpr OptionId kSeeAsciiChars[]         = { I::Clean, I::Unknown };
// Setting char-encoding also sets the other two through setEncodingTriple, so this list names
// both. The input and output lists point back here but not at each other.
constexpr OptionId kSeeCharEncoding[]       = { I::InputEncoding, I::OutputEncoding, I::Unknown };
constexpr OptionId kSeeInputEncoding[]      = { I::CharEncoding, I::Unknown };
constexpr OptionId kSeeOutputEncoding[]     = { I::CharEncoding, I::Unknown };
// The two file options name each other, one for the messages and one for the document.
constexpr OptionId kSeeErrorFile[]          = { I::OutputFile, I::Unknown };
constexpr OptionId kSeeOutputFile[]         = { I::ErrorFile, I::Unknown };
// clang-format on

}  // namespace

// Documentation texts are HTML fragments that must also be well-formed XML:
// only the predefined XML entities, every element closed, and each text ends
// with exactly one space.
// clang-format off
constexpr OptionDocRow kOptionDocs[] = {
//  id                               text, see also
  { I::AddXmlDecl,                   "When the output is XML or XHTML, this option makes Vexa start the document with an XML declaration such as &lt;?xml version=\"1.0\"?&gt; if it has none. "
                                     "The declaration is added anyway when XML output uses an encoding other than raw, ascii, utf8 or one of the UTF-16 forms, since XML requires it then. ", kSeeAddXmlDecl },
  { I::AddXmlSpace,                  "When the output is XML, this option makes Vexa add <code>xml:space=\"preserve\"</code> to every element whose white space must be kept as it is, "
                                     "such as &lt;pre&gt;, &lt;style&gt; and &lt;script&gt;, unless it already has an xml:space attribute. ", kSeeNone },
  { I::AltText,                      "This option gives the text that Vexa puts into the alt attribute of &lt;img&gt; elements that have none. The missing attribute is still reported. "
                                     "The same text goes to every such image, so choose it with care: alt texts are what blind users hear instead of the image. ", kSeeNone },
  { I::AssumeXmlProcins,             "This option makes Vexa read a processing instruction up to <code>?&gt;</code> instead of ending it at the first &gt;. It is turned on by input-xml. ", kSeeNone },
  { I::Bare,                         "This option makes Vexa replace typographic characters such as smart quotes and em dashes by their plain ASCII forms, and non-breaking spaces by ordinary spaces. "
                                     "In documents saved by Word 2000 (see word-2000) it also joins consecutive paragraphs with line breaks and drops empty ones. ", kSeeNone },
  { I::CssPrefix,                    "This option gives the prefix of the class names that Vexa makes up for the style rules it creates; each name is the prefix followed by a number. "
                                     "Without it the prefix is <code>c</code>, giving c1, c2 and so on. The value must be a valid start of a CSS class name. ", kSeeNone },
  { I::Clean,                        "This option makes Vexa replace presentational markup by CSS: &lt;center&gt;, &lt;font&gt;, &lt;s&gt;, &lt;strike&gt; and &lt;u&gt; elements and attributes such as align and bgcolor "
                                     "become style properties, nested &lt;div&gt; and &lt;span&gt; elements are merged, and style attributes become class rules collected in a &lt;style&gt; element in the head. ", kSeeClean },
  { I::Doctype,                      "This option sets the DOCTYPE declaration of the output. <code>omit</code> writes none; <code>auto</code> (the default) chooses one that fits the content; "
                                     "<code>strict</code> uses the strict DTD of HTML 4.01 or XHTML 1.0; <code>transitional</code> (also spelled <code>loose</code>) the transitional one. "
                                     "A value in quotes is taken as the formal public identifier (FPI) to write. ", kSeeNone },
  { I::DropEmptyParas,               "This option specifies if Vexa should discard empty paragraphs. ", kSeeNone },
  { I::DropFontTags,                 "This option makes Vexa remove &lt;font&gt; elements, keeping their content, and replace a &lt;center&gt; element by its content followed by a line break, "
                                     "instead of turning them into style rules. The other presentational markup still becomes style properties as with clean, even when clean is off; "
                                     "only clean turns those into class rules. ", kSeeDropFontTags },
  { I::DropProprietaryAttributes,    "This option makes Vexa remove attributes that no markup version defines, such as those added by old browsers or editors. Such attributes are reported either way. ", kSeeNone },
  { I::EncloseBlockText,             "This option makes Vexa put the text and inline elements that stand at the start of a &lt;blockquote&gt;, &lt;form&gt; or &lt;noscript&gt; element into a &lt;p&gt; element. "
                                     "It also turns on enclose-text. ", kSeeNone },
  { I::EncloseText,                  "This option makes Vexa put text and inline elements that stand directly in the &lt;body&gt; into &lt;p&gt; elements, so that the body holds only block content. ", kSeeNone },
  { I::EscapeCdata,                  "This option makes Vexa turn &lt;![CDATA[...]]&gt; sections into ordinary text, so that their content is written with its markup characters escaped. ", kSeeNone },
  { I::FixBadComments,               "Two adjacent hyphens are not allowed inside a comment, and Vexa reports them. "
                                     "This option makes it replace both hyphens of such a pair by <code>=</code>; without it only the second one is replaced. ", kSeeNone },
  { I::FixUri,                       "This option makes Vexa escape characters that are not allowed in URIs, such as spaces and non-ASCII characters, as %XX sequences in attribute values that hold URIs. "
                                     "Without it such values are only reported. ", kSeeNone },
  { I::HideComments,                 "This option makes Vexa leave all comments out of the output. ", kSeeNone },
  { I::HideEndtags,                  "This option makes Vexa leave out the end tags that HTML lets you omit, and the start tags of &lt;html&gt;, &lt;head&gt; and &lt;body&gt; when they have no attributes. "
                                     "It is turned off for XML output. ", kSeeNone },
  { I::IndentCdata,                  "This option makes Vexa indent &lt;![CDATA[...]]&gt; sections like the content around them; without it they start at the left margin. ", kSeeNone },
  { I::InputXml,                     "This option tells Vexa that the input is well-formed XML, to be read with the XML parser instead of being repaired as HTML. "
                                     "It turns on output-xml and assume-xml-procins and turns off output-xhtml. ", kSeeNone },
  { I::JoinClasses,                  "This option makes Vexa combine the values of repeated class attributes of an element into one attribute, separated by spaces. "
                                     "Without it, repeated-attributes decides which value stays. ", kSeeJoinClasses },
  { I::JoinStyles,                   "This option makes Vexa append the value of a repeated style attribute to the first one, separated by a semicolon. "
                                     "Without it, repeated-attributes decides which value stays. ", kSeeJoinStyles },
  { I::LogicalEmphasis,              "This option makes Vexa replace &lt;i&gt; by &lt;em&gt; and &lt;b&gt; by &lt;strong&gt;. ", kSeeNone },
  { I::LowerLiterals,                "This option makes Vexa write in lower case the values of attributes that take one of a fixed set of words, "
                                     "so that <code>valign=\"TOP\"</code> becomes <code>valign=\"top\"</code>. Such values are lower-cased for XHTML input anyway. ", kSeeNone },
  { I::MergeDivs,                    "This option decides whether clean merges a &lt;div&gt; whose only child is another &lt;div&gt;. With <code>auto</code> the attributes of the inner one move to the outer one, "
                                     "but two that both have an id are left alone; with <code>yes</code> they are always merged and the inner one's attributes other than class and style are lost; "
                                     "<code>no</code> never merges. ", kSeeMergeDivs },
  { I::MergeSpans,                   "This option decides whether clean merges a &lt;span&gt; whose only child is another &lt;span&gt;. With <code>auto</code> the attributes of the inner one move to the outer one, "
                                     "but two that both have an id are left alone; with <code>yes</code> they are always merged and the inner one's attributes other than class and style are lost; "
                                     "<code>no</code> never merges. ", kSeeMergeSpans },
  { I::Ncr,                          "This option makes Vexa recognise numeric character references such as &amp;#65; and &amp;#x41;. Without it they stay as plain text. "
                                     "They are never recognised when the input encoding is big5 or shiftjis. ", kSeeNone },
  { I::NewBlocklevelTags,            "This option declares new block-level tags: a list of names separated by commas or spaces. "
                                     "Vexa then accepts these elements where block content may stand and treats them like &lt;div&gt;. "
                                     "A document that uses declared tags no longer fits any standard markup version. ", kSeeNewBlocklevelTags },
  { I::NewEmptyTags,                 "This option declares new empty tags: a list of names separated by commas or spaces. "
                                     "Vexa then accepts these elements without content and without end tag, like &lt;br /&gt;. "
                                     "Declare them as inline or block-level tags too to say where they may stand. ", kSeeNewEmptyTags },
  { I::NewInlineTags,                "This option declares new inline tags: a list of names separated by commas or spaces. "
                                     "Vexa then accepts these elements in text, like &lt;span&gt;. "
                                     "A document that uses declared tags no longer fits any standard markup version. ", kSeeNewInlineTags },
  { I::NewPreTags,                   "This option declares new tags whose content is preformatted like that of &lt;pre&gt;: a list of names separated by commas or spaces. "
                                     "Vexa keeps the white space inside these elements as it is. ", kSeeNewPreTags },
  { I::NumericEntities,              "This option makes Vexa write characters that need a reference as numeric character references, such as &amp;#160;, "
                                     "instead of named entities such as &amp;nbsp;. ", kSeeNumericEntities },
  { I::OutputHtml,                   "This option makes Vexa write the document as HTML, even when the input was XHTML; the XHTML DOCTYPE of such an input is replaced by an HTML one. ", kSeeNone },
  { I::OutputXhtml,                  "This option makes Vexa write the document as XHTML: element and attribute names in lower case, empty elements closed with /&gt;, "
                                     "an XHTML DOCTYPE and the XHTML namespace. It turns on output-xml. ", kSeeNone },
  { I::OutputXml,                    "This option makes Vexa write the document as well-formed XML: every end tag is written and every ampersand escaped. "
                                     "It adds an XML declaration when the output encoding needs one. ", kSeeNone },
  { I::QuoteAmpersand,               "This option makes Vexa write an ampersand of the text as &amp;amp;. ", kSeeNone },
  { I::QuoteMarks,                   "This option makes Vexa write double quotes as &amp;quot; and apostrophes as &amp;#39; in text and attribute values. ", kSeeNone },
  { I::QuoteNbsp,                    "This option makes Vexa write non-breaking spaces as entities (&amp;nbsp;, or &amp;#160; with numeric-entities) instead of as the character itself. "
                                     "With the raw output encoding the character itself is written. ", kSeeNone },
  { I::RepeatedAttributes,           "This option decides which value Vexa keeps when an element repeats an attribute that is not joined (see join-classes and join-styles): "
                                     "<code>keep-first</code> keeps the first value, <code>keep-last</code> the last. The values dropped are reported. ", kSeeRepeatedAttributes },
  { I::SortAttributes,               "This option makes Vexa sort the attributes of every element before writing the document. "
                                     "<code>alpha</code> sorts them by name; <code>none</code> keeps the order of the input. ", kSeeNone },
  { I::ReplaceColor,                 "This option makes Vexa replace hexadecimal colour values in attributes by colour names where a name exists, so that #FF0000 becomes red. ", kSeeNone },
  { I::ShowBodyOnly,                 "This option makes Vexa write only the content of the &lt;body&gt; element, without the &lt;html&gt;, &lt;head&gt; and &lt;body&gt; tags, which is useful for parts of pages. "
                                     "With <code>auto</code> this happens only when the input had no &lt;body&gt; tag of its own. ", kSeeNone },
  { I::UppercaseAttributes,          "This option makes Vexa write attribute names in upper case. It is turned off for XHTML output. ", kSeeNone },
  { I::UppercaseTags,                "This option makes Vexa write element names in upper case. It is turned off for XHTML output. ", kSeeNone },
  { I::Word2000,                     "This option makes Vexa strip the extra markup that Microsoft Word 2000 writes when it saves a document as HTML, "
                                     "such as conditional sections, Office elements and Word styles. It acts only on documents that Word produced, "
                                     "and it declares &lt;o:p&gt; as an inline tag. ", kSeeNone },
  { I::AccessibilityCheck,           "This option sets the level of accessibility checks. 0 runs only the checks Vexa always makes; "
                                     "1, 2 and 3 run the accessibility checkpoints of priority 1, up to priority 2 and up to priority 3. ", kSeeNone },
  { I::ShowErrors,                   "This option sets how many errors Vexa shows. Once that many errors have been reported, further messages are still counted but no longer shown. ", kSeeNone },
  { I::ShowWarnings,                 "This option decides whether Vexa shows warnings. Without it warnings are still counted but not shown; the other messages are not affected. ", kSeeNone },
  { I::BreakBeforeBr,                "This option makes Vexa start a new line before a &lt;br /&gt; element, except when it is the first child of its parent, "
                                     "directly follows another &lt;br /&gt; or stands in preformatted content. ", kSeeNone },
  { I::Indent,                       "This option makes Vexa indent the content of block-level elements. "
                                     "With <code>auto</code> it indents only where that cannot change the layout: for example, paragraphs, headings and list items that hold only text stay on one line. ", kSeeIndent },
  { I::IndentAttributes,             "This option makes Vexa start each attribute after the first on a new line, lined up under the first one. ", kSeeNone },
  { I::IndentSpaces,                 "This option sets the number of spaces Vexa indents by for each level. It takes effect only when indent is on. ", kSeeIndentSpaces },
  { I::LiteralAttributes,            "This option makes Vexa keep attribute values exactly as written, line breaks and runs of white space included, instead of normalising them. ", kSeeNone },
  { I::Markup,                       "This option decides whether Vexa writes the repaired document. Turn it off to get only the messages. ", kSeeNone },
  { I::PunctuationWrap,              "This option lets Vexa break lines after some punctuation characters and before some opening ones, as Chinese and Japanese text needs. "
                                     "It takes effect with UTF-8 and UTF-16 output. ", kSeeNone },
  { I::Split,                        "This option is accepted but currently has no effect. ", kSeeNone },
  { I::TabSize,                      "This option sets the distance between tab stops that Vexa uses when it replaces the tabs of the input by spaces. With 0 each tab becomes one space. ", kSeeNone },
  { I::VerticalSpace,                "This option makes Vexa add empty lines between elements to make the output easier to read. ", kSeeNone },
  { I::Wrap,                         "This option specifies the right margin Vexa uses for line wrapping. Vexa tries to wrap lines so that they do not exceed this length. Set wrap to zero if you want to disable line wrapping. ", kSeeNone },
  { I::WrapAsp,                      "This option lets Vexa wrap long lines inside ASP blocks (&lt;% ... %&gt;), which are wrapped only when wrap-jste is on too, "
                                     "and inside JSTE blocks (&lt;# ... #&gt;), whose wrapping depends on this option alone. ", kSeeNone },
  { I::WrapAttributes,               "This option lets Vexa break long attribute values at white space. Values of script attributes follow wrap-script-literals instead, "
                                     "and alt, content and value attributes are never broken. ", kSeeWrapAttributes },
  { I::WrapJste,                     "Together with wrap-asp, this option lets Vexa wrap long lines inside ASP blocks (&lt;% ... %&gt;): both must be on. "
                                     "Despite its name it does not decide whether JSTE blocks (&lt;# ... #&gt;) are wrapped; that follows wrap-asp alone. ", kSeeNone },
  { I::WrapPhp,                      "This option lets Vexa wrap long lines inside PHP blocks (&lt;? ... ?&gt;). ", kSeeNone },
  { I::WrapScriptLiterals,           "This option lets Vexa break lines inside the string literals of script attributes such as onclick; "
                                     "the broken line ends with a backslash so that the script still works. ", kSeeWrapScriptLiterals },
  { I::WrapSections,                 "This option lets Vexa wrap long lines inside &lt;![ ... ]&gt; sections. ", kSeeNone },
  { I::AsciiChars,                   "Together with clean, this option makes Vexa replace typographic characters such as smart quotes and dashes by their plain ASCII forms. ", kSeeAsciiChars },
  { I::CharEncoding,                 "This option sets the character encoding of both input and output. With ascii the input is read as latin1; "
                                     "with latin0, mac, win1252 and ibm858 the input is read in that encoding; in these five cases the output is ascii. "
                                     "Every other encoding is used for both. Characters that the output encoding cannot hold are written as references. ", kSeeCharEncoding },
  { I::InputEncoding,                "This option sets the character encoding Vexa reads the input in. A byte-order mark at the start of the input overrides it. ", kSeeInputEncoding },
  { I::Language,                     "This option holds a two-letter language code. It is kept for future use and does not change the processing. ", kSeeNone },
  { I::OutputBom,                    "This option decides whether Vexa writes a byte-order mark at the start of the output; only the UTF-8 and UTF-16 encodings have one. "
                                     "With <code>auto</code> it is written when the input began with one. ", kSeeNone },
  { I::OutputEncoding,               "This option sets the character encoding Vexa writes the output in. Characters that this encoding cannot hold are written as references. ", kSeeOutputEncoding },
  { I::Newline,                      "This option sets the line end Vexa writes: <code>LF</code>, <code>CRLF</code> or <code>CR</code>. All three are recognised in the input whatever this option says. ", kSeeNone },
  { I::ErrorFile,                    "This option names a file to which Vexa writes its messages instead of the standard error output. ", kSeeErrorFile },
  { I::FixBackslash,                 "This option makes Vexa replace backslashes in URIs by forward slashes. ", kSeeNone },
  { I::ForceOutput,                  "This option makes Vexa write the document even when it found errors in it. ", kSeeNone },
  { I::GnuEmacs,                     "This option makes Vexa begin each message with the file name, line and column in the form <code>file(line,column)</code>, which editors such as GNU Emacs can follow. ", kSeeNone },
  { I::GnuEmacsFile,                 "This option holds the file name that messages show when gnu-emacs is on. Vexa sets it to the name of the input file. ", kSeeNone },
  { I::KeepTime,                     "This option makes Vexa give a document it writes back over its input file (see write-back) the access and modification times of the original file. ", kSeeNone },
  { I::OutputFile,                   "This option names the file Vexa writes the document to instead of the standard output. It is ignored when write-back is on. ", kSeeOutputFile },
  { I::Quiet,                        "This option makes Vexa leave out the document and error summaries, the advice that follows the messages and the empty line at the end. ", kSeeNone },
  { I::SlideStyle,                   "This option is accepted but currently has no effect. ", kSeeNone },
  { I::VexaMark,                     "This option makes Vexa add a &lt;meta&gt; element naming itself as the generator to the head of the document, or update one it added before. ", kSeeNone },
  { I::WriteBack,                    "This option makes Vexa write the repaired document back over the input file, after keeping a backup copy of the original. ", kSeeNone },
  { I::DecorateInferredUl,           "This option makes Vexa give a &lt;ul&gt; element that it had to infer, for example around a stray &lt;li&gt;, style properties for its padding and margins, "
                                     "so that the list is not indented more than the original markup showed. ", kSeeNone },
  { I::PreserveEntities,             "This option makes Vexa keep entity references as they are written in the input instead of replacing them by characters; a missing semicolon is added. ", kSeeNone },
  { I::AnchorAsName,                 "This option decides whether anchors keep their name attribute. Without it, the name attribute is removed from elements that have an id; "
                                     "with it, name is kept, and an anchor with only an id gets a matching name where the markup version allows it. ", kSeeNone },
  { I::NoEqualWrap,                  "This option stops Vexa from breaking a line right after the <code>=</code> of an attribute. ", kSeeNone },
  { I::Unknown,                      nullptr, nullptr },
};
// clang-format on

namespace {

// A second copy of the row order, by option name, used only by the compile-time checks. A new
// option needs its name here at the same index as its row in kOptionDocs, and kOptionDocRows has
// to grow with them. If the new row has related options, the count of 23 checked below changes
// too.
constexpr const char* kRowOrder[] = {
  "add-xml-decl", "add-xml-space", "alt-text", "assume-xml-procins", "bare", "css-prefix", "clean",
  "doctype", "drop-empty-paras", "drop-font-tags", "drop-proprietary-attributes", "enclose-block-text",
  "enclose-text", "escape-cdata", "fix-bad-comments", "fix-uri", "hide-comments", "hide-endtags",
  "indent-cdata", "input-xml", "join-classes", "join-styles", "logical-emphasis", "lower-literals",
  "merge-divs", "merge-spans", "ncr", "new-blocklevel-tags", "new-empty-tags", "new-inline-tags",
  "new-pre-tags", "numeric-entities", "output-html", "output-xhtml", "output-xml", "quote-ampersand",
  "quote-marks", "quote-nbsp", "repeated-attributes", "sort-attributes", "replace-color",
  "show-body-only", "uppercase-attributes", "uppercase-tags", "word-2000", "accessibility-check",
  "show-errors", "show-warnings", "break-before-br", "indent", "indent-attributes", "indent-spaces",
  "literal-attributes", "markup", "punctuation-wrap", "split", "tab-size", "vertical-space", "wrap",
  "wrap-asp", "wrap-attributes", "wrap-jste", "wrap-php", "wrap-script-literals", "wrap-sections",
  "ascii-chars", "char-encoding", "input-encoding", "language", "output-bom", "output-encoding",
  "newline", "error-file", "fix-backslash", "force-output", "gnu-emacs", "gnu-emacs-file", "keep-time",
  "output-file", "quiet", "slide-style", "vexa-mark", "write-back", "decorate-inferred-ul",
  "preserve-entities", "anchor-as-name", "no-equal-wrap",
};

// Compares two zero-terminated texts in a form that the compiler can evaluate, because the checks
// below run at compile time, where strcmp cannot be relied on. Neither pointer may be null.
constexpr bool sameText(const char* a, const char* b) {
  // The loop has no end condition of its own; one of the two returns always ends it, at the first
  // difference or at the common end.
  for (;; ++a, ++b) {
    // Testing for a difference first also covers texts of unequal length. For "indent" and
    // "indent-cdata" the seventh characters are the terminator and "-", so the result is false
    // before either pointer moves past its end.
    if (*a != *b) return false;
    // Both characters are equal here, so a zero in one means that both texts end at this point.
    if (*a == 0) return true;
  }
}

// The rows keep a fixed order (grouped by theme, not by id or name): row n
// documents the option named n-th here.
consteval bool rowsInFixedOrder() {
  // The bound leaves out the end row, which documents no option. The id of each row serves as an
  // index into kOptions, and the name found there must equal the entry of kRowOrder. For i = 6 the
  // row is Clean, so the name has to be "clean". Only the id is verified this way; a text placed
  // in the wrong row would still pass.
  for (std::size_t i = 0; i < kOptionDocRows; ++i)
    if (!sameText(kOptions[+kOptionDocs[i].id].name, kRowOrder[i])) return false;
  // Reaching this point also means that no option is documented twice, since the names in
  // kRowOrder differ from each other.
  return true;
}

// Checks the end of every documentation text at compile time. Texts made of several adjacent
// literals are joined by the compiler first, so only the end of the last literal counts here.
consteval bool everyTextEndsInOneSpace() {
  // The end row has to stay outside the range because its text is null.
  for (std::size_t i = 0; i < kOptionDocRows; ++i) {
    // A null text inside the range cannot slip through: reading from it is not allowed in constant
    // evaluation, so the build fails. That matters for docRow, which takes the first null text as
    // the end of the table and would miss the rows after it.
    const char* t = kOptionDocs[i].text;
    // After the loop n is the length without the terminator, so t[n - 1] is the last character.
    std::size_t n = 0;
    while (t[n]) ++n;
    // The length test has to come first: n is unsigned, and for an empty text or a single
    // character n - 2 would wrap around to a huge index. A text ending in "on. " passes, one
    // ending in "on." fails the second test, and one with two trailing spaces fails the third.
    if (n < 2 || t[n - 1] != ' ' || t[n - 2] == ' ') return false;
  }
  // Every text has passed all three tests, so each holds at least two characters.
  return true;
}

// Checks at compile time that each row has a list and that the end marker comes early enough in
// it. Code that walks a list, such as seeAlsoCount, depends on that marker because a list carries
// no length.
consteval bool seeAlsoListsEnd() {
  for (std::size_t i = 0; i < kOptionDocRows; ++i) {
    // The entry is an array that has decayed to a pointer, so its size is no longer known and the
    // end can be found only by reading.
    const OptionId* list = kOptionDocs[i].seeAlso;
    // A row without related options must use kSeeNone, not null. That leaves null from
    // optionSeeAlso with a single meaning: the option has no documentation row.
    if (!list) return false;
    // The search stops at index 4, so a list may hold up to four ids before Unknown. An array that
    // lacks the marker and is shorter than that is caught as well, since reading past its end is
    // an error in constant evaluation.
    std::size_t n = 0;
    while (list[n] != OptionId::Unknown && n < 4) ++n;
    // The loop can stop for either of two reasons, and this tells them apart. With five ids it
    // stops at n = 4 on the fifth id, which is not Unknown, so the check fails.
    if (list[n] != OptionId::Unknown) return false;
  }
  // From here on every list in the table can be walked to its marker without a bound.
  return true;
}

// Returns the number of related ids without the end marker, so kSeeNone gives 0 and the list of
// add-xml-decl gives 2. The list must not be null and must contain Unknown, because the loop has
// no other limit.
constexpr std::size_t seeAlsoCount(const OptionId* list) {
  std::size_t n = 0;
  while (list[n] != OptionId::Unknown) ++n;
  // At this point n is the index of the marker, which equals the number of ids before it.
  return n;
}

// 23 rows have related options.
consteval std::size_t rowsWithSeeAlso() {
  // Counts rows, not ids: a list with three related options adds one, just like a list with a
  // single one.
  std::size_t n = 0;
  // Rows that use kSeeNone have a count of zero and are passed over.
  for (std::size_t i = 0; i < kOptionDocRows; ++i)
    if (seeAlsoCount(kOptionDocs[i].seeAlso)) ++n;
  // The result changes when a row switches between kSeeNone and a list of its own, but not when
  // ids are added to a list that already has some.
  return n;
}

}  // namespace

// rowsInFixedOrder reads kRowOrder by row index up to kOptionDocRows, so the two sizes have to
// agree.
static_assert(std::size(kRowOrder) == kOptionDocRows, "87 documented names");
// The extra element is the end row, which kOptionDocRows does not count. The valid indexes of
// documented rows are therefore 0 to 86, and index 87 is the end row.
static_assert(std::size(kOptionDocs) == kOptionDocRows + 1, "87 documented options and the end row");
// This fails when a row is moved, inserted or given another id without the same change in
// kRowOrder.
static_assert(rowsInFixedOrder(), "rows keep their fixed order");
// A text edited without its trailing space, or with a doubled one, stops the build here.
static_assert(everyTextEndsInOneSpace(), "every text ends with exactly one space");
// Covers the lists that table rows refer to; a list that no row uses is not looked at.
static_assert(seeAlsoListsEnd(), "see-also lists end with Unknown");
// The number has to be adapted by hand when an option gains its first related option or loses its
// last one. It catches a list that was defined above but never entered in its row.
static_assert(rowsWithSeeAlso() == 23, "23 rows name related options");
// Both fields matter: docRow ends on the null text, and the Unknown id marks the row as belonging
// to no option.
static_assert(kOptionDocs[kOptionDocRows].id == OptionId::Unknown && !kOptionDocs[kOptionDocRows].text, "end row");
// Ties the first index to a known option and confirms that its list has exactly the two encoding
// entries.
static_assert(kOptionDocs[0].id == OptionId::AddXmlDecl && seeAlsoCount(kOptionDocs[0].seeAlso) == 2, "spot row: add-xml-decl");
// Index 86 is the last documented row, directly before the end row, and 58 lies in the middle of
// the table.
static_assert(kOptionDocs[58].id == OptionId::Wrap && kOptionDocs[86].id == OptionId::NoEqualWrap, "spot rows: wrap, no-equal-wrap");

// Finds the documentation row of an option by a linear search, since the rows are grouped by theme
// and the id cannot be used as an index. Returns null for an id without a row, for example
// DoctypeMode, which describeOption reads but the table does not list.
static const OptionDocRow* docRow(OptionId id) {
  // The null text is tested before the id is compared, so the end row itself never matches and a
  // search for Unknown gives null.
  for (const OptionDocRow* row = kOptionDocs; row->text; ++row)
    if (row->id == id) return row;
  // Both public lookups test for this null before they read the row.
  return nullptr;
}

// Returns the help text as an HTML fragment, or null for an option without documentation. The text
// is a constant of the program, so the caller must not free it and may keep the pointer.
const char* optionDoc(OptionId id) {
  const OptionDocRow* row = docRow(id);
  return row ? row->text : nullptr;
}

// Returns the related ids as a list that ends with Unknown. An option with documentation but no
// related options gives a list holding just the marker, while null means that it has no
// documentation row, so callers have to test for null before they walk the list.
const OptionId* optionSeeAlso(OptionId id) {
  const OptionDocRow* row = docRow(id);
  return row ? row->seeAlso : nullptr;
}

// Tells whether the words an option accepts include "yes". describeOption uses this to separate
// integer options that are really a choice with yes and no from those that take a plain number.
static bool pickListHasYes(const OptionDef* row) {
  // The position is carried from call to call by nextPickWord, and the walk begins at 1 because 0
  // is the value that signals the end.
  std::uint32_t position = 1;
  // A null word ends the walk as well, so a row that yields no word at all gives false.
  while (const char* word = nextPickWord(row, position)) {
    if (compareExact(word, "yes") == 0) return true;
    // A position of 0 after a call means that the word just returned was the last one. The test
    // comes after the comparison so that this last word is still examined, and it keeps
    // nextPickWord from being called again with 0.
    if (position == 0) break;
  }
  // The option then counts as a plain number in describeOption.
  return false;
}

// Fills d with the name, category, type, accepted values and current setting of one option, and
// returns false when the id has no row in the option table. Options that need a label of their own
// are handled by id first, and the rest follow the type of their row. Documentation is not
// required, so an option without a help text can be described too.
bool describeOption(const Document& doc, OptionId id, OptionDescription& d) {
  // The reset comes before the lookup, so a structure used again for several options keeps nothing
  // from the previous one, even on failure. Several branches below rely on it because they leave
  // values or current unset.
  d = OptionDescription{};
  const OptionDef* row = optionById(id);
  // On this path d holds only its defaults.
  if (!row) return false;
  d.name = row->name;
  d.category = categoryWord(optionCategory(row));
  // True is the normal case; only the branch for string options at the end takes it back.
  d.example = true;
  // This switch has to run before the one on the row's type, because a type such as Integer would
  // give these options a misleading label. Each of its cases returns, so only ids without a case
  // go on.
  switch (id) {
    case OptionId::CharEncoding:
    case OptionId::InputEncoding:
    case OptionId::OutputEncoding: {
      // The values field stays at its default for the encodings.
      d.type = "Encoding";
      const char* name = optionEncodingName(doc, id);
      // The question mark stands in when no name is found for the stored encoding, so current
      // always gets a text here.
      d.current = name ? name : "?";
      return true;
    }
    // The current text is fixed and contains HTML markup. It does not depend on the line end set
    // in doc, so it must not be read as the actual setting.
    case OptionId::Newline:
      d.type = "enum";
      d.current = "<em>Platform dependent</em>";
      return true;
    // Both are shown by the word of their current choice instead of a number. Being handled here,
    // they never reach the test for "yes" below.
    case OptionId::RepeatedAttributes:
    case OptionId::AccessibilityCheck:
      d.type = "enum";
      d.current = optionPickWord(doc, id);
      return true;
    case OptionId::Doctype: {
      // The mode's word wins; the text is shown only when the mode has none.
      d.type = "DocType";
      // The setting is spread over two options: the mode is stored under DoctypeMode, and Doctype
      // itself holds the text. Asking for the word of the id passed in would miss the mode.
      const char* mode = optionPickWord(doc, OptionId::DoctypeMode);
      d.current = mode ? mode : optionText(doc, OptionId::Doctype);
      return true;
    }
    // Only a sample of the expected form is given for the tag lists. The branch returns without
    // setting current, so tags already declared in doc do not appear in the description.
    case OptionId::NewInlineTags:
    case OptionId::NewBlocklevelTags:
    case OptionId::NewEmptyTags:
    case OptionId::NewPreTags:
      d.type = "Tag names";
      d.values = "tagX, tagY, ...";
      return true;
    // All other options are described by the type of their row in the switch below.
    default:
      break;
  }
  switch (row->type) {
    case OptionType::Integer:
      // An integer row can hold either a choice or a number, and its type alone does not tell
      // which. A list of words containing "yes" marks it as a choice, shown by its word; otherwise
      // the number itself is shown.
      if (pickListHasYes(row)) {
        d.type = "AutoBool";
        d.values = "auto, y/n, yes/no, t/f, true/false, 1/0";
        d.current = optionPickWord(doc, id);
        return true;
      }
      d.type = "Integer";
      // The option wrap gets its own wording because zero has a special meaning there: it turns
      // line wrapping off instead of setting a margin of zero.
      d.values = id == OptionId::Wrap ? "0 (no wrapping), 1, 2, ..." : "0, 1, 2, ...";
      // The number is written as unsigned decimal digits, so a value of 68 becomes "68". The size
      // of the buffer is passed along to bound the output.
      formatInto(d.number, sizeof d.number, "%u", optionValue(doc, id));
      // The digits live in d itself and not in the document or the option table, so d has to stay
      // alive while this text is in use.
      d.current = d.number;
      return true;
    case OptionType::Boolean:
      // Any row of this type gets the same fixed list of spellings, and the current setting is
      // shown as a word, not as 0 or 1.
      d.type = "Boolean";
      d.values = "y/n, yes/no, t/f, true/false, 1/0";
      d.current = optionPickWord(doc, id);
      return true;
    case OptionType::String:
      d.type = "String";
      // Free text has no fixed set of values, so values also stays at its default and the flag
      // tells the caller that there is no example to show.
      d.example = false;
      d.current = optionText(doc, id);
      return true;
  }
  // Reached only if the type of the row matches none of the cases. The result is still true, with
  // name and category filled in and the type left at its default.
  return true;
}

}  // namespace vexa
