// The parsers of the document's structure: html, head, title, script-like
// raw content, body, frameset, noframes and empty elements.
//
// Conventions (shared by every content parser, see parser_support.h): a
// parser owns each token nextToken gives it until it appends, pushes back or
// releases it; tokens without a tag definition are discarded before any rule;
// a child is appended first and then parsed through runTagParser.
#include "context/deep_call.h"
#include "context/document.h"
#include "lexer/lexer.h"
#include "lexer/strings.h"
#include "lexer/token_reader.h"
#include "lexer/tree.h"
#include "lexer/version.h"
#include "clean/style_rules.h"
#include "parser/content_parsers.h"
#include "parser/inline_stack.h"
#include "parser/parser_support.h"
#include "report/report.h"
#include "vexa/vexa.h"

namespace vexa {


// Frameset variants of HTML 4.0, 4.01 and XHTML 1.0.
static constexpr VersionSet kFramesetVersions = 0x490;

// Any nonzero option value counts as on. parseHtml uses the answer to choose where a body goes,
// while the frameset and noframes parsers set their accessProblems bits when it is off.
static bool accessChecking(const Document& doc) { return optionValue(doc, OptionId::AccessibilityCheck) != 0; }

// Searches from the end, so with several matching children the last one wins. A null parent gives
// null.
static Node* lastChildWithTag(Node* parent, TagId id) {
  for (Node* child = parent ? parent->lastChild : nullptr; child; child = child->prev)
    if (hasTagId(child, id)) return child;
  return nullptr;
}

// ---- html ------------------------------------------------------------------------

// The head: the head token itself, or an implied head in front of the first
// token that is not head content.
static void parseHtmlHead(Document& doc, Node* html) {
  Node* head = nullptr;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, html, token)) continue;
    if (hasTagId(token, TagHead)) {
      if (token->kind == NodeKind::EndTagNode) {
        // A </head> before any head closes an implied one.
        pushBackToken(doc);
        // head stays null here, so an implied head is made below. Its parseHead reads the pushed
        // back </head> as its own end tag and closes at once.
        break;
      }
      token->kind = NodeKind::StartTagNode;
      head = token;
      break;
    }
    if (hasTagId(token, TagHtml)) {
      discardToken(doc, html, token);
      continue;
    }
    if (placeMiscNode(html, token)) continue;
    // The token is read again inside the implied head. For a document starting with <p>, parseHead
    // finds that p is not head content, pushes it back and returns, which leaves an empty head and
    // gives the p to parseHtml.
    pushBackToken(doc);
    break;
  }
  // Also reached when the input ends before a head is found, so the html element gets a head even
  // for empty input.
  if (!head) head = makeImpliedElement(doc, TagHead);
  appendAndParse(doc, html, head, LexerMode::SpaceIgnoring);
}

// A noframes element of the frameset to run again; a self-closed one becomes
// a container.
static Node* reuseNoFrames(Node* noframes) {
  if (noframes->kind == NodeKind::EmptyTagNode) noframes->kind = NodeKind::StartTagNode;
  return noframes;
}

// The frameset pointer decides the course. While it is null, the first body, real or implied,
// takes the rest of the input and the method returns. Once it is set, the loop runs on to the end
// of the input and collects loose content in a single noframes element of that frameset. The one
// exception is a body start tag under accessibility checking, which is parsed as a child of html
// and ends the loop.
void parseHtml(Document& doc, Node* html, LexerMode mode) {
  setOption(&doc, OptionId::InputXml, 0);
  parseHtmlHead(doc, html);

  Node* frameset = nullptr;
  Node* noframes = nullptr;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, html, token)) continue;
    if (hasTagId(token, TagHtml)) {
      // After a frameset an </html> is expected at this point, because parseFrameSet returns at
      // its own end tag and leaves the rest to this loop. It is then simply released.
      if (token->kind != NodeKind::StartTagNode && !frameset) {
        discardToken(doc, html, token);
      } else {
        releaseNodes(doc, token);
      }
      continue;
    }
    if (placeMiscNode(html, token)) continue;

    if (hasTagId(token, TagBody)) {
      if (token->kind != NodeKind::StartTagNode) {
        discardToken(doc, html, token);
        continue;
      }
      if (accessChecking(doc) || !frameset) {
        // The complement mask rules the frameset variants out. The noframes path below passes the
        // plain mask and keeps nothing but them.
        narrowVersions(doc, ~kFramesetVersions);
        appendAndParse(doc, html, token, mode);
        return;
      }
      // A body in a frameset document belongs in its noframes element.
      pushBackToken(doc);
      // The body token has been pushed back, so parseNoFrames reads it and appends it. This step
      // has to provide just the container, and must not append the body itself.
      if (!noframes) {
        noframes = makeImpliedElement(doc, TagNoframes);
        appendChild(frameset, noframes);
        reportImplied(doc, frameset, noframes);
      }
      // parseChild instead of appendAndParse, because the noframes is already linked into the
      // frameset. Running its parser again adds to the same element.
      parseChild(doc, reuseNoFrames(noframes), LexerMode::SpaceIgnoring);
      continue;
    }

    if (hasTagId(token, TagFrameset)) {
      if (token->kind != NodeKind::StartTagNode) {
        discardToken(doc, html, token);
        continue;
      }
      // A repeated frameset is reported but still appended and parsed. The frameset variable keeps
      // pointing at the first one, so later loose content goes there.
      if (frameset) reportTagFault(doc, html, token, MessageCode::RepeatedFrameset);
      appendAndParse(doc, html, token, LexerMode::SpaceIgnoring);
      if (!frameset) frameset = token;
      // parseFrameSet may have added noframes elements of its own. The last one is picked up here
      // so that later content joins it instead of opening another; when there is none, the earlier
      // value stays.
      if (Node* last = lastChildWithTag(frameset, TagNoframes)) noframes = last;
      continue;
    }

    if (hasTagId(token, TagNoframes)) {
      if (token->kind != NodeKind::StartTagNode) {
        discardToken(doc, html, token);
        continue;
      }
      if (frameset) {
        // A second noframes tag is dropped and its content is parsed into the existing element.
        // For <noframes>a</noframes><noframes>b</noframes> after a frameset, a and b end up under
        // one noframes.
        if (noframes) {
          releaseNodes(doc, token);
        } else {
          appendChild(frameset, token);
          noframes = token;
        }
        parseChild(doc, reuseNoFrames(noframes), LexerMode::SpaceIgnoring);
        continue;
      }
      // Without a frameset the noframes tag has no meaning, so the tag goes and an implied body
      // takes the content that follows it.
      discardToken(doc, html, token);
      appendAndParse(doc, html, makeImpliedElement(doc, TagBody), mode);
      return;
    }

    // Must come before the implied body below. A late <title> after </head> is moved to the head
    // and does not open a body.
    if (isElementKind(token) && modelHas(token, HeadContent)) {
      relocateToHead(doc, html, token);
      continue;
    }
    if (frameset && isElementKind(token) && hasTagId(token, TagFrame)) {
      discardToken(doc, html, token);
      continue;
    }

    // From here on the token belongs to real content and will be read again by the noframes or
    // body chosen below. The report that follows still reads the node, so pushing it back must not
    // free it.
    pushBackToken(doc);
    if (frameset) {
      if (noframes) {
        reportTagProblem(doc, html, token, MessageCode::NotInsideNoframes);
        reuseNoFrames(noframes);
      } else {
        noframes = makeImpliedElement(doc, TagNoframes);
        appendChild(frameset, noframes);
      }
      narrowVersions(doc, kFramesetVersions);
      parseChild(doc, noframes, LexerMode::SpaceIgnoring);
      continue;
    }
    Node* body = makeImpliedElement(doc, TagBody);
    reportImplied(doc, html, body);
    narrowVersions(doc, ~kFramesetVersions);
    appendAndParse(doc, html, body, mode);
    return;
  }
  // The input ended without body content. A plain document still gets an empty body, while a
  // frameset document stands without one.
  if (!frameset) appendAndParse(doc, html, makeImpliedElement(doc, TagBody), mode);
}

// ---- head ------------------------------------------------------------------------

static bool isStylesheetInstruction(const Node* token) {
  // A processing instruction may have no element name, so the null test has to stand before the
  // comparison.
  return token->kind == NodeKind::ProcInstrNode && token->element &&
         compareExact(token->element, "xml-stylesheet") == 0;
}

// Ends at </head>, at text, or at the first tag that is not head content. In the last two cases
// the token is pushed back, so the html parser decides where it goes. The end of the input also
// ends the head, without a report.
void parseHead(Document& doc, Node* head, LexerMode) {
  int titles = 0;
  int bases = 0;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, head, token)) continue;
    if (token->tag == head->tag && isTagToken(token)) {
      if (token->kind == NodeKind::EndTagNode) {
        closeElement(doc, head, token, false);
        return;
      }
      discardToken(doc, head, token);
      continue;
    }
    if (isStartTagOf(token, TagHtml)) {
      discardToken(doc, head, token);
      continue;
    }
    // Text cannot stand in a head, so it ends the head. parseHtml has no frameset yet at this
    // point and opens an implied body for it.
    if (token->kind == NodeKind::TextNode) {
      reportTagProblem(doc, head, token, MessageCode::NotAllowedInElement);
      pushBackToken(doc);
      return;
    }
    // Tested ahead of placeMiscNode, which would otherwise get the first chance to place the
    // instruction inside the head. It goes in front of the html element, which is why the parent
    // must be html.
    if (isStylesheetInstruction(token) && hasTagId(head->parent, TagHtml)) {
      reportTagProblem(doc, head, token, MessageCode::NotAllowedInElement);
      placeBefore(head->parent, token);
      continue;
    }
    if (placeMiscNode(head, token)) continue;
    if (token->kind == NodeKind::DoctypeNode) {
      handleMisplacedDoctype(doc, head, token);
      continue;
    }
    if (isTagToken(token) && !modelHas(token, HeadContent)) {
      // HTML allows </head> to be left out, so a body tag is a normal end of the head there. XHTML
      // requires the end tag, hence the report.
      if (doc.lexer->xhtmlInput) reportTagProblem(doc, head, token, MessageCode::NotAllowedInElement);
      pushBackToken(doc);
      return;
    }
    if (isElementKind(token)) {
      // The counters are compared before they are raised. The first title tests 0 > 0 and passes,
      // the second tests 1 > 0 and is reported. A repeated title or base is still kept in the
      // tree.
      const bool repeated = (hasTagId(token, TagTitle) && titles++ > 0) || (hasTagId(token, TagBase) && bases++ > 0);
      if (repeated) reportTagProblem(doc, head, token, MessageCode::TooManyElementsIn);
      appendAndParse(doc, head, token, LexerMode::SpaceIgnoring);
      continue;
    }
    discardToken(doc, head, token);
  }
}

// ---- title and raw content ---------------------------------------------------------

void parseTitle(Document& doc, Node* title, LexerMode) {
  while (Node* token = nextToken(doc, LexerMode::MixedText)) {
    if (discardUntagged(doc, title, token)) continue;
    if (token->kind == NodeKind::StartTagNode && hasTagId(token, TagTitle)) {
      reportTagProblem(doc, title, token, MessageCode::StartTagMeantAsEndTag);
      // In <title>News<title> the second tag is turned into an end tag and pushed back, so the
      // next round closes the title through the ordinary path below.
      token->kind = NodeKind::EndTagNode;
      pushBackToken(doc);
      continue;
    }
    if (isOwnEndTag(title, token)) {
      closeElement(doc, title, token);
      return;
    }
    if (token->kind == NodeKind::TextNode) {
      // Leading space is removed just from the first text, since space after an existing child may
      // separate words. Text with nothing left is released, so the title gets no empty text node.
      if (!title->firstChild) shedLeadingSpace(doc, title, token);
      if (isEmptyText(token)) {
        releaseNodes(doc, token);
      } else {
        appendChild(title, token);
      }
      continue;
    }
    // Another tag ends the title, so that a forgotten </title> does not swallow the markup after
    // it. The title's own start and end tags must be handled before this test.
    if (isTagToken(token)) {
      endElementBefore(doc, title, token);
      return;
    }
    if (placeMiscNode(title, token)) continue;
    discardToken(doc, title, token);
  }
  reportMissingEnd(doc, title);
}

// Takes the content as one raw text node and then expects the matching end tag as the very next
// token.
void parseScript(Document& doc, Node* element, LexerMode) {
  Lexer& lexer = *doc.lexer;
  // Tells the raw content reader which element it is inside. It has to be cleared before the next
  // token is read, because that read is ordinary markup again.
  lexer.rawContainer = element;
  Node* text = nextToken(doc, LexerMode::RawContent);
  lexer.rawContainer = nullptr;
  if (!text) {
    reportMissingEnd(doc, element);
    return;
  }
  appendChild(element, text);
  Node* token = nextToken(doc, LexerMode::SpaceIgnoring);
  if (isOwnEndTag(element, token)) {
    closeElement(doc, element, token, false);
    return;
  }
  // At the end of the input the raw content reader has already reported the
  // missing end tag; it is reported once.
  if (!token) return;
  // Something other than the end tag follows the raw text. The element ends here, and the token
  // goes back to the parser that holds the element.
  reportMissingEnd(doc, element);
  pushBackToken(doc);
}

// ---- body ------------------------------------------------------------------------

static bool holdsContent(const Lexer& lexer, const Node* object) {
  for (const Node* child = object->firstChild; child; child = child->next) {
    if (child->kind == NodeKind::TextNode && !isSpaceOnlyText(lexer, child)) return true;
    if (isElementKind(child) && !hasTagId(child, TagParam)) return true;
  }
  return false;
}

// object elements with real content that were parsed in the head belong at
// the start of the body.
static void moveObjectsFromHead(Document& doc, Node* body) {
  Node* html = body->parent;
  if (!hasTagId(html, TagHtml)) return;
  Node* head = nullptr;
  for (Node* child = html->firstChild; child; child = child->next)
    if (hasTagId(child, TagHead)) head = child;
  // Just the document's main body receives the objects. A body inside a noframes has already been
  // turned away by the parent test above.
  if (!head || bodyOf(doc) != body) return;
  Node* child = head->firstChild;
  while (child) {
    // Read before the child is unlinked, because prependChild gives it new neighbours in the body.
    Node* next = child->next;
    if (hasTagId(child, TagObject) && holdsContent(*doc.lexer, child)) {
      unlinkNode(child);
      prependChild(body, child);
    }
    child = next;
  }
}

namespace {
// What parseBody carries from one token to the next. reopenPending means that inline elements
// still on the stack are to be re-opened at the next text or inline element; it starts true and is
// set again by block content. mixed means that a run of text and inline content is under way, so
// spaces matter and tokens are read in MixedText mode.
struct BodyState {
  bool reopenPending = true;
  bool mixed = false;
};
}  // namespace

// A token that is neither block nor inline content (or an input field) met
// in the body. Returns false when the body must end (the token pushed back).
static bool placeNonFlowToken(Document& doc, Node* body, Node* token, BodyState& state) {
  if (!modelHas(token, HeadContent)) reportTagProblem(doc, body, token, MessageCode::NotAllowedInElement);
  if (modelHas(token, HtmlStructure)) {
    if (hasTagId(token, TagBody) && body->implicit && !body->attrs) {
      body->attrs = token->attrs;
      // The attribute list now belongs to the implied body. The pointer must be cleared before the
      // token is released, or the list would be freed along with it.
      token->attrs = nullptr;
    }
    releaseNodes(doc, token);
    return true;
  }
  if (modelHas(token, HeadContent)) {
    relocateToHead(doc, body, token);
    return true;
  }
  // Picks the parent a stray token needs: a list item outside a list gets a ul, a definition item
  // a dl, a cell or row a table, an input field a form. An end tag of a table part opens no table
  // and falls through to the rules below.
  TagId container = TagUnknown;
  if (modelHas(token, ListItem)) {
    container = TagUl;
  } else if (modelHas(token, DefListItem)) {
    container = TagDl;
  } else if (modelHas(token, TableContent | RowGroup | RowContent) && token->kind != NodeKind::EndTagNode) {
    container = TagTable;
  } else if (hasTagId(token, TagInput)) {
    container = TagForm;
  }
  if (container != TagUnknown) {
    // Pushed back before the container is parsed, so that the container's own parser reads the
    // token as its first content.
    pushBackToken(doc);
    Node* implied = makeImpliedElement(doc, container);
    if (container == TagUl) styleImpliedList(doc, implied);
    doc.lexer->blocksExcluded = true;
    // The container takes the token's place as a block of the body: reported
    // as inferred, and the inline elements open before it are re-opened after it.
    state.mixed = false;
    state.reopenPending = true;
    reportImplied(doc, body, implied);
    parseImpliedFor(doc, body, implied, LexerMode::SpaceIgnoring);
    return true;
  }
  if (modelHas(token, FormField | ObjectLike)) {
    // The report at the top has already covered this token, so it is released without another.
    releaseNodes(doc, token);
    return true;
  }
  // Only the noframes element around a body takes anything else back; a body
  // of its own keeps the rest of the document and drops the stray token
  // (a frame, or an end tag of a table part).
  if (hasTagId(body->parent, TagNoframes)) {
    pushBackToken(doc);
    return false;
  }
  discardToken(doc, body, token);
  return true;
}

// An html body reads to the end of the input: neither </body> nor </html> stops it, and what
// follows them still joins the body. A body inside a noframes ends earlier, at its </body> or at a
// tag that belongs to the frameset around it.
void parseBody(Document& doc, Node* body, LexerMode) {
  Lexer& lexer = *doc.lexer;
  moveObjectsFromHead(doc, body);
  BodyState state;
  while (Node* token = nextToken(doc, state.mixed ? LexerMode::MixedText : LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, body, token)) continue;
    if (token->kind == NodeKind::StartTagNode && hasTagId(token, TagBody)) {
      discardToken(doc, body, token);
      continue;
    }
    if (hasTagId(token, TagHtml)) {
      // The first </html> just sets the flag. A second one, or a start tag, is reported. The token
      // is released in each case.
      if (isElementKind(token) || lexer.seenHtmlEnd) {
        reportTagProblem(doc, body, token, MessageCode::DiscardingUnexpected);
      } else {
        lexer.seenHtmlEnd = true;
      }
      releaseNodes(doc, token);
      continue;
    }
    // The tag is reported but then treated like other body content. An </html> has been consumed
    // above and does not count as content after the body.
    if (lexer.seenBodyEnd && isTagToken(token)) reportTagProblem(doc, body, token, MessageCode::ContentAfterBody);

    const bool inNoFrames = hasTagId(body->parent, TagNoframes);
    if (isEndTagOf(token, TagBody)) {
      body->closed = true;
      shedEdgeSpaces(body, doc);
      releaseNodes(doc, token);
      lexer.seenBodyEnd = true;
      // Returning lets parseNoFrames read its own end tag. The main body goes on, with mixed
      // cleared because the text run is over.
      if (inNoFrames) return;
      state.mixed = false;
      continue;
    }
    if (token->kind == NodeKind::StartTagNode && hasTagId(token, TagNoframes)) {
      appendChild(body, token);
      const LexerMode current = state.mixed ? LexerMode::MixedText : LexerMode::SpaceIgnoring;
      callDeep(doc, [&] { parseBlock(doc, token, current); });
      continue;
    }
    // The </body> may be missing inside a noframes. In <noframes><body>text</noframes> the end tag
    // closes the body here and is pushed back, so parseNoFrames can close itself with it.
    if (inNoFrames &&
        (isEndTagOf(token, TagNoframes) || hasTagId(token, TagFrame) || hasTagId(token, TagFrameset))) {
      shedEdgeSpaces(body, doc);
      pushBackToken(doc);
      return;
    }

    if (token->kind == NodeKind::TextNode) {
      // A lone space between blocks has no effect and is dropped. Within a text run it separates
      // words, so it is kept as content.
      const bool singleSpace = token->end - token->start <= 1 && isSpaceOnlyText(lexer, token);
      if (singleSpace && !state.mixed) {
        releaseNodes(doc, token);
        continue;
      }
      narrowVersions(doc, ~VersionSet{0x125});
      if (state.reopenPending) {
        state.reopenPending = false;
        // A positive result means that inline elements are being re-opened ahead of this token and
        // that the token has been handed over to come after them. It must not be appended here as
        // well. The flag is cleared first so that the same elements are not re-opened twice.
        if (reopenInline(doc, token) > 0) continue;
      }
      appendChild(body, token);
      state.mixed = true;
      continue;
    }
    if (placeMiscNode(body, token)) continue;
    if (token->kind == NodeKind::DoctypeNode) {
      handleMisplacedDoctype(doc, body, token);
      continue;
    }

    if ((isElementKind(token) || token->kind == NodeKind::EndTagNode) && !hasTagId(token, TagParam)) {
      lexer.blocksExcluded = false;
      // An input field is sent this way even if its model says inline, so that it gets an implied
      // form around it.
      if (hasTagId(token, TagInput) || !modelHas(token, Block | Inline)) {
        if (!placeNonFlowToken(doc, body, token, state)) return;
        continue;
      }
      if (token->kind == NodeKind::EndTagNode) {
        // Some stray end tags become elements: </br> turns into <br>, and </p> into an empty
        // implied paragraph. The end tag of another inline element takes that element off the
        // inline stack, stays an end tag and is discarded at the bottom of the loop.
        if (hasTagId(token, TagBr)) {
          token->kind = NodeKind::StartTagNode;
        } else if (hasTagId(token, TagP)) {
          token->kind = NodeKind::EmptyTagNode;
          token->implicit = true;
        } else if (modelIsInline(token)) {
          popInline(doc, token);
        }
      }
      if (isElementKind(token)) {
        // An inline element that may also hold blocks counts as a block here: it ends the text run
        // and calls for inline elements to be re-opened after it.
        if (!modelIsInline(token) || modelHas(token, Mixed)) {
          state.mixed = false;
          state.reopenPending = true;
        } else {
          narrowVersions(doc, ~VersionSet{hasTagId(token, TagImg) ? 0x124u : 0x125u});
          // Re-opened elements arrive as implied tokens. Leaving them out keeps them from starting
          // another round of re-opening.
          if (state.reopenPending && !token->implicit) {
            state.reopenPending = false;
            if (reopenInline(doc, token) > 0) continue;
          }
          state.mixed = true;
        }
        if (token->implicit) reportImplied(doc, body, token);
        appendAndParse(doc, body, token, state.mixed ? LexerMode::MixedText : LexerMode::SpaceIgnoring);
        continue;
      }
    }
    discardToken(doc, body, token);
  }
}

// ---- frames ------------------------------------------------------------------------

void parseFrameSet(Document& doc, Node* frameset, LexerMode) {
  if (!accessChecking(doc)) doc.accessProblems |= 0x10;
  while (Node* token = nextToken(doc, LexerMode::SpaceIgnoring)) {
    if (discardUntagged(doc, frameset, token)) continue;
    if (isOwnEndTag(frameset, token)) {
      closeElement(doc, frameset, token);
      return;
    }
    if (placeMiscNode(frameset, token)) continue;
    if (isElementKind(token) && modelHas(token, HeadContent)) {
      relocateToHead(doc, frameset, token);
      continue;
    }
    // The body is pushed back and read again by the new noframes. parseHtml later finds this
    // noframes as the last one in the frameset and adds further content to it.
    if (hasTagId(token, TagBody)) {
      pushBackToken(doc);
      Node* noframes = makeImpliedElement(doc, TagNoframes);
      reportImplied(doc, frameset, noframes);
      appendAndParse(doc, frameset, noframes, LexerMode::SpaceIgnoring);
      continue;
    }
    if (modelHas(token, FrameContent) && token->kind == NodeKind::StartTagNode) {
      appendChild(frameset, token);
      doc.lexer->blocksExcluded = false;
      parseChild(doc, token, LexerMode::MixedText);
      continue;
    }
    // A self-closed frame has no content, so it is appended without running a parser that would
    // read its siblings.
    if (modelHas(token, FrameContent) && token->kind == NodeKind::EmptyTagNode) {
      appendChild(frameset, token);
      continue;
    }
    if (isElementKind(token) && hasTagId(token, TagA)) doc.accessProblems |= 0x40;
    discardToken(doc, frameset, token);
  }
  // Reached just at the end of the input, since the frameset's own end tag returns from inside the
  // loop.
  reportMissingEnd(doc, frameset);
}

// Works in two stages. Until the document has a body, content opens one, real or implied, inside
// this noframes. Once a body exists, further text and elements are added to that body, wherever it
// stands.
void parseNoFrames(Document& doc, Node* noframes, LexerMode) {
  Lexer& lexer = *doc.lexer;
  if (!accessChecking(doc)) doc.accessProblems |= 0x20;
  for (;;) {
    Node* token = nextToken(doc, LexerMode::SpaceIgnoring);
    if (!token) {
      reportMissingEnd(doc, noframes);
      return;
    }
    if (discardUntagged(doc, noframes, token)) continue;
    if (isOwnEndTag(noframes, token)) {
      closeElement(doc, noframes, token);
      return;
    }
    if (hasTagId(token, TagFrame) || hasTagId(token, TagFrameset)) {
      shedEdgeSpaces(noframes, doc);
      if (token->kind == NodeKind::EndTagNode) {
        discardToken(doc, noframes, token);
      } else {
        // A new frame or frameset shows that the </noframes> was left out. The tag is pushed back
        // so that the frameset parser can take it as its next child.
        reportTagProblem(doc, noframes, token, MessageCode::MissingEndTagBefore);
        pushBackToken(doc);
      }
      return;
    }
    if (isElementKind(token) && hasTagId(token, TagHtml)) {
      discardToken(doc, noframes, token);
      continue;
    }
    if (placeMiscNode(noframes, token)) continue;
    if (token->kind == NodeKind::StartTagNode && hasTagId(token, TagBody)) {
      // Must be read before the body is parsed, because parseBody sets seenBodyEnd at this body's
      // own </body>. Read afterwards, the flag could not tell an earlier body from this one.
      const bool afterBodyEnd = lexer.seenBodyEnd;
      appendAndParse(doc, noframes, token, LexerMode::SpaceIgnoring);
      // The document already has another body that has ended. This one becomes a div and is moved
      // into it, so its content is kept without a second body in the tree.
      if (afterBodyEnd && bodyOf(doc) != token) {
        renameElement(doc, token, TagDiv, false, false);
        relocateToBody(doc, token);
      }
      continue;
    }
    // Text has no tag definition either, so it is let through by kind before the tag test drops
    // the rest.
    if (token->kind != NodeKind::TextNode && (!token->tag || token->kind == NodeKind::EndTagNode)) {
      discardToken(doc, noframes, token);
      continue;
    }
    Node* body = bodyOf(doc);
    if (!body) {
      // A body has ended but none can be found in the tree, so the content is dropped and no new
      // body is opened.
      if (lexer.seenBodyEnd) {
        discardToken(doc, noframes, token);
        continue;
      }
      pushBackToken(doc);
      Node* implied = makeImpliedElement(doc, TagBody);
      if (optionOn(doc, OptionId::OutputXml)) reportImplied(doc, noframes, implied);
      appendAndParse(doc, noframes, implied, LexerMode::SpaceIgnoring);
      continue;
    }
    if (token->kind == NodeKind::TextNode) {
      // The text is pushed back and becomes the content of an implied paragraph placed in the
      // existing body, so it does not stand there bare.
      pushBackToken(doc);
      Node* p = makeImpliedElement(doc, TagP);
      reportTagProblem(doc, noframes, p, MessageCode::ContentAfterBody);
      parseImpliedFor(doc, body, p, LexerMode::SpaceIgnoring);
      continue;
    }
    appendAndParse(doc, body, token, LexerMode::SpaceIgnoring);
  }
}

// ---- empty elements ----------------------------------------------------------------

void parseEmpty(Document& doc, Node* element, LexerMode mode) {
  // In HTML an empty element has no end tag, so no token is read. In XHTML <br></br> is valid, and
  // the end tag has to be consumed here.
  if (!doc.lexer->xhtmlInput) return;
  Node* token = nextToken(doc, mode);
  if (!token) return;
  if (isOwnEndTag(element, token)) {
    releaseNodes(doc, token);
    return;
  }
  // With <br>text in XHTML input, the text shows that the element was not closed. The element is
  // reported, and the text goes back to become its sibling instead of its child.
  reportTagProblem(doc, element, element, MessageCode::ElementNotEmptyOrClosed);
  pushBackToken(doc);
}

}  // namespace vexa
