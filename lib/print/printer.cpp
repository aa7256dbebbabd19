/*
 * Builds output lines character by character and breaks each at its one remembered wrap point once
 * indent plus length reach the wrap column. Callers add characters, mark wrap points between them
 * and end the line; a break writes the front part, moves the rest to index 0 and rebases the value
 * and string starts. The line's state lives in doc.printer, so initPrinter must run before the
 * first character. Indentation and the closing backslash are decided from slot 0 and the wrap
 * point, so they are written before the slots shift.
 */
#include "print/printer.h"

#include <cstring>

#include "context/document.h"
#include "print/print_shared.h"
#include "streams/output_stream.h"

namespace vexa {

// Overwrites lineChars without freeing it, so a printer that already holds a buffer must go
// through freePrinter.
void initPrinter(Document& doc) {
  doc.printer = PrettyPrinter{};
  doc.printer.allocator = doc.allocator;
}

void freePrinter(Document& doc) {
  if (doc.printer.allocator) doc.printer.allocator->free(doc.printer.lineChars);
  initPrinter(doc);
}

// ---- The line buffer ------------------------------------------------------

void growLineBuffer(PrettyPrinter& printer, std::uint32_t index) {
  Allocator& a = *printer.allocator;
  // Counted in 64 bits so that doubling cannot wrap around. The loop demands one entry beyond
  // index + 1: for index 255 a capacity of 256 is not enough and becomes 512.
  std::uint64_t capacity = printer.lineCapacity ? printer.lineCapacity : 256;
  while (capacity <= std::uint64_t{index} + 1) capacity *= 2;
  // The line length is an unsigned 32-bit count: a line cannot hold more.
  if (capacity > 0x80000000u) a.panic("Out of memory!");
  void* block = a.realloc(printer.lineChars, capacity * sizeof(std::uint32_t));
  if (!block) a.panic("Out of memory!");
  printer.lineChars = static_cast<std::uint32_t*>(block);
  // Only the added entries are cleared, so lineCapacity must still hold the old size here.
  std::memset(printer.lineChars + printer.lineCapacity, 0,
              (capacity - printer.lineCapacity) * sizeof(std::uint32_t));
  printer.lineCapacity = static_cast<std::uint32_t>(capacity);
}

void addLineChar(Document& doc, std::uint32_t ch) { addLineChar(doc.printer, ch); }

void addLineText(Document& doc, const char* text) {
  for (; text && *text; ++text) addLineChar(doc.printer, static_cast<unsigned char>(*text));
}

std::uint32_t currentIndent(const Document& doc) {
  const std::int32_t spaces = doc.printer.indents[0].spaces;
  return spaces < 0 ? 0 : static_cast<std::uint32_t>(spaces);
}

// ---- Wrap points ----------------------------------------------------------

static bool fitsWith(const Document& doc, std::uint32_t indent) {
  return doc.printer.lineLength + indent < wrapColumn(doc);
}

// With wrap 68 and indent 4, a line of 63 characters takes the mark (67 < 68) and one of 64
// refuses it. A refusal leaves the earlier wrap point in place, which is where the line will later
// break.
bool markWrapPoint(Document& doc, std::uint32_t indent) {
  PrettyPrinter& p = doc.printer;
  if (fitsWith(doc, indent)) {
    if (p.indents[0].spaces < 0) p.indents[0].spaces = static_cast<std::int32_t>(indent);
    p.wrapPoint = p.lineLength;
    return true;
  }
  // Only the first refusal counts: its indent belongs to the text right after the coming break,
  // and later ones must not replace it.
  if (p.pendingSlot == 0) {
    p.indents[1].spaces = static_cast<std::int32_t>(indent);
    p.pendingSlot = 1;
  }
  return false;
}

// A start that lies after the wrap point moves to the continuation line.
static void carryStart(std::int32_t& from, std::int32_t& to, std::uint32_t wrapPoint) {
  // Compared as signed 64-bit values, so an unset start of -1 stays below every wrap point. A
  // start at 50 with the wrap point at 40 becomes 10 on the next line.
  if (std::int64_t{from} > std::int64_t{wrapPoint}) {
    to = from - static_cast<std::int32_t>(wrapPoint);
    from = -1;
  }
}

bool markWrapPointInValue(Document& doc, std::uint32_t indent, std::int32_t valueStart, std::int32_t stringStart) {
  PrettyPrinter& p = doc.printer;
  // Read before markWrapPoint, which may set pendingSlot itself; the starts are carried over on
  // the first refusal only.
  const bool wasPending = p.pendingSlot != 0;
  const bool fits = markWrapPoint(doc, indent);
  if (!fits && !wasPending) {
    carryStart(p.indents[0].stringStart, p.indents[1].stringStart, p.wrapPoint);
    carryStart(p.indents[0].valueStart, p.indents[1].valueStart, p.wrapPoint);
  }
  p.indents[p.pendingSlot].valueStart = valueStart;
  p.indents[p.pendingSlot].stringStart = stringStart;
  return fits;
}

std::int32_t setValueStart(Document& doc) {
  PrettyPrinter& p = doc.printer;
  p.indents[p.pendingSlot].valueStart = static_cast<std::int32_t>(p.lineLength);
  return p.indents[p.pendingSlot].valueStart;
}

void clearValueStart(Document& doc) { doc.printer.indents[doc.printer.pendingSlot].valueStart = -1; }

std::int32_t clearStringStart(Document& doc) {
  doc.printer.indents[doc.printer.pendingSlot].stringStart = -1;
  return -1;
}

// Called at each end of a script string: the first call records where it opens, the next one
// clears the start again.
std::int32_t toggleStringStart(Document& doc) {
  PrettyPrinter& p = doc.printer;
  std::int32_t& start = p.indents[p.pendingSlot].stringStart;
  start = start < 0 ? static_cast<std::int32_t>(p.lineLength) : -1;
  return start;
}

// ---- Tests on slot 0 --------------------------------------------------------

static bool startsBeforeWrapPoint(std::int32_t start, std::uint32_t wrapPoint) {
  // A start of 0 counts even with no wrap point set, since the value or string then covers the
  // line from its first character.
  return start == 0 || (start > 0 && static_cast<std::uint32_t>(start) < wrapPoint);
}

static bool breakInsideValue(const PrettyPrinter& p) { return startsBeforeWrapPoint(p.indents[0].valueStart, p.wrapPoint); }
static bool breakInsideString(const PrettyPrinter& p) { return startsBeforeWrapPoint(p.indents[0].stringStart, p.wrapPoint); }

static bool insideString(const PrettyPrinter& p) {
  const std::int32_t start = p.indents[0].stringStart;
  return start >= 0 && static_cast<std::uint32_t>(start) < p.lineLength;
}

// Continuation lines broken inside a script string start at column 0, and so
// do those broken inside a value unless attributes are indented.
static bool continuationIndented(const Document& doc) {
  const PrettyPrinter& p = doc.printer;
  if (currentIndent(doc) == 0) return false;
  if (breakInsideValue(p) && !optionOn(doc, OptionId::IndentAttributes)) return false;
  return !breakInsideString(p);
}

// ---- Writing lines --------------------------------------------------------

static void writeOut(Document& doc, std::uint32_t ch) {
  if (doc.docOut) writeChar(*doc.docOut, ch);
}

static void writeIndent(Document& doc) {
  if (!continuationIndented(doc)) return;
  for (std::uint32_t n = currentIndent(doc); n > 0; --n) writeOut(doc, ' ');
}

// Runs of characters that writeChar would put in the buffer as they are are
// copied in a loop over locals (a store through the byte buffer could alias
// the stream's fields); every other character goes through writeChar.
static void writeChars(Document& doc, std::uint32_t count) {
  OutputStream* out = doc.docOut;
  if (!out) return;
  const std::uint32_t* chars = doc.printer.lineChars;
  const bool asItIs = ((kAsciiAsItIs >> (+out->encoding & 31u)) & 1u) != 0;
  std::uint32_t i = 0;
  while (i < count) {
    // Each pass takes fresh copies of the stream's fields, because writeChar works on the same
    // stream. The fast loop stops at a full buffer, a line feed or a non-ASCII character;
    // writeChar then takes exactly one character, so the outer loop always advances.
    if (asItIs) {
      std::uint8_t* const buffer = out->buffer;
      const std::uint32_t capacity = out->capacity;
      std::uint32_t used = out->used;
      while (i < count && used < capacity) {
        const std::uint32_t c = chars[i];
        if (c >= 0x80 || c == '\n') break;
        buffer[used++] = static_cast<std::uint8_t>(c);
        ++i;
      }
      out->used = used;
      if (i == count) break;
    }
    writeChar(*out, chars[i++]);
  }
}

static void shiftIndentSlots(PrettyPrinter& p) {
  // Without a pending slot, slot 0 stays and the continuation line keeps the same indent.
  if (p.pendingSlot == 1) {
    p.indents[0] = p.indents[1];
    p.indents[1] = IndentState{};
  }
  IndentState& slot = p.indents[0];
  if (p.wrapPoint > 0) {
    const auto wp = static_cast<std::int32_t>(p.wrapPoint);
    // Starts recorded after the wrap point were measured on the unbroken line: 50 with a wrap
    // point of 41 becomes 9.
    if (slot.stringStart > wp) slot.stringStart -= wp;
    if (slot.valueStart > wp) slot.valueStart -= wp;
  } else {
    if (slot.stringStart > 0) slot.stringStart = 0;
    if (slot.valueStart > 0) slot.valueStart = 0;
  }
  p.wrapPoint = 0;
  p.pendingSlot = 0;
}

// The rest of a broken line moves to the front. Blanks at the break are
// dropped, except inside an attribute value, where they are part of it.
static void shiftAfterBreak(PrettyPrinter& p) {
  // For "alpha beta" with the wrap point at 5, the blank moves it to 6 and the four characters of
  // "beta" go to the front. Advancing wrapPoint itself lets shiftIndentSlots subtract the dropped
  // blanks too, so that call comes last.
  if (p.lineLength > p.wrapPoint) {
    bool onlyBlanks = false;
    if (!breakInsideValue(p)) {
      while (p.wrapPoint < p.lineLength && p.lineChars[p.wrapPoint] == ' ') ++p.wrapPoint;
      onlyBlanks = p.wrapPoint == p.lineLength;
    }
    if (onlyBlanks) {
      p.lineLength = 0;
    } else {
      std::memmove(p.lineChars, p.lineChars + p.wrapPoint, (p.lineLength - p.wrapPoint) * sizeof(std::uint32_t));
      p.lineLength -= p.wrapPoint;
    }
  } else {
    p.lineLength = 0;
  }
  shiftIndentSlots(p);
}

static void breakLine(Document& doc, bool inValue) {
  PrettyPrinter& p = doc.printer;
  // With no wrap point nothing is written, and an overlong word stays whole on its line.
  if (p.wrapPoint == 0) return;
  writeIndent(doc);
  writeChars(doc, p.wrapPoint);
  if (breakInsideString(p))
    writeOut(doc, '\\');
  else if (inValue)
    writeOut(doc, ' ');
  writeOut(doc, '\n');
  shiftAfterBreak(p);
}

void breakAtWrapPoint(Document& doc) { breakLine(doc, false); }
void breakInValue(Document& doc) { breakLine(doc, true); }

// True means the column was reached, even if breakLine found no wrap point and left the line as it
// was.
bool wrapIfFull(Document& doc) {
  if (currentIndent(doc) + doc.printer.lineLength < wrapColumn(doc)) return false;
  breakAtWrapPoint(doc);
  return true;
}

void wrapIfFullAt(Document& doc, std::uint32_t indent) { wrapIfFullAtInline(doc, indent); }

void wrapWhenFull(Document& doc, std::uint32_t indent) {
  if (wrapIfFull(doc) && doc.printer.indents[0].spaces < 0)
    doc.printer.indents[0].spaces = static_cast<std::int32_t>(indent);
}

void writeLine(Document& doc) {
  PrettyPrinter& p = doc.printer;
  // Breaks at most once, so the remainder written below may still exceed the wrap column.
  wrapIfFull(doc);
  writeIndent(doc);
  writeChars(doc, p.lineLength);
  if (insideString(p)) writeOut(doc, '\\');
  shiftIndentSlots(p);
  p.lineLength = 0;
}

void endLine(Document& doc, std::uint32_t indent) {
  if (doc.printer.lineLength > 0) writeLine(doc);
  writeOut(doc, '\n');
  // Set last, because writeLine still needs the old indent and may replace slot 0 with slot 1.
  doc.printer.indents[0].spaces = static_cast<std::int32_t>(indent);
}

void endLineIfAny(Document& doc, std::uint32_t indent) {
  if (doc.printer.lineLength == 0) return;
  writeLine(doc);
  writeOut(doc, '\n');
  doc.printer.indents[0].spaces = static_cast<std::int32_t>(indent);
}

// ---- Wrap suspension ------------------------------------------------------

std::uint32_t suspendWrap(Document& doc) {
  const std::uint32_t saved = optionValue(doc, OptionId::Wrap);
  // The same limit that wrapColumn gives for 0. The raw option value is returned, so a 0 is
  // restored as 0.
  doc.options.value[+OptionId::Wrap] = 0xFFFFFFFFu;
  return saved;
}

// Returns the current setting in both cases, so the caller can pass the result to resumeWrap
// without testing the condition again.
std::uint32_t suspendWrapIf(Document& doc, bool condition) {
  return condition ? suspendWrap(doc) : optionValue(doc, OptionId::Wrap);
}

void resumeWrap(Document& doc, std::uint32_t saved) { doc.options.value[+OptionId::Wrap] = saved; }

}  // namespace vexa
