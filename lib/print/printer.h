#pragma once
// Pretty printer state: the line buffer, its one wrap point and the two
// indentation slots.
//
// Conventions:
// - Nothing is written to the output stream while a line is being built:
//   characters collect in `lineChars`, and only `writeLine`,
//   `breakAtWrapPoint`, `breakInValue`, `endLine` and `endLineIfAny` write to
//   the document's `docOut`, indentation first (as blanks), then the line.
// - Slot 0 of `indents` governs the line being built, slot 1 the line after
//   the next break; `pendingSlot` says which one receives value and string
//   starts (1 after a wrap point was refused because the line was too long).
// - The wrap column is the option `wrap`; 0 means lines are never wrapped.
//   Comparisons with it are unsigned.

#include <cstdint>

#include "context/allocator.h"

namespace vexa {

struct Document;
struct Node;

/// How a character or text is printed; bits passed down the tree printers.
enum PrintMode : std::uint32_t {
  PreText = 0x1,      ///< Preformatted content: no punctuation wrap points.
  CommentText = 0x2,  ///< Comment-like content: no escaping, no wrap points.
  ValueText = 0x4,    ///< Attribute value: blanks set no wrap points.
  NoBreak = 0x8,      ///< A blank of ordinary text becomes a non-breaking space.
  RawText = 0x10,     ///< Raw content (script, style, CDATA, server blocks): no escaping.
};

/// Indentation of one line and where a value or script string began in it;
/// -1 means not set.
struct IndentState {
  std::int32_t spaces = -1;
  std::int32_t valueStart = -1;
  std::int32_t stringStart = -1;
};

struct PrettyPrinter {
  Allocator* allocator = nullptr;      ///< The document's; owns lineChars.
  std::uint32_t* lineChars = nullptr;  ///< Characters of the current line, without indentation.
  std::uint32_t lineCapacity = 0;      ///< Entries allocated (0 before the first character).
  std::uint32_t lineLength = 0;        ///< Entries in use.
  std::uint32_t wrapPoint = 0;         ///< Index at which the line may be broken; 0 means none.
  std::uint32_t pendingSlot = 0;       ///< Slot receiving value and string starts.
  IndentState indents[2];              ///< 0: the line being built; 1: the line after the next break.
  // Working state of one save, beside the line itself.
  std::uint32_t entityVersions = 0;    ///< Versions whose entity names may be written.
  bool entityVersionsKnown = false;    ///< entityVersions holds this save's answer.
  bool splitCDataEnd = false;          ///< Raw text inside a CDATA wrapper: "]]>" is split.
  const Node* spaceAnswerNode = nullptr;  ///< Element whose "follows white space" answer is kept.
  bool spaceAnswer = false;
};

/// Forgets what one save worked out (entity versions, kept answers): a tree
/// printer's entry calls it.
inline void startSave(PrettyPrinter& printer) {
  printer.entityVersionsKnown = false;
  printer.spaceAnswerNode = nullptr;
}

void initPrinter(Document& doc);
/// Frees the line buffer and re-initialises the printer.
void freePrinter(Document& doc);

// ---- The line buffer ------------------------------------------------------

/// Grows the buffer so that index `index` + 1 fits; panics when memory runs out.
void growLineBuffer(PrettyPrinter& printer, std::uint32_t index);

/// WARNING: called per output character; keep it inline and branch-light.
inline void addLineChar(PrettyPrinter& printer, std::uint32_t ch) {
  if (printer.lineLength + 1 >= printer.lineCapacity) growLineBuffer(printer, printer.lineLength);
  printer.lineChars[printer.lineLength++] = ch;
}
void addLineChar(Document& doc, std::uint32_t ch);
/// addLineChar for each byte of an ASCII text.
void addLineText(Document& doc, const char* text);
/// The spaces of slot 0, or 0 when unset.
std::uint32_t currentIndent(const Document& doc);

// ---- Wrap points ----------------------------------------------------------

/// Sets the wrap point at the end of the line when the line still fits with
/// the indent; otherwise records the indent for the continuation line.
/// Returns whether it fitted.
bool markWrapPoint(Document& doc, std::uint32_t indent);
/// markWrapPoint inside an attribute value, carrying the value and string starts.
bool markWrapPointInValue(Document& doc, std::uint32_t indent, std::int32_t valueStart, std::int32_t stringStart);
std::int32_t setValueStart(Document& doc);
void clearValueStart(Document& doc);
std::int32_t clearStringStart(Document& doc);
std::int32_t toggleStringStart(Document& doc);

// ---- Writing lines --------------------------------------------------------

/// Writes the line up to the wrap point and moves the rest to the front.
void breakAtWrapPoint(Document& doc);
/// The same inside an attribute value: the broken line ends with a blank (or
/// a backslash inside a script string) and the value's blanks are kept.
void breakInValue(Document& doc);
/// Breaks at the wrap point when the line with its indent reached the wrap
/// column; true when it had.
bool wrapIfFull(Document& doc);
/// wrapIfFull, giving an unindented continuation line the indent.
void wrapIfFullAt(Document& doc, std::uint32_t indent);
/// Writes the whole line without a line break and empties it.
void writeLine(Document& doc);
/// Ends the current output line at the given indent, writing a line break even
/// when the line is empty.
void endLine(Document& doc, std::uint32_t indent);
/// Ends the line only when it holds characters.
void endLineIfAny(Document& doc, std::uint32_t indent);

// ---- Wrap suspension ------------------------------------------------------

/// Sets the wrap column so that no line is too long; returns the old value.
std::uint32_t suspendWrap(Document& doc);
std::uint32_t suspendWrapIf(Document& doc, bool condition);
void resumeWrap(Document& doc, std::uint32_t saved);

}  // namespace vexa
