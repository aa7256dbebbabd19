#include "lexer/token_reader.h"

#include "context/document.h"
#include "dict/attrs.h"
#include "lexer/char_class.h"
#include "lexer/scanners.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "parser/inline_stack.h"
#include "report/report.h"
#include "streams/input_stream.h"

// Who does what:
// - readToken reads one character per turn, appends it to the buffer and lets
//   the current state act on it; the states below remove what must not stay
//   (the "<" of a tag, the "<!" of a comment) and decide when a token is done.
// - A state that meets markup while text is pending returns the text first
//   and leaves `state` at the markup; the next call continues there.
// - Messages about the input are given at the lexer's position, which the
//   reader refreshes from the stream at the start of each token.

namespace vexa {


bool inputExhausted(const Document& doc) {
  const InputStream* in = doc.docIn;
  if (!in) return true;
  if (in->pushed || in->hasLookahead || in->pendingSpaces > 0) return false;
  return in->source.atEnd && in->source.atEnd(in->source.data);
}

void pushBackToken(Document& doc) {
  if (doc.lexer) doc.lexer->pushed = true;
}

static void cutBuffer(Lexer& lexer, std::uint32_t size) {
  lexer.size = size;
  if (lexer.text) lexer.text[size] = '\0';
}

// Removes one trailing space of the current text, if it has one.
static void dropTrailingSpace(Lexer& lexer) {
  if (lexer.size > lexer.tokenStart && lexer.text[lexer.size - 1] == ' ') {
    cutBuffer(lexer, lexer.size - 1);
    if (lexer.tokenEnd > lexer.size) lexer.tokenEnd = lexer.size;
  }
}

static Node* returnText(Lexer& lexer) {
  lexer.token = textNodeFromToken(lexer);
  return lexer.token;
}

int scanTagName(Document& doc) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  const bool xml = optionOn(doc, OptionId::InputXml);
  if (!xml && lexer.size > lexer.tokenStart) {
    char& first = lexer.text[lexer.tokenStart];
    first = static_cast<char>(lowerChar(static_cast<unsigned char>(first)));
  }
  int c;
  for (;;) {
    c = readChar(in);
    if (c < 0) break;
    const auto code = static_cast<std::uint32_t>(c);
    if (xml) {
      if (!isXmlNamePartChar(code)) break;
      appendCodePoint(lexer, code);
    } else {
      if (!isNamePartChar(code)) break;
      appendByte(lexer, static_cast<std::uint8_t>(lowerChar(code)));
    }
  }
  lexer.tokenEnd = lexer.size;
  return c;
}

// ---- Tags --------------------------------------------------------------------

// After a start tag: one line break directly after a container's start tag
// (or after br and hr, in every mode) belongs to the markup, not the text.
static void skipLineBreakAfterTag(Document& doc, Lexer& lexer, LexerMode mode) {
  const Node* token = lexer.token;
  const bool brOrHr = token->tag && (token->tag->id == TagBr || token->tag->id == TagHr);
  if ((mode != LexerMode::PreformattedText && isContainerStartTag(token)) || brOrHr) {
    const int c = readChar(*doc.docIn);
    if (c != '\n' && c != '\f') ungetChar(*doc.docIn, c);
    lexer.lastWasSpace = true;
  } else {
    lexer.lastWasSpace = false;
  }
}

static void reportProprietaryTag(Document& doc, Node* token) {
  const TagId id = token->tag->id;
  if ((id == TagNobr || id == TagWbr) && optionOn(doc, OptionId::Clean)) return;
  reportTagProblem(doc, nullptr, token, MessageCode::ProprietaryElement);
  if (id == TagLayer) doc.layoutProblems |= 0x2;
  else if (id == TagSpacer) doc.layoutProblems |= 0x1;
  else if (id == TagNobr) doc.layoutProblems |= 0x4;
}

static Node* readStartTag(Document& doc, Lexer& lexer, LexerMode mode) {
  InputStream& in = *doc.docIn;
  // The "<" was read again; the name's first letter takes its place.
  const int first = readChar(in);
  replaceLastByte(lexer, static_cast<std::uint8_t>(first));
  lexer.tokenStart = lexer.size - 1;

  const int ended = scanTagName(doc);
  lexer.token = makeTagToken(doc, NodeKind::StartTagNode);
  Node* token = lexer.token;
  if (ended != '>') {
    if (ended == '/') ungetChar(in, '/');
    bool selfClosing = false;
    token->attrs = scanAttrList(doc, selfClosing);
    if (selfClosing) token->kind = NodeKind::EmptyTagNode;
  }
  lexer.tokenEnd = lexer.tokenStart;
  cutBuffer(lexer, lexer.tokenStart);

  skipLineBreakAfterTag(doc, lexer, mode);
  lexer.state = ReaderState::InText;

  if (!token->tag) {
    reportTagFault(doc, nullptr, token, MessageCode::UnknownElement);
    return token;
  }
  if (optionOn(doc, OptionId::InputXml)) {
    resolveRepeatedAttrs(doc, token, true);
    return token;
  }
  narrowVersions(doc, token->tag->versions);
  if (token->tag->versions & kProprietaryVersions) reportProprietaryTag(doc, token);
  resolveRepeatedAttrs(doc, token, false);
  return token;
}

// Returns the end tag, or null when the input ended inside it.
static Node* readEndTag(Document& doc, Lexer& lexer) {
  InputStream& in = *doc.docIn;
  lexer.tokenStart = lexer.size - 1;
  in.column += 2;  // undoes the move back made when "</" was seen

  int c = scanTagName(doc);
  lexer.token = makeTagToken(doc, NodeKind::EndTagNode);
  lexer.tokenEnd = lexer.tokenStart;
  cutBuffer(lexer, lexer.tokenStart);

  // Whatever stands between the name and ">" is ignored.
  while (c != '>' && c >= 0) c = readChar(in);
  if (c == '>') {
    lexer.state = ReaderState::InText;
    lexer.lastWasSpace = false;
    return lexer.token;
  }
  releaseNodes(doc, lexer.token);
  lexer.token = nullptr;
  return nullptr;
}

// ---- After "<" -------------------------------------------------------------

// Skips input up to and including the next ">"; the end of input stays.
static void skipPastTagEnd(InputStream& in, int c) {
  while (c != '>' && c >= 0) c = readChar(in);
}

// Enters a declaration state whose opening markup ("<!", "<?", "<%", "<#")
// ends the buffer. True when text is pending and must be returned first.
static bool enterDeclaration(Lexer& lexer, ReaderState state) {
  cutBuffer(lexer, lexer.size - 2);
  lexer.state = state;
  lexer.tokenEnd = lexer.size;
  if (lexer.tokenStart < lexer.size) return true;
  lexer.tokenStart = lexer.size;
  return false;
}

enum class Step { Continue, ReturnText };

static Step afterBang(Document& doc, Lexer& lexer) {
  InputStream& in = *doc.docIn;
  const int c2 = readChar(in);
  if (c2 == '-') {
    const int c3 = readChar(in);
    if (c3 == '-') return enterDeclaration(lexer, ReaderState::InComment) ? Step::ReturnText : Step::Continue;
    // "<!-" without its second hyphen: the whole declaration is dropped.
    reportTagProblem(doc, nullptr, lexer.token, MessageCode::HyphensInComment);
    skipPastTagEnd(in, c3);
    cutBuffer(lexer, lexer.size - 2);
    lexer.state = ReaderState::InText;
    return Step::Continue;
  }
  if (c2 == 'd' || c2 == 'D') {
    const bool pending = enterDeclaration(lexer, ReaderState::InDoctype);
    // The rest of the keyword, whatever it spells, then the white space after it.
    int c = readChar(in);
    while (c >= 0 && c != '>' && !isSpaceChar(static_cast<std::uint32_t>(c))) c = readChar(in);
    while (c >= 0 && c != '>' && isSpaceChar(static_cast<std::uint32_t>(c))) c = readChar(in);
    ungetChar(in, c);
    return pending ? Step::ReturnText : Step::Continue;
  }
  if (c2 == '[') return enterDeclaration(lexer, ReaderState::InSection) ? Step::ReturnText : Step::Continue;
  // Any other "<!" construct vanishes without a word.
  skipPastTagEnd(in, c2);
  cutBuffer(lexer, lexer.size - 2);
  lexer.state = ReaderState::InText;
  return Step::Continue;
}

static Step afterLessThan(Document& doc, Lexer& lexer, LexerMode mode, int c) {
  InputStream& in = *doc.docIn;
  if (c == '/') {
    const int c2 = readChar(in);
    if (c2 < 0) return Step::Continue;  // the end of input keeps "</" as text
    appendCodePoint(lexer, static_cast<std::uint32_t>(c2));
    if (!isLetterChar(static_cast<std::uint32_t>(c2))) {
      lexer.lastWasSpace = false;
      lexer.state = ReaderState::InText;
      return Step::Continue;
    }
    cutBuffer(lexer, lexer.size - 3);
    lexer.tokenEnd = lexer.size;
    ungetChar(in, c2);
    lexer.state = ReaderState::InEndTag;
    in.column -= 2;  // the end tag is then positioned at its "<"
    if (lexer.tokenStart < lexer.size) {
      // In SpaceIgnoring mode the text can only be a space owed from before.
      if (mode == LexerMode::SpaceIgnoring) dropTrailingSpace(lexer);
      return Step::ReturnText;
    }
    return Step::Continue;
  }
  if (mode == LexerMode::MarkupIgnoring) {
    lexer.lastWasSpace = false;
    lexer.state = ReaderState::InText;
    return Step::Continue;
  }
  switch (c) {
    case '!':
      return afterBang(doc, lexer);
    case '?':
      return enterDeclaration(lexer, ReaderState::InProcInstr) ? Step::ReturnText : Step::Continue;
    case '%':
      return enterDeclaration(lexer, ReaderState::InAsp) ? Step::ReturnText : Step::Continue;
    case '#':
      return enterDeclaration(lexer, ReaderState::InJste) ? Step::ReturnText : Step::Continue;
    default:
      break;
  }
  if (c >= 0 && isLetterChar(static_cast<std::uint32_t>(c))) {
    // Read "<" and the letter again in InStartTag.
    ungetChar(in, c);
    ungetChar(in, '<');
    cutBuffer(lexer, lexer.size - 2);
    lexer.tokenEnd = lexer.size;
    lexer.state = ReaderState::InStartTag;
    return lexer.tokenStart < lexer.size ? Step::ReturnText : Step::Continue;
  }
  // A "<" that starts nothing stays text; an "&" after it is read again as a reference.
  if (c == '&') {
    ungetChar(in, '&');
    cutBuffer(lexer, lexer.size - 1);
  }
  lexer.state = ReaderState::InText;
  lexer.lastWasSpace = false;
  return Step::Continue;
}

// ---- Text ----------------------------------------------------------------------

static bool keepsWhiteSpace(LexerMode mode) {
  return mode == LexerMode::PreformattedText || mode == LexerMode::MarkupIgnoring;
}

static void inText(Document& doc, Lexer& lexer, LexerMode& mode, int c) {
  const bool space = isSpaceChar(static_cast<std::uint32_t>(c));
  if (space && mode == LexerMode::SpaceIgnoring && lexer.size == lexer.tokenStart + 1) {
    // Leading white space: the token starts at the next character.
    cutBuffer(lexer, lexer.size - 1);
    lexer.lastWasSpace = false;
    syncLexerPosition(doc);
    return;
  }
  if (c == '<') {
    lexer.state = ReaderState::AfterLt;
    return;
  }
  if (!space) {
    if (c == '&' && mode != LexerMode::MarkupIgnoring) scanCharRef(doc, mode);
    if (mode == LexerMode::SpaceIgnoring) mode = LexerMode::MixedText;
    lexer.lastWasSpace = false;
    return;
  }
  if (!lexer.lastWasSpace) {
    lexer.lastWasSpace = true;
    if (!keepsWhiteSpace(mode) && c != ' ') replaceLastByte(lexer, ' ');
    return;
  }
  if (!keepsWhiteSpace(mode)) cutBuffer(lexer, lexer.size - 1);
}

// ---- The reader ------------------------------------------------------------------

// What ends a run of plain text: markup, references and white space.
static constexpr RunStops kPlainTextStops = runStops(asciiSet("<& \t\n\r\f"));
// What ends a run of preformatted text: markup and references (the stream
// stops at the white space that needs decoding by itself).
static constexpr RunStops kPreTextStops = runStops(asciiSet("<&\t\r\f"));

static Node* atEndOfInput(Document& doc, Lexer& lexer) {
  switch (lexer.state) {
    case ReaderState::AfterLt:
      // A final "<" or "</" is text, delivered with what came before it.
      lexer.state = ReaderState::InText;
      [[fallthrough]];
    case ReaderState::InText:
      if (lexer.tokenStart >= lexer.size) return nullptr;
      lexer.tokenEnd = lexer.size;
      dropTrailingSpace(lexer);
      return returnText(lexer);
    case ReaderState::InStartTag:
    case ReaderState::InEndTag:
      return nullptr;
    default:
      return finishDeclarationAtEnd(doc);
  }
}

Node* readToken(Document& doc, LexerMode mode) {
  Lexer& lexer = *doc.lexer;
  InputStream& in = *doc.docIn;
  const bool preToSpace = mode == LexerMode::PreformattedText && !optionOn(doc, OptionId::InputXml);

  lexer.token = nullptr;
  syncLexerPosition(doc);
  lexer.lastWasSpace = false;
  lexer.tokenStart = lexer.tokenEnd = lexer.size;

  for (;;) {
    // Runs of text that need no decoding and hold no markup, white space or
    // reference are copied straight from the input in one piece: each of
    // their characters would only be appended and clear lastWasSpace.
    if (lexer.state == ReaderState::InText && !lexer.pendingSpace) {
      if (mode == LexerMode::MixedText || mode == LexerMode::SpaceIgnoring) {
        // A blank after a character of the run is only appended and sets
        // lastWasSpace, so the run takes single blanks too.
        const PlainText run = takePlainText(in, kPlainTextStops, RunTakesSingleBlanks);
        if (run.size > 0) {
          appendBytes(lexer, run.bytes, run.size);
          lexer.lastWasSpace = run.bytes[run.size - 1] == ' ';
          mode = LexerMode::MixedText;
        }
      } else if (mode == LexerMode::PreformattedText) {
        // Preformatted text keeps its blanks and line feeds: each character
        // would only be appended and set lastWasSpace to whether it is white
        // space. A no-break space that becomes a blank stops the run.
        const PlainText run = takePlainText(in, kPreTextStops, preToSpace ? RunStopsAtNoBreakSpace : 0u);
        if (run.size > 0) {
          appendBytes(lexer, run.bytes, run.size);
          lexer.lastWasSpace = isSpaceChar(run.bytes[run.size - 1]);
        }
      }
    }
    int c = readChar(in);
    if (c < 0) return atEndOfInput(doc, lexer);
    if (lexer.pendingSpace) {
      appendByte(lexer, ' ');
      lexer.lastWasSpace = true;
      lexer.pendingSpace = false;
    }
    if (c == 0xA0 && preToSpace) c = ' ';
    appendCodePoint(lexer, static_cast<std::uint32_t>(c));

    switch (lexer.state) {
      case ReaderState::InText:
        inText(doc, lexer, mode, c);
        break;
      case ReaderState::AfterLt:
        if (afterLessThan(doc, lexer, mode, c) == Step::ReturnText) return returnText(lexer);
        break;
      case ReaderState::InEndTag:
        if (Node* tag = readEndTag(doc, lexer)) return tag;
        break;
      case ReaderState::InStartTag:
        return readStartTag(doc, lexer, mode);
      default: {
        Node* token = nullptr;
        if (scanDeclarationChar(doc, mode, c, token)) {
          lexer.token = token;
          return token;
        }
        break;
      }
    }
  }
}

static Node* nextTokenUncounted(Document& doc, LexerMode mode) {
  Lexer* lexer = doc.lexer;
  if (!lexer || !doc.docIn) return nullptr;
  if (lexer->pushed || lexer->insertedToken) {
    if (lexer->insertedToken) {
      if (lexer->pushed) {
        lexer->pushed = false;
        return lexer->insertedToken;
      }
      lexer->insertedToken = nullptr;
    }
    lexer->pushed = false;
    if (lexer->token && lexer->token->kind == NodeKind::TextNode && hasPendingReinsertion(*lexer)) {
      lexer->insertedToken = nextReopenedElement(doc);
      return lexer->insertedToken;
    }
    return lexer->token;
  }
  if (hasPendingReinsertion(*lexer)) {
    lexer->token = nextReopenedElement(doc);
    return lexer->token;
  }
  if (mode == LexerMode::RawContent) return readRawContent(doc, lexer->rawContainer);
  return readToken(doc, mode);
}

Node* nextToken(Document& doc, LexerMode mode) {
  Node* token = nextTokenUncounted(doc, mode);
  if (token) ++doc.lexer->tokensDelivered;
  return token;
}

}  // namespace vexa
