// Accessibility checks of tables: summary, header markup, caption, the
// examination of header rows and columns, linearisation and abbreviations.
//
// The header facts are kept for one table at a time: each table starts with
// none, so its reports are about its own rows and columns only. Every row of
// a table is looked at a fixed number of times, however many rows it has.

#include <cstring>
#include <iterator>

#include "access/access_checks.h"
#include "lexer/strings.h"
#include "lexer/tree.h"

namespace vexa {

// Written after the messages that ask for row or column header markup.
// clang-format off
static constexpr const char* kTableHeaderAdvice[] = {
  " \n",
  "      - First, search left from the cell's position to find row header cells.\n",
  "      - Then search upwards to find column header cells.\n",
  "      - The search in a given direction stops when the edge of the table is\n",
  "        reached or when a data cell is found after a header cell.\n",
  "      - Row headers are inserted into the list in the order they appear in\n",
  "        the table. \n",
  "      - For left-to-right tables, headers are inserted from left to right.\n",
  "      - Column headers are inserted after row headers, in \n",
  "        the order they appear in the table, from top to bottom. \n",
  "      - If a header cell has the headers attribute set, then the headers \n",
  "        referenced by this attribute are inserted into the list and the \n",
  "        search stops for the current direction.\n",
  "        TD cells that set the axis attribute are also treated as header cells.\n",
  " \n",
};
// clang-format on
static_assert(std::size(kTableHeaderAdvice) == 15, "fifteen lines of advice");

// Each line goes through "%s" as an argument, so a percent sign in the advice could not be taken
// for a format. The lines bring their own line ends.
static void writeTableHeaderAdvice(Document& doc) {
  for (const char* line : kTableHeaderAdvice) writeMessageText(doc, "%s", line);
}

// The examinations below only ever raise these facts, so without this reset a header found in one
// table would still count for the next.
static void clearTableFacts(AccessState& state) {
  state.tableCheckCount = 0;
  state.tableHasHeaderCell = false;
  state.allRowsHeaded = false;
  state.allColumnsHeaded = false;
  state.someRowsHeaded = false;
  state.someColumnsHeaded = false;
}

/// A th whose first child is a text that is not blank.
static bool isHeadedCell(Document& doc, const Node* cell) {
  return hasTag(cell, TagTh) && isTextNode(cell->firstChild) && !isBlankText(nodeTextOf(doc, cell->firstChild));
}

static bool isCell(const Node* node) { return hasTag(node, TagTd) || hasTag(node, TagTh); }

// A span of 1 is the same as no span, so rowspan="1" gives false and rowspan="2" gives true.
static bool spansAbove(const Node* cell, AttrId id) {
  const NodeAttr* attr = attrById(cell, id);
  return attr && leadingInteger(attr->value) > 1;
}

// Judges the columns by the first row. The count is raised before the early return, so the
// examination is recorded even when there is no row or the row does not begin with a th.
static void examineColumns(Document& doc, const Node* row) {
  AccessState& state = doc.accessState;
  ++state.tableCheckCount;
  if (!row || !hasTag(row->firstChild, TagTh)) return;
  state.tableHasHeaderCell = true;
  int headed = 0;
  bool mixed = false;
  for (const Node* cell = row->firstChild; cell; cell = cell->next) {
    if (isHeadedCell(doc, cell)) ++headed;
    else if (isCell(cell)) mixed = true;
  }
  // Two filled th cells alone set allColumnsHeaded. Two filled th cells and a td set
  // someColumnsHeaded. One filled th and a td set neither.
  if (!mixed && headed >= 1) state.allColumnsHeaded = true;
  if (mixed && headed >= 2) state.someColumnsHeaded = true;
}

// Judges each row by its first cell, going along the siblings from firstRow and ignoring those
// that are not tr.
static void examineRows(Document& doc, const Node* firstRow) {
  AccessState& state = doc.accessState;
  ++state.tableCheckCount;
  int rows = 0, headed = 0;
  for (const Node* row = firstRow; row; row = row->next) {
    if (!hasTag(row, TagTr)) continue;
    ++rows;
    const Node* cell = row->firstChild;
    if (!hasTag(cell, TagTh)) continue;
    // A blank th is enough for this fact, although it does not add to headed.
    state.tableHasHeaderCell = true;
    if (isHeadedCell(doc, cell)) ++headed;
  }
  if (rows == headed) state.allRowsHeaded = true;
  // With three rows of which two begin with a filled th, rows is 3 and headed is 2, so some rows
  // are headed. With just one such row the fact stays false.
  if (rows >= 2 && rows > headed && headed >= 2 && state.tableHasHeaderCell) state.someRowsHeaded = true;
}

// Row and column header markup is needed when a header cell spans rows or columns.
static void checkHeaderMarkup(Document& doc, const Node* table, const Node* firstRow) {
  bool rowMarkup = false, columnMarkup = false;
  for (const Node* child = table->firstChild; child; child = child->next)
    if (hasTag(child, TagTr) && hasTag(child->firstChild, TagTh) && spansAbove(child->firstChild, AttrRowspan))
      rowMarkup = true;
  for (const Node* cell = firstRow ? firstRow->firstChild : nullptr; cell; cell = cell->next) {
    if (!hasTag(cell, TagTh)) continue;
    if (spansAbove(cell, AttrRowspan)) rowMarkup = true;
    if (spansAbove(cell, AttrColspan)) columnMarkup = true;
  }
  if (rowMarkup) {
    report(doc, table, MessageCode::DataTableMayNeedRowHeaders);
    writeTableHeaderAdvice(doc);
  }
  if (columnMarkup) {
    report(doc, table, MessageCode::DataTableMayNeedColumnHeaders);
    writeTableHeaderAdvice(doc);
  }
}

// The order of the steps matters: the facts are cleared first, then the columns and if need be the
// rows are examined, and the reports near the end read the results.
void checkTable(Document& doc, Node* node) {
  AccessState& state = doc.accessState;
  clearTableFacts(state);
  const Node* first = node->firstChild;

  bool hasSummary = false;
  if (priority3(doc)) {
    for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
      if (!isAttr(attr, AttrSummary)) continue;
      hasSummary = true;
      // A value such as "Table summary" contains both words and is taken for filler text rather
      // than a real description.
      if (hasValue(attr) && findFolded(attr->value, "summary") && findFolded(attr->value, "table"))
        report(doc, node, MessageCode::TableSummaryPlaceholder);
      if (!attr->value || !*attr->value) report(doc, node, MessageCode::TableSummaryNull);
      else if (isBlankText(attr->value)) report(doc, node, MessageCode::TableSummarySpaces);
    }
    if (!first) {
      report(doc, node, MessageCode::DataTableMissingHeaders);
      // With priority 3 checks on, a table without children gets this one report after any about
      // its summary, and nothing further is examined.
      return;
    }
  }

  // The first row: the first child, or the row right after a leading caption.
  const Node* firstRow = nullptr;
  if (hasTag(first, TagTr)) firstRow = first;
  else if (hasTag(first, TagCaption) && hasTag(first->next, TagTr)) firstRow = first->next;

  if (priority1(doc)) checkHeaderMarkup(doc, node, firstRow);

  // The caption must be the first child and hold some text; an empty one is reported like a
  // missing one.
  if (priority2(doc) && !(hasTag(first, TagCaption) && !isBlankText(gatheredTextOf(doc, first))))
    report(doc, node, MessageCode::TableMissingCaption);

  examineColumns(doc, firstRow);
  // Rows are examined only when the columns are not fully headed. This also decides
  // tableCheckCount, which is 1 after the columns alone and 2 after both.
  if (!state.allColumnsHeaded) examineRows(doc, firstRow);

  if (priority3(doc) && !hasSummary) report(doc, node, MessageCode::TableMissingSummary);

  if (priority2(doc)) {
    int rows = 0;
    for (const Node* child = first; child; child = child->next)
      if (hasTag(child, TagTr)) ++rows;
    if (rows == 1) report(doc, node, MessageCode::LayoutTableLinearize);
    // Relies on the examinations above having run, since they are what sets tableHasHeaderCell.
    if (state.tableHasHeaderCell) report(doc, node, MessageCode::LayoutTableInvalidMarkup);
  }

  // A count of 2 means the first row did not head all columns, so a fully headed first row skips
  // these reports. Three rows of td alone raise no fact and give DataTableMissingHeaders. If some
  // rows and some columns are headed, both of the more specific messages are written.
  if (priority1(doc) && state.tableCheckCount == 2) {
    if (!state.allRowsHeaded) {
      if (!state.allColumnsHeaded && !state.someRowsHeaded && !state.someColumnsHeaded)
        report(doc, node, MessageCode::DataTableMissingHeaders);
      if (state.someRowsHeaded) report(doc, node, MessageCode::DataTableMissingHeadersRow);
    }
    if (!state.allColumnsHeaded && state.someColumnsHeaded)
      report(doc, node, MessageCode::DataTableMissingHeadersColumn);
  }
}

// An abbr attribute, even an empty one that is itself reported, turns off the length test, so a
// cell is not asked for an abbreviation twice.
void checkHeaderAbbreviations(Document& doc, Node* node) {
  if (!priority3(doc)) return;
  bool abbreviated = false;
  for (const NodeAttr* attr = node->attrs; attr; attr = attr->next) {
    if (!isAttr(attr, AttrAbbr)) continue;
    if (!hasValue(attr)) {
      const bool empty = !attr->value || !*attr->value;
      report(doc, node, empty ? MessageCode::TableAbbreviationsNull : MessageCode::TableAbbreviationsSpaces);
    }
    abbreviated = true;
  }
  if (abbreviated) return;
  const char* text = nodeTextOf(doc, node->firstChild);
  // Only the first child's text is measured, in bytes: 15 are accepted and 16 bring the report.
  if (!isBlankText(text) && std::strlen(text) > 15) report(doc, node, MessageCode::TableMayNeedAbbreviations);
}

}  // namespace vexa
