/*
 * Builds the diagnostics for a document and writes them to its message stream, keeping counts per
 * level and problem bits in the document. The tag and attribute operations look their code up in a
 * table row that says which values fill the text, then hand text and values to a shared core. That
 * core counts the message, filters it, fills the text in a scratch buffer and writes the finished
 * line in one piece. Callers with a printf format of their own join the same path at the counting
 * step. The counts steer later calls, since the errors so far decide whether further messages are
 * shown.
 */
#include "report/report.h"

#include <cstdarg>
#include <initializer_list>
#include <iterator>

#include "context/allocator.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/node.h"
#include "lexer/strings.h"
#include "report/message_table.h"
#include "streams/input_stream.h"
#include "streams/output_stream.h"
#include "streams/utf.h"

// Conventions of this file:
// - The typed operations check their code first: a code outside their list,
//   or one without a text, reports and counts nothing.
// - Arguments are data. They only ever fill the %s slots of a catalogue
//   format, after being cut to the working buffer they belong to.
// - Every working buffer comes from the document's allocator and is given
//   back on every path (ScratchBlock).

namespace vexa {

namespace {

/// Where a message is placed.
enum class Place { Node, Element, Context };

/// Which values fill a tag message's %s slots, in order.
enum class TagArgs {
  // In these notes E is the element argument of the reporting operation, N is its node argument,
  // and D is the text describeNode makes of one of them. A plain name comes from nameOf and has no
  // angle brackets.
  None,              // no arguments
  ElementName,       // E name
  ElementNameDescN,  // E name, D(N)
  DescN,             // D(N)
  NodeNameTwice,     // N name, N name
  DescNElementName,  // D(N), E name
  NodeName,          // N name
  DescE,             // D(E)
  DescEDescN,        // D(E), D(N)
  NodeNameElemName,  // N name, E name
};

// The level is not part of a row. The reporting operation chooses it, as reportTagProblem does
// when it turns DiscardingUnexpected from a warning into an error.
struct TagMessage {
  MessageCode code;
  Place place;
  TagArgs args;
};

/// Which values fill an attribute message's slots after D(N).
enum class AttrArgs { None, Name, NameValue, Value, ValueName };

// There is no place here, unlike in TagMessage: reportAttributeProblem reports at the node, with
// EndOfFileInAttributes as its one exception, and at warning level throughout.
struct AttrMessage {
  MessageCode code;
  AttrArgs args;
};

// Placement and arguments of the element and tag messages, in code order.
// clang-format off
constexpr TagMessage kTagMessages[] = {
//  code                                       place           arguments
  { MessageCode::MissingEndTag,                Place::Context, TagArgs::ElementName      },
  { MessageCode::MissingEndTagBefore,          Place::Context, TagArgs::ElementNameDescN },
  { MessageCode::DiscardingUnexpected,         Place::Node,    TagArgs::DescN            },
  { MessageCode::NestedEmphasis,               Place::Context, TagArgs::DescN            },
  { MessageCode::UnexpectedReplacedByEndTag,   Place::Context, TagArgs::NodeNameTwice    },
  { MessageCode::NotAllowedInElement,          Place::Node,    TagArgs::DescNElementName },
  { MessageCode::MissingStartTag,              Place::Node,    TagArgs::NodeName         },
  { MessageCode::UnexpectedEndTag,             Place::Node,    TagArgs::NodeName         },
  { MessageCode::UsingBrInstead,               Place::Node,    TagArgs::DescN            },
  { MessageCode::InsertingImplicitTag,         Place::Node,    TagArgs::NodeName         },
  { MessageCode::MissingQuoteMark,             Place::Context, TagArgs::None             },
  { MessageCode::InsertingTitle,               Place::Context, TagArgs::None             },
  { MessageCode::RepeatedFrameset,             Place::Context, TagArgs::None             },
  { MessageCode::CannotBeNested,               Place::Node,    TagArgs::DescN            },
  { MessageCode::ObsoleteElementReplaced,      Place::Context, TagArgs::DescEDescN       },
  { MessageCode::ProprietaryElement,           Place::Node,    TagArgs::DescN            },
  { MessageCode::UnknownElement,               Place::Node,    TagArgs::DescN            },
  { MessageCode::TrimmingEmpty,                Place::Element, TagArgs::DescE            },
  { MessageCode::StartTagMeantAsEndTag,        Place::Context, TagArgs::NodeNameTwice    },
  { MessageCode::ShouldNotBeNested,            Place::Element, TagArgs::DescE            },
  { MessageCode::NotInsideNoframes,            Place::Node,    TagArgs::DescN            },
  { MessageCode::ContentAfterBody,             Place::Context, TagArgs::None             },
  { MessageCode::DoctypeMismatch,              Place::Context, TagArgs::None             },
  { MessageCode::HyphensInComment,             Place::Context, TagArgs::None             },
  { MessageCode::MalformedComment,             Place::Context, TagArgs::None             },
  { MessageCode::DoubleHyphenInXmlComment,     Place::Context, TagArgs::None             },
  { MessageCode::EndTagMarkupInCData,          Place::Context, TagArgs::None             },
  { MessageCode::NamespaceMismatch,            Place::Context, TagArgs::None             },
  { MessageCode::DoctypeAfterElements,         Place::Context, TagArgs::None             },
  { MessageCode::MalformedDoctype,             Place::Context, TagArgs::None             },
  { MessageCode::UnexpectedEndOfFile,          Place::Element, TagArgs::DescE            },
  { MessageCode::DoctypeKeywordCase,           Place::Context, TagArgs::None             },
  { MessageCode::TooManyElements,              Place::Node,    TagArgs::NodeName         },
  { MessageCode::UnescapedElementInPre,        Place::Node,    TagArgs::DescN            },
  { MessageCode::NestedQuotation,              Place::Context, TagArgs::None             },
  { MessageCode::ElementNotEmptyOrClosed,      Place::Element, TagArgs::DescE            },
  { MessageCode::EncodingVsStandardOutput,     Place::Node,    TagArgs::None             },
  { MessageCode::MissingDoctype,               Place::Node,    TagArgs::None             },
  { MessageCode::SpaceBeforeXmlDecl,           Place::Node,    TagArgs::None             },
  { MessageCode::TooManyElementsIn,            Place::Node,    TagArgs::NodeNameElemName },
  { MessageCode::UnexpectedEndTagIn,           Place::Node,    TagArgs::NodeNameElemName },
  { MessageCode::ElementReplaced,              Place::Context, TagArgs::DescEDescN       },
  { MessageCode::UnexpectedElementReplaced,    Place::Context, TagArgs::DescEDescN       },
  { MessageCode::StartTagMeantAsEndTagNested,  Place::Context, TagArgs::NodeNameTwice    },
  { MessageCode::EndTagMarkupEscaped,          Place::Context, TagArgs::None             },
  { MessageCode::UnexpectedEndTagReplaced,     Place::Context, TagArgs::NodeNameElemName },
};

// Arguments of the attribute messages after the node description, in code order.
constexpr AttrMessage kAttrMessages[] = {
//  code                                       arguments after D(N)
  { MessageCode::UnknownAttribute,             AttrArgs::Name      },
  { MessageCode::InsertingAttribute,           AttrArgs::Name      },
  { MessageCode::AttributeLacksValue,          AttrArgs::Name      },
  { MessageCode::BadAttributeValue,            AttrArgs::NameValue },
  { MessageCode::MissingTagEnd,                AttrArgs::None      },
  { MessageCode::ProprietaryAttribute,         AttrArgs::Name      },
  { MessageCode::ProprietaryAttributeValue,    AttrArgs::Value     },
  { MessageCode::RepeatedAttributeDropped,     AttrArgs::ValueName },
  { MessageCode::UseClientSideMap,             AttrArgs::None      },
  { MessageCode::XmlAttributeInHtml,           AttrArgs::Name      },
  { MessageCode::UnexpectedQuoteMark,          AttrArgs::None      },
  { MessageCode::MissingTrailingQuote,         AttrArgs::None      },
  { MessageCode::IdNameMismatch,               AttrArgs::None      },
  { MessageCode::BackslashInUri,               AttrArgs::None      },
  { MessageCode::BackslashConverted,           AttrArgs::None      },
  { MessageCode::UriNotEscaped,                AttrArgs::None      },
  { MessageCode::EscapingUri,                  AttrArgs::None      },
  { MessageCode::NewlineInUri,                 AttrArgs::None      },
  { MessageCode::DuplicateAnchor,              AttrArgs::Value     },
  { MessageCode::RepeatedAttributeJoined,      AttrArgs::Name      },
  { MessageCode::UnexpectedEquals,             AttrArgs::None      },
  { MessageCode::ValueNotLowerCase,            AttrArgs::Value     },
  { MessageCode::XmlIdSyntax,                  AttrArgs::Value     },
  { MessageCode::InvalidAttributeName,         AttrArgs::NameValue },
  { MessageCode::AttributeValueReplaced,       AttrArgs::NameValue },
  { MessageCode::CannotCopyNameToId,           AttrArgs::None      },
  { MessageCode::EndOfFileInAttributes,        AttrArgs::None      },
  { MessageCode::WhitespaceInUri,              AttrArgs::None      },
};
// clang-format on

static_assert(std::size(kTagMessages) == 46, "every code an element or tag operation handles");
// A row added or removed has to change this number too, which forces a second look at the set of
// codes handled.
static_assert(std::size(kAttrMessages) == 28, "codes 48 to 75 except 67, and 87");
// Rows are counted from 0, so this is the eighth. Inserting a row above it moves it and stops the
// build, although the lookup itself searches by code and would work in any order.
static_assert(kTagMessages[7].code == MessageCode::UnexpectedEndTag && kTagMessages[7].place == Place::Node,
              "spot row: unexpected end tag");
// This row also pins the swapped argument order: the value comes before the name here, while the
// NameValue rows give the name first.
static_assert(kAttrMessages[7].code == MessageCode::RepeatedAttributeDropped &&
                  kAttrMessages[7].args == AttrArgs::ValueName,
              "spot row: dropped repeated attribute");

}  // namespace

// A null result means that no element or tag message has this code, and callers then report
// nothing. The linear search is enough for a table this small.
static const TagMessage* findTagMessage(MessageCode code) {
  for (const TagMessage& row : kTagMessages)
    if (row.code == code) return &row;
  return nullptr;
}

// Finding a row is also the check that the code belongs to an attribute message, because
// reportAttributeProblem has no other list of accepted codes.
static const AttrMessage* findAttrMessage(MessageCode code) {
  for (const AttrMessage& row : kAttrMessages)
    if (row.code == code) return &row;
  return nullptr;
}

// Lets each operation spell out the codes it accepts at the place of the call. An empty list
// accepts nothing.
static bool codeIn(MessageCode code, std::initializer_list<MessageCode> codes) {
  for (MessageCode c : codes)
    if (c == code) return true;
  return false;
}

// The trailing blank belongs to the prefix, since writeLine puts the message text directly behind
// it.
const char* levelPrefix(ReportLevel level) {
  switch (level) {
    case ReportLevel::Info: return "Info: ";
    case ReportLevel::Warning: return "Warning: ";
    case ReportLevel::Config: return "Config: ";
    case ReportLevel::Access: return "Access: ";
    case ReportLevel::Error: return "Error: ";
    case ReportLevel::BadDocument: return "Document: ";
    case ReportLevel::Fatal: return "panic: ";
  }
  // Reached only by a value that names no level. The empty string lets the line be written without
  // a level prefix.
  return "";
}

// Makes the short form of a node that messages quote, for example "<p>" for a start tag and "</p>"
// for an end tag. The buffer belongs to the caller, and with a usable buffer the result is always
// a valid string, empty for a null node.
void describeNode(const Node* node, char* buffer, std::size_t size) {
  if (!buffer || size == 0) return;
  // Cleared before the node is checked, so that a caller may pass the buffer on even when there is
  // no node.
  buffer[0] = '\0';
  if (!node) return;
  // Element may be null, and a null pointer must not reach the %s below. A start tag without a
  // name comes out as "<>".
  const char* name = node->element ? node->element : "";
  switch (node->kind) {
    case NodeKind::StartTagNode:
    // Shares the start tag form, so an empty tag is shown without a slash: "<br>" and not "<br/>".
    case NodeKind::EmptyTagNode: formatInto(buffer, size, "<%s>", name); return;
    case NodeKind::DoctypeNode: copyBounded(buffer, "<!DOCTYPE>", size); return;
    case NodeKind::TextNode: copyBounded(buffer, "plain text", size); return;
    case NodeKind::EndTagNode: formatInto(buffer, size, "</%s>", name); return;
    case NodeKind::XmlDeclNode: copyBounded(buffer, "XML declaration", size); return;
    // The remaining kinds, comments and processing instructions among them, show their bare name,
    // which is empty when the node has none.
    default: copyBounded(buffer, name, size); return;
  }
}

// ---- Writing ------------------------------------------------------------

// Streams that write each character's low byte as it is: handing them the
// text byte by byte reproduces its UTF-8 exactly.
static bool writesBytesAsTheyAre(const OutputStream& out) {
  return out.encoding == CharEncoding::Raw || out.encoding == CharEncoding::Ascii ||
         out.encoding == CharEncoding::Latin1;
}

/// Hands the text to the message stream. Byte-preserving streams get one
/// character per byte, so the text's UTF-8 reaches the file unchanged; other
/// encodings get the decoded characters (a byte that starts no valid sequence
/// becomes U+FFFD).
static void writeText(OutputStream& out, const char* text) {
  const std::size_t length = textLength(text);
  if (writesBytesAsTheyAre(out)) {
    // The cast matters where char is signed: byte 0xE9 would otherwise arrive as a negative number
    // and turn into a huge character code.
    for (std::size_t i = 0; i < length; ++i) writeChar(out, static_cast<unsigned char>(text[i]));
    return;
  }
  std::size_t i = 0;
  while (i < length) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // An ASCII byte is its own character and needs no decoding.
    if (byte < 0x80) {
      writeChar(out, byte);
      ++i;
      continue;
    }
    // Receives the number of bytes the character takes after its first. For a two-byte character
    // it is 1, so the loop moves on by 2.
    int extra = 0;
    const std::uint32_t c = decodeUtf8FromBytes(text + i, &extra);
    writeChar(out, c);
    // A count of zero or less still gives a step of 1, so the loop moves forward on malformed
    // bytes too and is certain to end.
    const std::size_t step = 1 + static_cast<std::size_t>(extra > 0 ? extra : 0);
    // The step is cut to what is left. If a sequence announces three more bytes and only one
    // follows, i stops exactly at length and does not run past the terminator.
    i += step < length - i ? step : length - i;
  }
}

/// Counts the message against its level and tells whether it is shown.
static bool countAndFilter(Document& doc, ReportLevel level) {
  // ShowErrors is a limit on doc.errors and not on the number of lines written. Once that many
  // errors are counted, messages of the other levels are held back as well.
  const std::uint32_t showErrors = optionValue(doc, OptionId::ShowErrors);
  switch (level) {
    case ReportLevel::Info: ++doc.infoMessages; break;
    case ReportLevel::Warning:
      ++doc.warnings;
      // Warnings are the one level with a switch of their own. The count above goes up whether or
      // not the warning is shown, so totals stay right with warnings turned off.
      return doc.errors < showErrors && optionOn(doc, OptionId::ShowWarnings);
    case ReportLevel::Config: ++doc.optionErrors; break;
    case ReportLevel::Access: ++doc.accessWarnings; break;
    case ReportLevel::Error: {
      // Decided before the count goes up. With a limit of 6 the sixth error sees 5 earlier ones
      // and is shown, and the seventh sees 6 and is not. Counting first would lose the last
      // permitted error.
      const bool shown = doc.errors < showErrors;
      ++doc.errors;
      return shown;
    }
    case ReportLevel::BadDocument: ++doc.docErrors; break;
    // A fatal message raises no counter, yet it goes through the same limit below.
    case ReportLevel::Fatal: break;
  }
  return doc.errors < showErrors;
}

/// The most bytes one message line can take once encoded: every byte of the
/// prefix, of the text and the line break may become kMaxBytesPerChar bytes.
inline constexpr std::size_t kLineBufferSize = kMaxBytesPerChar * (kPrefixBufferSize + kMessageBufferSize);
// The line break needs no extra term in the size: prefix and text each end in a terminator that is
// not written, which leaves two spare characters, and the break takes one of them.
static_assert(kLineBufferSize <= kStandardErrorBufferSize, "a whole line fits a document's standard-error buffer");
static_assert(kLineBufferSize <= kOutputBufferSize, "a whole line fits a file stream's buffer");

/// Writes one shown message: position prefix, level prefix, text, line break,
/// encoded whole and handed to the message stream as one piece.
static void writeLine(Document& doc, ReportLevel level, int line, int column, const char* text) {
  // Without a stream the message is dropped here, after it has been counted, so the totals in the
  // document do not depend on there being an output.
  if (!doc.errorOut) return;
  ScratchBlock prefixBlock(*doc.allocator, kPrefixBufferSize);
  auto* prefix = prefixBlock.as<char>();
  // The level prefix is appended below, which needs a valid string to start from even when no
  // position is written.
  prefix[0] = '\0';
  // Both numbers must be positive. Callers pass 0 for a message that has no position, and the line
  // then starts with the level prefix.
  if (line > 0 && column > 0) {
    const char* file = optionText(doc, OptionId::GnuEmacsFile);
    if (optionOn(doc, OptionId::GnuEmacs) && file)
      formatInto(prefix, kPrefixBufferSize, "%s(%d,%d) ", file, line, column);
    else
      formatInto(prefix, kPrefixBufferSize, "line %d column %d - ", line, column);
  }
  appendString(prefix, levelPrefix(level), kPrefixBufferSize);
  ScratchBlock lineBlock(*doc.allocator, kLineBufferSize);
  // A temporary stream over the scratch buffer collects the encoded bytes. It must not outlive
  // lineBlock, which owns that memory.
  OutputStream whole = lineStreamFor(*doc.errorOut, lineBlock.as<std::uint8_t>(), kLineBufferSize);
  writeText(whole, prefix);
  writeText(whole, text);
  writeChar(whole, '\n');
  writeWholeLine(*doc.errorOut, whole);
}

// The core for printf formats. The caller starts and ends the argument list and must not read from
// it again after this call, because formatting uses it up.
void reportMessageV(Document& doc, ReportLevel level, int line, int column, const char* format,
                    std::va_list args) {
  ScratchBlock message(*doc.allocator, kMessageBufferSize);
  // The order of the two tests counts: a message with a null format is still counted against its
  // level, and only the writing is left out.
  if (!countAndFilter(doc, level) || !format) return;
  auto* text = message.as<char>();
  formatIntoV(text, kMessageBufferSize, format, args);
  writeLine(doc, level, line, column, text);
}

/// Fills the %s slots of a catalogue text with the arguments in order ("%%"
/// gives "%"; any other sequence is copied as it stands), cut to fit the
/// buffer. The arguments are only ever copied, never read as formats.
static void fillSlots(char* buffer, std::size_t size, const char* format, std::initializer_list<const char*> args) {
  // Used stays below size throughout, which needs a size of at least 1 and keeps one byte free for
  // the terminator. A buffer of 4 bytes holds 3 characters of text.
  std::size_t used = 0;
  const char* const* arg = args.begin();
  auto put = [&](char c) {
    if (used + 1 < size) buffer[used++] = c;
  };
  for (const char* f = format; *f; ++f) {
    if (f[0] == '%' && f[1] == 's') {
      // A slot with no argument left becomes empty, while an argument that is present but null is
      // written as NULL. Surplus arguments are ignored.
      const char* value = arg != args.end() ? *arg++ : "";
      for (const char* v = value ? value : "NULL"; *v && used + 1 < size; ++v) put(*v);
      // Skips the second character of the sequence, and the loop header then steps over the first.
      // A lone % at the very end matches neither pair and is copied.
      ++f;
    } else if (f[0] == '%' && f[1] == '%') {
      put('%');
      ++f;
    } else {
      put(*f);
    }
  }
  buffer[used] = '\0';
}

/// The core for catalogue texts: counted, filtered, filled and written.
static void reportText(Document& doc, ReportLevel level, int line, int column, const char* format,
                       std::initializer_list<const char*> args = {}) {
  ScratchBlock message(*doc.allocator, kMessageBufferSize);
  // Counting comes before filling, so a message that is held back costs no formatting but still
  // shows in the totals.
  if (!countAndFilter(doc, level)) return;
  auto* text = message.as<char>();
  fillSlots(text, kMessageBufferSize, format, args);
  writeLine(doc, level, line, column, text);
}

// Takes the position as plain numbers, for callers that have neither a node nor a lexer to read it
// from.
void reportMessage(Document& doc, ReportLevel level, int line, int column, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  reportMessageV(doc, level, line, column, format, args);
  va_end(args);
}

// Position 0, 0 makes writeLine leave out the position prefix, which suits messages about options
// or files that belong to no place in the input.
void reportGeneral(Document& doc, ReportLevel level, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  reportMessageV(doc, level, 0, 0, format, args);
  va_end(args);
}

// Without a lexer both numbers are 0, and a message at the input position is then written with no
// position at all.
static int inputLine(const Document& doc) { return doc.lexer ? doc.lexer->line : 0; }
static int inputColumn(const Document& doc) { return doc.lexer ? doc.lexer->column : 0; }

void reportAtInput(Document& doc, ReportLevel level, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  reportMessageV(doc, level, inputLine(doc), inputColumn(doc), format, args);
  va_end(args);
}

// A null node is allowed and falls back to the input position. Exactly one of the two branches
// runs, so the argument list is read once.
void reportAtNode(Document& doc, const Node* node, ReportLevel level, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  if (node)
    reportMessageV(doc, level, node->line, node->column, format, args);
  else
    reportMessageV(doc, level, inputLine(doc), inputColumn(doc), format, args);
  va_end(args);
}

/// A catalogue text at the node's position, or at the input position without one.
static void reportTextAt(Document& doc, const Node* at, ReportLevel level, const char* format,
                         std::initializer_list<const char*> args) {
  // The counterpart of reportAtNode for catalogue texts. Operations pass a null node on purpose
  // when the place is where the input is being read.
  if (at)
    reportText(doc, level, at->line, at->column, format, args);
  else
    reportText(doc, level, inputLine(doc), inputColumn(doc), format, args);
}

// Writes text outside the message scheme: nothing is counted, the error limit does not apply, and
// neither a prefix nor a line break is added. A caller that wants the line ended has to put the
// break into its format.
void writeMessageText(Document& doc, const char* format, ...) {
  if (optionOn(doc, OptionId::Quiet) || !doc.errorOut || !format) return;
  ScratchBlock message(*doc.allocator, kMessageBufferSize);
  auto* text = message.as<char>();
  std::va_list args;
  va_start(args, format);
  formatIntoV(text, kMessageBufferSize, format, args);
  va_end(args);
  ScratchBlock lineBlock(*doc.allocator, kLineBufferSize);
  OutputStream whole = lineStreamFor(*doc.errorOut, lineBlock.as<std::uint8_t>(), kLineBufferSize);
  writeText(whole, text);
  writeWholeLine(*doc.errorOut, whole);
}

// ---- Typed operations ---------------------------------------------------

// The texts of the messages that have no code.
static constexpr const char* kCannotOpen = "Can't open \"%s\"\n";
// These texts are formatted by the printf path through reportGeneral and not by fillSlots, so the
// usual printf rules hold for them.
static constexpr const char* kUnknownOption = "unknown option: %s";
static constexpr const char* kBadArgument = "missing or malformed argument for option: %s";

// The caller chooses the level, and with it which counter goes up and whether the error limit
// counts this failure.
void reportFileOpenFailure(Document& doc, const char* fileName, ReportLevel level) {
  reportGeneral(doc, level, kCannotOpen, orNull(fileName));
  // The operation gives up here; whatever its caller prints next about the
  // failure belongs after this line.
  flushOutput(&doc);
}

// The name is passed as an argument and never as the format, so a % sign in it is printed as it
// stands. The Config level adds to optionErrors.
void reportUnknownOptionName(Document& doc, const char* optionName) {
  reportGeneral(doc, ReportLevel::Config, kUnknownOption, orNull(optionName));
}

// Names only the option and not the argument it was given. It counts as a Config message, as an
// unknown option does.
void reportBadOptionArgument(Document& doc, const char* optionName) {
  reportGeneral(doc, ReportLevel::Config, kBadArgument, orNull(optionName));
}

// Accepts a single code and does nothing for others. The bit in charProblems is set even when the
// warning itself is filtered out, so later code can still learn of the mismatch.
void reportEncodingMismatch(Document& doc, MessageCode code, CharEncoding found) {
  const char* format = messageFormat(code);
  if (code != MessageCode::EncodingMismatch || !format) return;
  doc.charProblems |= 0x10;
  // The stream being read decides what was specified; before a stream exists
  // the configured input encoding is what it will be opened with.
  const std::uint32_t declared =
      doc.docIn ? static_cast<std::uint32_t>(doc.docIn->encoding) : optionValue(doc, OptionId::InputEncoding);
  // The declared encoding fills the first slot and the one found fills the second. A null node
  // places the message at the input position.
  reportTextAt(doc, nullptr, ReportLevel::Warning, format, {charsetNameOrUnknown(declared),
                charsetNameOrUnknown(static_cast<std::uint32_t>(found))});
}

// Each accepted code sets its own bit in charProblems and selects how the character is written.
// The bit is recorded whether or not the warning is shown.
void reportCharacterProblem(Document& doc, MessageCode code, std::uint32_t characterCode, bool discarded) {
  const char* format = messageFormat(code);
  if (!format) return;
  bool unicodeForm = false;
  std::uint32_t bit = 0;
  switch (code) {
    case MessageCode::VendorCharacterCode: bit = 0x1; break;
    case MessageCode::InvalidCharacterCode: bit = 0x2; break;
    // The two UTF codes use the U+ form with at least four hexadecimal digits, so 0x80 becomes
    // "U+0080". The other codes keep the decimal form, in which the same value is "128".
    case MessageCode::InvalidUtf8: bit = 0x4, unicodeForm = true; break;
    case MessageCode::InvalidUtf16: bit = 0x8, unicodeForm = true; break;
    case MessageCode::InvalidNumericReference: bit = 0x40; break;
    // Leaves before a bit is set, so a code that is not about characters changes nothing in the
    // document.
    default: return;
  }
  doc.charProblems |= bit;
  ScratchBlock codeBlock(*doc.allocator, kCharCodeBufferSize);
  auto* codeText = codeBlock.as<char>();
  if (unicodeForm)
    formatInto(codeText, kCharCodeBufferSize, "U+%04X", characterCode);
  else
    formatInto(codeText, kCharCodeBufferSize, "%u", characterCode);
  // The first slot takes the word for what happens to the character and the second takes its code.
  // codeText lives in codeBlock, which lasts until this call has copied it.
  reportTextAt(doc, nullptr, ReportLevel::Warning, format, {discarded ? "discarding" : "replacing", codeText});
}

// Three of the codes quote the entity as it was read. The other two have texts without a slot, so
// the entity argument plays no part for them.
void reportEntityProblem(Document& doc, MessageCode code, const char* entity) {
  const char* format = messageFormat(code);
  if (!format) return;
  switch (code) {
    case MessageCode::EntityLacksSemicolon:
    case MessageCode::NumericRefLacksSemicolon:
    case MessageCode::UnknownEntity: reportTextAt(doc, nullptr, ReportLevel::Warning, format, {orNull(entity)}); return;
    case MessageCode::BareAmpersand:
    case MessageCode::AposOnlyInXml: reportTextAt(doc, nullptr, ReportLevel::Warning, format, {}); return;
    default: return;
  }
}

// The node description fills the first slot of each message here, and the row decides whether
// name, value or both follow. Both attr and node may be null.
void reportAttributeProblem(Document& doc, const Node* node, const NodeAttr* attr, MessageCode code) {
  const char* format = messageFormat(code);
  const AttrMessage* row = findAttrMessage(code);
  if (!format || !row) return;
  // Set after the code has been accepted but before any filtering, so the accessibility finding is
  // kept even when warnings are not shown.
  if (code == MessageCode::UseClientSideMap) doc.accessProblems |= 0x8;

  ScratchBlock descBlock(*doc.allocator, kAttrNodeBufferSize);
  auto* desc = descBlock.as<char>();
  describeNode(node, desc, kAttrNodeBufferSize);
  const char* name = orNull(attr ? attr->name : nullptr);
  const char* value = orNull(attr ? attr->value : nullptr);

  // The end of the file was met while reading attributes: the stream knows
  // where that is, the lexer does not yet.
  const Node* at = node;
  if (code == MessageCode::EndOfFileInAttributes) {
    // This changes the lexer itself, and messages reported at the input position afterwards use
    // the new place too. Without both objects the position the lexer already has is used.
    if (doc.lexer && doc.docIn) {
      doc.lexer->line = doc.docIn->line;
      doc.lexer->column = doc.docIn->column;
    }
    // With no node, reportTextAt takes the position just stored in the lexer. The text still names
    // the node, because desc was made from it before.
    at = nullptr;
  }

  switch (row->args) {
    case AttrArgs::None: reportTextAt(doc, at, ReportLevel::Warning, format, {desc}); return;
    case AttrArgs::Name: reportTextAt(doc, at, ReportLevel::Warning, format, {desc, name}); return;
    case AttrArgs::NameValue: reportTextAt(doc, at, ReportLevel::Warning, format, {desc, name, value}); return;
    case AttrArgs::Value: reportTextAt(doc, at, ReportLevel::Warning, format, {desc, value}); return;
    // For a repeated attribute with name "id" and value "a", the slots after the description get
    // "a" and then "id".
    case AttrArgs::ValueName: reportTextAt(doc, at, ReportLevel::Warning, format, {desc, value, name}); return;
  }
}

// Takes a name and not an attribute, since the attribute in question does not exist. The code is
// fixed, which is why no table row is needed.
void reportAttributeMissing(Document& doc, const Node* node, const char* attrName) {
  const char* format = messageFormat(MessageCode::MissingAttribute);
  if (!format) return;
  ScratchBlock descBlock(*doc.allocator, kAttrNodeBufferSize);
  auto* desc = descBlock.as<char>();
  describeNode(node, desc, kAttrNodeBufferSize);
  reportTextAt(doc, node, ReportLevel::Warning, format, {desc, orNull(attrName)});
}

void reportAccessibilityProblem(Document& doc, const Node* node, MessageCode code) {
  const auto value = static_cast<std::uint32_t>(code);
  const char* format = messageFormat(code);
  // Both ends of the range are accepted. A code outside it leaves accessProblems and the counters
  // untouched.
  if (value < 1001 || value > 1131 || !format) return;
  // The top bit records that some accessibility message was reported, separate from the low bit
  // that reportAttributeProblem sets for image maps.
  doc.accessProblems |= 0x80000000u;
  reportTextAt(doc, node, ReportLevel::Access, format, {});
}

// Returns an empty string and not null for a missing node or name, because fillSlots would print a
// null argument as NULL.
static const char* nameOf(const Node* node) { return node && node->element ? node->element : ""; }

static const Node* placeOf(Place place, const Node* element, const Node* node) {
  switch (place) {
    case Place::Node: return node;
    case Place::Element: return element;
    // Context prefers the element and takes the node when there is none. If the result is null,
    // for this or the other places, reportTextAt falls back to the input position.
    case Place::Context: return element ? element : node;
  }
  return nullptr;
}

/// Formats one element or tag message of the table at its place.
static void reportTagRow(Document& doc, const TagMessage& row, const char* format, ReportLevel level,
                         const Node* element, const Node* node) {
  // Two buffers are needed because a message such as ElementReplaced quotes both descriptions at
  // once. They are filled for every row, also where the row uses only one or neither, and last
  // until the message is written.
  ScratchBlock nodeBlock(*doc.allocator, kTagNodeBufferSize);
  ScratchBlock elementBlock(*doc.allocator, kTagNodeBufferSize);
  auto* descN = nodeBlock.as<char>();
  auto* descE = elementBlock.as<char>();
  describeNode(node, descN, kTagNodeBufferSize);
  describeNode(element, descE, kTagNodeBufferSize);
  const Node* at = placeOf(row.place, element, node);

  // For NotAllowedInElement with a p start tag as node and a ul element, the slots get "<p>" and
  // "ul": the node in brackets, the element by its bare name.
  switch (row.args) {
    case TagArgs::None: reportTextAt(doc, at, level, format, {}); return;
    case TagArgs::ElementName: reportTextAt(doc, at, level, format, {nameOf(element)}); return;
    case TagArgs::ElementNameDescN: reportTextAt(doc, at, level, format, {nameOf(element), descN}); return;
    case TagArgs::DescN: reportTextAt(doc, at, level, format, {descN}); return;
    case TagArgs::NodeNameTwice: reportTextAt(doc, at, level, format, {nameOf(node), nameOf(node)}); return;
    case TagArgs::DescNElementName: reportTextAt(doc, at, level, format, {descN, nameOf(element)}); return;
    case TagArgs::NodeName: reportTextAt(doc, at, level, format, {nameOf(node)}); return;
    case TagArgs::DescE: reportTextAt(doc, at, level, format, {descE}); return;
    case TagArgs::DescEDescN: reportTextAt(doc, at, level, format, {descE, descN}); return;
    case TagArgs::NodeNameElemName: reportTextAt(doc, at, level, format, {nameOf(node), nameOf(element)}); return;
  }
}

/// Looks the code up for an operation that accepts `codes`; null when it does not.
static const TagMessage* tagRowFor(MessageCode code, std::initializer_list<MessageCode> codes,
                                   const char** format) {
  *format = messageFormat(code);
  // Format is already set at this point, so callers must go by the returned row and not by the
  // format to tell whether the code was accepted.
  if (!*format || !codeIn(code, codes)) return nullptr;
  return findTagMessage(code);
}

// Warnings only. A code outside the list is ignored even when the table has a row for it, so a new
// code has to be added both here and there.
void reportElementNote(Document& doc, const Node* element, const Node* node, MessageCode code) {
  const char* format = nullptr;
  const TagMessage* row = tagRowFor(code,
                                    {MessageCode::NestedEmphasis, MessageCode::ObsoleteElementReplaced,
                                     MessageCode::NestedQuotation, MessageCode::StartTagMeantAsEndTagNested},
                                    &format);
  if (row) reportTagRow(doc, *row, format, ReportLevel::Warning, element, node);
}

// For TrimmingEmpty only the element matters, for both text and position. ElementReplaced quotes
// the element first and then the node that takes its place.
void reportElementReplacement(Document& doc, const Node* element, const Node* node, MessageCode code) {
  const char* format = nullptr;
  const TagMessage* row = tagRowFor(code, {MessageCode::TrimmingEmpty, MessageCode::ElementReplaced}, &format);
  if (row) reportTagRow(doc, *row, format, ReportLevel::Warning, element, node);
}

// Works on the numeric values of the codes, so renumbering them means adjusting these ranges. They
// admit 38 codes while the table has 46 rows, so having a row is not enough to be accepted by
// reportTagProblem.
static bool isTagProblemCode(MessageCode code) {
  const auto c = static_cast<std::uint32_t>(code);
  return (c >= 6 && c <= 8) || (c >= 10 && c <= 15) || c == 17 || c == 19 || c == 21 || (c >= 23 && c <= 39) ||
         c == 41 || c == 42 || (c >= 44 && c <= 47) || c == 84 || c == 88 || c == 89;
}

// Reports a warning, or an error for DiscardingUnexpected when the document has form problems.
// Three of the codes are followed by a second message, at Info level, that refers back to the
// element.
void reportTagProblem(Document& doc, const Node* element, const Node* node, MessageCode code) {
  const char* format = messageFormat(code);
  const TagMessage* row = findTagMessage(code);
  if (!format || !row || !isTagProblemCode(code)) return;
  const ReportLevel level =
      code == MessageCode::DiscardingUnexpected && doc.formProblems ? ReportLevel::Error : ReportLevel::Warning;
  reportTagRow(doc, *row, format, level, element, node);

  // Point back at the element the message is about, where it was first seen.
  const bool followUp = code == MessageCode::NotAllowedInElement || code == MessageCode::TooManyElementsIn ||
                        code == MessageCode::UnexpectedEndTagIn;
  // The follow-up is an Info message, which countAndFilter does not tie to ShowWarnings. The
  // option is tested here so that it does not appear without the warning it belongs to, and it is
  // then not counted either.
  const char* mentioned = messageFormat(MessageCode::PreviouslyMentioned);
  if (!followUp || !mentioned || !optionOn(doc, OptionId::ShowWarnings)) return;
  // Only NotAllowedInElement points at the element. The other two codes use the position of the
  // node, while the text names the element in all three cases.
  const Node* at = code == MessageCode::NotAllowedInElement ? element : node;
  reportTextAt(doc, at, ReportLevel::Info, mentioned, {nameOf(element)});
}

// The same rows as for warnings, but reported as errors: each accepted call raises doc.errors and
// so uses up part of the ShowErrors limit.
void reportTagFault(Document& doc, const Node* element, const Node* node, MessageCode code) {
  const char* format = nullptr;
  const TagMessage* row = tagRowFor(code,
                                    {MessageCode::UnexpectedEndTag, MessageCode::MissingQuoteMark,
                                     MessageCode::RepeatedFrameset, MessageCode::UnknownElement,
                                     MessageCode::UnexpectedEndTagIn},
                                    &format);
  if (row) reportTagRow(doc, *row, format, ReportLevel::Error, element, node);
}

}  // namespace vexa
