/*
 * Turns the command table and the option table into readable or XML text. The two command listings
 * walk the table directly and need no document. The three configuration listings first collect
 * option ids, sort them by name for the plain-text forms, then describe and print each option in
 * turn. No state is kept between listings, so they can run in any order. Column widths are written
 * out separately in the wrapping calls, the row formats and the header, and these must be changed
 * together.
 */
#include "listings.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "commands.h"
#include "vexa/option_listing.h"
#include "vexa/text.h"
#include "vexa/vexa.h"

// Every listing goes to standard output with plain line feeds. The help
// listings wrap their columns with cutColumnPiece; the configuration listings
// take their per-option texts from describeOption.

namespace vexa {

static constexpr const char* kPlatformName = "Windows";
static constexpr const char* kHomePage = "https://vexa.example.org/";
static constexpr const char* kMarkupPage = "http://www.w3.org/MarkUp";

// With "alpha beta" and width 7, the scan goes back from offset 7 to the space at 5, so the piece
// is "alpha" and next is 6. With width 5 the result is the same, because the space just past the
// width is also tried.
std::size_t cutColumnPiece(const char* text, std::size_t width, std::size_t& next) {
  std::size_t length = textLength(text);
  // A zero width could never make progress; take the whole text instead.
  if (length <= width || width == 0) {
    next = length;
    return length;
  }
  // Reading text[width] is in bounds because the text is longer than width here. Stopping at 1
  // keeps a leading space from producing an empty piece.
  for (std::size_t i = width; i >= 1; --i) {
    if (text[i] == ' ') {
      next = i + 1;
      return i;
    }
  }
  // A word longer than the column is cut in the middle, and no byte is skipped because none of
  // them is a separator.
  next = width;
  return width;
}

namespace {

// One column of a wrapped row: hands out its pieces one at a time.
class WrappedColumn {
 public:
  // The text is not copied, so it must outlive the column. A null text acts as an empty one.
  WrappedColumn(const char* text, std::size_t width) : rest_(text ? text : ""), width_(width) {}
  bool hasText() const { return *rest_ != '\0'; }
  // The next piece; an exhausted column gives "".
  const char* next() {
    // At the end of the text both length and skip come back as 0, so rest_ stays on the terminator
    // and further calls are harmless.
    std::size_t skip = 0;
    std::size_t length = cutColumnPiece(rest_, width_, skip);
    piece_.assign(rest_, length);
    rest_ += skip;
    // The pointer holds until the next call on the same column. Each column has its own buffer, so
    // the pieces of one row can be used together.
    return piece_.c_str();
  }

 private:
  const char* rest_;
  std::size_t width_;
  std::string piece_;
};

}  // namespace

// Help rows: spellings (width 19) and description (width 58).
static void printCommandRow(const char* spellings, const char* description) {
  // The widths match the format below: 1 + 19 + 1 + 58 gives a 79-character row.
  WrappedColumn first(spellings, 19), second(description, 58);
  // Printing before testing gives even an empty entry one row. The loop then runs until the
  // longest column is used up, with blanks in the shorter ones.
  do {
    const char* a = first.next();
    const char* b = second.next();
    std::printf(" %-19.19s %-58.58s\n", a, b);
  } while (first.hasText() || second.hasText());
}

// Configuration help rows: name (27), type (9), allowable values (40).
static void printOptionRow(const char* name, const char* type, const char* values) {
  WrappedColumn first(name, 27), second(type, 9), third(values, 40);
  do {
    const char* a = first.next();
    const char* b = second.next();
    const char* c = third.next();
    std::printf("%-27.27s %-9.9s  %-40.40s\n", a, b, c);
  } while (first.hasText() || second.hasText() || third.hasText());
}

// Unused spelling slots are null and are skipped. The space after each comma also gives
// cutColumnPiece a place to break a long list.
static std::string joinedSpellings(const CommandDef& command) {
  std::string joined;
  for (const char* spelling : command.spellings) {
    if (!spelling) continue;
    if (!joined.empty()) joined += ", ";
    joined += spelling;
  }
  return joined;
}

void printHelp(const char* programName) {
  std::printf("%s [OPTIONS] input-file\n", orNull(programName));
  std::printf("Utility to clean up and pretty print HTML/XHTML/XML\n");
  std::printf("See %s\n", kHomePage);
  std::printf("\n");
  std::printf("Options for HTML Vexa for %s released on %s:\n", kPlatformName, releaseDate());
  std::printf("\n");
  // The counter is both the index into kCommandCategories and the value matched against each
  // command, so a command with a category outside 0 to 3 would not appear.
  for (int category = 0; category < 4; ++category) {
    const char* title = kCommandCategories[category].title;
    std::printf("%s\n", title);
    std::printf("%s\n", std::string(textLength(title), '-').c_str());
    for (const CommandDef& command : kCommands)
      if (command.category == category) printCommandRow(joinedSpellings(command).c_str(), command.description);
    std::printf("\n");
  }
  std::printf("Use \"-help-config\", or refer to the man page, for additonal configuration options.\n"
              "These options can be placed in a configuration file, in the form \"optionX: valueX\", or\n"
              "to use these configuration options on the command line, use \"--optionX valueX\"\n");
  std::printf("File output defaults to stdout, unless \"-o out-file-name\" is given.\n");
  std::printf("Similarly, warnings, errors and other message default to stdout unless\n"
              "\"-f err-file\" is given.\n");
  std::printf("Single letter options, %s, may be combined, like \"-imu foo.html\".\n", kCombinableLetters);
  std::printf("For further info on HTML see %s\n", kMarkupPage);
  std::printf("\n");
}

// Double quotes and angle brackets become entities; an ampersand stays as it is.
static std::string escapeHelpText(const char* text) {
  std::string out;
  for (const char* p = text ? text : ""; *p; ++p) {
    switch (*p) {
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += *p; break;
    }
  }
  return out;
}

// Only the text is escaped; the element name is written as given and must already be a valid XML
// name.
static void printXmlElement(const char* element, const char* text) {
  std::printf("  <%s>%s</%s>\n", element, escapeHelpText(text).c_str(), element);
}

void printXmlHelp() {
  std::printf("<?xml version=\"1.0\"?>\n<cmdline version=\"%s\">\n", releaseDate());
  for (const CommandDef& command : kCommands) {
    std::printf(" <option class=\"%s\">\n", kCommandCategories[command.category].key);
    for (const char* spelling : command.spellings)
      if (spelling) printXmlElement("name", spelling);
    printXmlElement("description", command.description);
    if (command.eqconfig)
      printXmlElement("eqconfig", command.eqconfig);
    else
      std::printf("  <eqconfig />\n");
    std::printf(" </option>\n");
  }
  std::printf("</cmdline>\n");
}

// Options 1 to 88 in id order, optionally without the internal ones.
static std::vector<OptionId> listedOptions(bool withInternal) {
  std::vector<OptionId> ids;
  // Starting at 1 leaves out id 0, and kOptionCount itself is excluded.
  for (std::uint32_t n = 1; n < kOptionCount; ++n) {
    const auto id = static_cast<OptionId>(n);
    if (withInternal || !optionIsInternal(id)) ids.push_back(id);
  }
  return ids;
}

// Ascending byte order of the names, each byte taken as a signed value.
static void sortByName(std::vector<OptionId>& ids) {
  // The stable sort keeps options with equal names in id order.
  std::stable_sort(ids.begin(), ids.end(),
                   [](OptionId a, OptionId b) { return compareExact(optionName(a), optionName(b)) < 0; });
}

static std::string joinedPickWords(OptionId id) {
  std::string joined;
  // Values are tried upward from 0 until no word is found, so an option without a pick list gives
  // an empty string.
  for (std::uint32_t value = 0; const char* word = optionValueWord(id, value); ++value) {
    if (!joined.empty()) joined += ", ";
    joined += word;
  }
  return joined;
}

// The example text: the description's allowable values, else the pick words.
static std::string exampleText(OptionId id, const OptionDescription& d) {
  return d.values ? std::string(d.values) : joinedPickWords(id);
}

// The underlines fill the same 27, 9 and 40 columns as the rows, with the two-space gap before the
// third.
static void printConfigHeader(const char* third) {
  std::printf("%-27.27s %-9.9s  %-40.40s\n", "Name", "Type", third);
  std::printf("%-27.27s %-9.9s  %-40.40s\n", std::string(27, '=').c_str(), std::string(9, '=').c_str(),
              std::string(40, '=').c_str());
}

void printConfigHelp(Document& doc) {
  std::printf("\nHTML Vexa Configuration Settings\n\n");
  std::printf("Within a file, use the form:\n\n");
  std::printf("wrap: 72\n");
  std::printf("indent: no\n\n");
  std::printf("When specified on the command line, use the form:\n\n");
  std::printf("--wrap 72 --indent no\n\n");
  printConfigHeader("Allowable values");
  std::vector<OptionId> ids = listedOptions(false);
  sortByName(ids);
  for (OptionId id : ids) {
    OptionDescription d;
    if (!describeOption(&doc, id, d)) continue;
    // Options flagged as having no example, the String ones, show a dash instead of an empty cell.
    std::string values = d.example ? exampleText(id, d) : std::string("-");
    printOptionRow(d.name, d.type, values.c_str());
  }
}

// Values are cut at the column edge here, not wrapped. The mark must not be null, as it is printed
// unchecked.
static void printCurrentRow(const char* name, const char* type, const char* mark, const char* value) {
  name = name ? name : "";
  type = type ? type : "";
  value = value ? value : "";
  if (*name) {
    // The mark takes the second space of the gap, so values start in the same column as in
    // unmarked rows; the value field is 39 wide instead of 40.
    std::printf("%-27.27s %-9.9s %-1.1s%-39.39s\n", name, type, mark, value);
    return;
  }
  if (!*type && !*value) return;
  std::printf("%-27.27s %-9.9s  %-40.40s\n", name, type, value);
}

// A tag-list option shows its declared tags one per row; the first row carries
// the option's name and type.
static void printDeclaredTagRows(const Document& doc, OptionId id, const OptionDescription& d) {
  // Without declared tags the first row still appears, with an empty value. With three tags there
  // are three rows, and only the first names the option.
  DeclaredTagPosition position = firstDeclaredTag(&doc);
  const char* tag = nextDeclaredTag(&doc, id, position);
  printCurrentRow(d.name, d.type, "", tag);
  while (tag && (tag = nextDeclaredTag(&doc, id, position)) != nullptr) printCurrentRow("", "", "", tag);
}

void printCurrentConfig(Document& doc) {
  std::printf("\nConfiguration File Settings:\n\n");
  printConfigHeader("Current Value");
  std::vector<OptionId> ids = listedOptions(true);
  sortByName(ids);
  for (OptionId id : ids) {
    // The description may hold the number text that its current pointer refers to, so it must stay
    // in place until the row is printed.
    OptionDescription d;
    if (!describeOption(&doc, id, d)) continue;
    if (optionDeclaresTags(id)) {
      printDeclaredTagRows(doc, id, d);
      continue;
    }
    // Newline is shown by its pick word, so a stored 1 prints as CRLF.
    const char* value = id == OptionId::Newline ? optionValueWord(id, getOption(&doc, id)) : d.current;
    printCurrentRow(d.name, d.type, optionIsInternal(id) ? "*" : "", value);
  }
  std::printf("\n\nValues marked with an *asterisk are calculated \ninternally by HTML Vexa\n\n");
}

void printXmlConfig(Document& doc) {
  std::printf("<?xml version=\"1.0\"?>\n<config version=\"%s\">\n", releaseDate());
  // Options stay in id order here, unlike in the two plain-text configuration listings.
  for (OptionId id : listedOptions(false)) {
    OptionDescription d;
    if (!describeOption(&doc, id, d)) continue;
    std::printf(" <option class=\"%s\">\n", orNull(d.category));
    std::printf("  <name>%s</name>\n", d.name);
    std::printf("  <type>%s</type>\n", orNull(d.type));
    if (d.current)
      std::printf("  <default>%s</default>\n", d.current);
    else
      std::printf("  <default />\n");
    if (d.example)
      std::printf("  <example>%s</example>\n", exampleText(id, d).c_str());
    else
      std::printf("  <example />\n");
    if (const char* text = optionDoc(id)) {
      // The documentation is an HTML fragment and goes in unescaped, so its tags become child
      // elements of the description.
      std::printf("  <description>%s</description>\n", text);
    } else {
      std::printf("  <description />\n");
      // The warning goes to standard error to keep it out of the XML on standard output.
      std::fprintf(stderr, "Warning: option `%s' is not documented.\n", d.name);
    }
    // A missing list and one that starts with Unknown both produce no seealso elements.
    if (const OptionId* related = optionSeeAlso(id))
      for (; *related != OptionId::Unknown; ++related)
        std::printf("  <seealso>%s</seealso>\n", orNull(optionName(*related)));
    std::printf(" </option>\n");
  }
  std::printf("</config>\n");
}

// The date and time are fixed when this source file is compiled, so rebuilding only other files
// leaves them unchanged.
void printVersion() {
  std::printf("HTML Vexa for %s released on %s, compiled on %s at %s\n", kPlatformName, releaseDate(), __DATE__,
              __TIME__);
}

}  // namespace vexa
