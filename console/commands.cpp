/*
 * Applies command words to a document's options from left to right. processCommandLine records the
 * words, then sorts each into an argument file, an option word or the input file name. An option
 * word is looked up in a constant table whose row gives the handler and where its argument comes
 * from; a double-dash word that is no command is tried as a configuration option, and other dash
 * words are split into single letters. Argument files and split letters run through
 * processCommandLine again, so the calls nest. File names and the error stream are kept in the
 * shared frontEnd() state.
 */
#include "commands.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "arg_file.h"
#include "driver.h"
#include "listings.h"
#include "vexa/text.h"
#include "vexa/vexa.h"

namespace vexa {

// Compares the word with the first word of a spelling (up to its first space),
// ignoring ASCII case.
static bool matchesSpelling(const char* word, const char* spelling) {
  // Both strings are walked together, and a space in the spelling counts as its end, so "-wrap"
  // matches "-wrap <column>". The word must end at the same place: "-wra" and "-wraps" both fail,
  // since abbreviations are not accepted.
  for (;; ++word, ++spelling) {
    char s = *spelling == ' ' ? '\0' : *spelling;
    if (asciiLower(*word) != asciiLower(s)) return false;
    if (s == '\0') return true;
  }
}

// Digits only, as the numeric commands demand; the value wraps like the
// option reader's own integer syntax (no overflow check).
static bool parseDigits(const char* word, std::uint32_t& value) {
  // An empty word is refused here, because the loop below would otherwise accept it as 0.
  if (!*word) return false;
  value = 0;
  for (const char* p = word; *p; ++p) {
    if (*p < '0' || *p > '9') return false;
    // Each digit shifts the value one decimal place: "72" gives 7, then 7 * 10 + 2 = 72. In 32
    // bits "4294967297" wraps to 1.
    value = value * 10u + static_cast<std::uint32_t>(*p - '0');
  }
  return true;
}

// ---- Handlers -------------------------------------------------------------

static void setYes(Document& doc, OptionId id) { (void)setOption(&doc, id, 1); }

// The word goes through the option's own parser rather than setOption, because the value is text.
static void onOutput(Document& doc, const char* word) { (void)parseOptionValue(&doc, OptionId::OutputFile, word); }

static void onConfig(Document& doc, const char* word) {
  if (loadConfigFile(&doc, word) != 0) {
    abortWith("ERROR: Loading config file \"%s\"!\n", word);
  }
  // The loaded file may have set the error-file option, so the error stream is brought in line
  // with it before the next word is handled.
  checkErrorFile(doc);
}

// Opens the named file at once, without the comparison with the current name that checkErrorFile
// makes.
static void onErrorFile(Document& doc, const char* word) { openErrorFile(doc, word); }

// Handlers of rows marked None are called with a null word, which is why they leave the parameter
// unnamed and must not read it.
static void onModify(Document& doc, const char*) { setYes(doc, OptionId::WriteBack); }

// The following word is the value, as in "-keep-time yes"; one that the option's parser refuses
// ends the run.
static void onKeepTime(Document& doc, const char* word) {
  if (!parseOptionValue(&doc, OptionId::KeepTime, word)) {
    abortWith("ERROR: Setting keep-time with \"%s\"!\n", word);
  }
}

// The option is reached by its configuration name, so the following word can be whatever value
// "indent" accepts there, such as "auto".
static void onIndent(Document& doc, const char* word) {
  if (!parseOptionByName(&doc, "indent", word)) {
    abortWith("ERROR: Setting Indent \"%s\"!\n", word);
  }
}

// Shared by the wrap and access commands. A sign, a blank or a letter anywhere in the word ends
// the run before the option is touched, so "-5" and "80px" are both refused.
static void setNumber(Document& doc, OptionId id, const char* word) {
  std::uint32_t value = 0;
  if (!parseDigits(word, value)) {
    abortWith("ERROR: Number field only required, not \"%s\"!\n", word);
  }
  (void)setOption(&doc, id, value);
}

static void onWrap(Document& doc, const char* word) { setNumber(doc, OptionId::Wrap, word); }
static void onUpper(Document& doc, const char*) { setYes(doc, OptionId::UppercaseTags); }
static void onClean(Document& doc, const char*) { setYes(doc, OptionId::Clean); }
static void onBare(Document& doc, const char*) { setYes(doc, OptionId::Bare); }
static void onNumeric(Document& doc, const char*) { setYes(doc, OptionId::NumericEntities); }
// Unlike the other switches this one turns an option off: with Markup at 0 the messages remain and
// the document is not printed.
static void onErrors(Document& doc, const char*) { (void)setOption(&doc, OptionId::Markup, 0); }
static void onQuiet(Document& doc, const char*) { setYes(doc, OptionId::Quiet); }
static void onOmit(Document& doc, const char*) { setYes(doc, OptionId::HideEndtags); }
static void onXml(Document& doc, const char*) { setYes(doc, OptionId::InputXml); }
static void onAsXml(Document& doc, const char*) { setYes(doc, OptionId::OutputXhtml); }
static void onAsHtml(Document& doc, const char*) { setYes(doc, OptionId::OutputHtml); }
static void onNoEqWrap(Document& doc, const char*) { setYes(doc, OptionId::NoEqualWrap); }
static void onAccess(Document& doc, const char* word) { setNumber(doc, OptionId::AccessibilityCheck, word); }

// Serves all the encoding rows. The name is the command word itself without its dashes, so "-utf8"
// and "--utf8" both arrive as "utf8"; a new encoding row needs a spelling that setCharEncoding
// knows.
static void onEncoding(Document& doc, const char* name) {
  if (setCharEncoding(&doc, name) != 0) {
    abortWith("ERROR: Setting Encosing \"%s\"!\n", name);
  }
}

static void onLanguage(Document& doc, const char* word) {
  if (!parseOptionValue(&doc, OptionId::Language, word)) {
    abortWith("ERROR: Setting language \"%s\"!\n", word);
  }
}

// The listing commands print to standard output and end the run with code 0.
static void onVersion(Document&, const char*) {
  printVersion();
  // Words further right are never handled, while those further left have already taken effect.
  finishRun(0);
}
static void onHelp(Document&, const char*) {
  printHelp(frontEnd().programName);
  finishRun(0);
}
static void onXmlHelp(Document&, const char*) {
  printXmlHelp();
  finishRun(0);
}
static void onHelpConfig(Document& doc, const char*) {
  printConfigHelp(doc);
  finishRun(0);
}
static void onXmlConfig(Document& doc, const char*) {
  printXmlConfig(doc);
  finishRun(0);
}
static void onShowConfig(Document& doc, const char*) {
  // The settings are read from the document as it stands at this word, so options given before it
  // show up in the list and options after it do not.
  printCurrentConfig(doc);
  finishRun(0);
}

// ---- The table ------------------------------------------------------------

using A = CommandArg;

// clang-format off
constexpr CommandDef kCommands[kCommandCount] = {
//  spellings                                        description                                                  eqconfig                          cat  arg      handler
  { {"-output <file>", "-o <file>", nullptr},        "write output to the specified <file>",                       "output-file: <file>",            0,   A::Next, onOutput },
  { {"-config <file>", nullptr, nullptr},            "set configuration options from the specified <file>",        nullptr,                          0,   A::Next, onConfig },
  { {"-file <file>", "-f <file>", nullptr},          "write errors and warnings to the specified <file>",          "error-file: <file>",             0,   A::Next, onErrorFile },
  { {"-modify", "-m", nullptr},                      "modify the original input files",                            "write-back: yes",                0,   A::None, onModify },
  { {"-keep-time", nullptr, nullptr},                "When used with modify, keep the original input file time",   "keep-time: yes",                 0,   A::Next, onKeepTime },
  { {"-indent", "-i", nullptr},                      "indent element content",                                     "indent: auto",                   1,   A::Next, onIndent },
  { {"-wrap <column>", "-w <column>", nullptr},      "wrap text at the specified <column>. 0 is assumed if <column> is missing. When this option is omitted, the default of the configuration option \"wrap\" applies.", "wrap: <column>", 1, A::Next, onWrap },
  { {"-upper", "-u", nullptr},                       "force tags to upper case",                                   "uppercase-tags: yes",            1,   A::None, onUpper },
  { {"-clean", "-c", nullptr},                       "replace FONT, NOBR and CENTER tags by CSS",                  "clean: yes",                     1,   A::None, onClean },
  { {"-bare", "-b", nullptr},                        "strip out smart quotes and em dashes, etc.",                 "bare: yes",                      1,   A::None, onBare },
  { {"-numeric", "-n", nullptr},                     "output numeric rather than named entities",                  "numeric-entities: yes",          1,   A::None, onNumeric },
  { {"-errors", "-e", nullptr},                      "show only errors and warnings",                              "markup: no",                     1,   A::None, onErrors },
  { {"-quiet", "-q", nullptr},                       "suppress nonessential output",                               "quiet: yes",                     1,   A::None, onQuiet },
  { {"-omit", nullptr, nullptr},                     "omit optional end tags",                                     "hide-endtags: yes",              1,   A::None, onOmit },
  { {"-xml", nullptr, nullptr},                      "specify the input is well formed XML",                       "input-xml: yes",                 1,   A::None, onXml },
  { {"-asxml", "-asxhtml", nullptr},                 "convert HTML to well formed XHTML",                          "output-xhtml: yes",              1,   A::None, onAsXml },
  { {"-ashtml", nullptr, nullptr},                   "force XHTML to well formed HTML",                            "output-html: yes",               1,   A::None, onAsHtml },
  { {"-noeqwrap", nullptr, nullptr},                 "like xml, no wrap on equal(=) in attributes",                "no-equal-wrap: yes",             1,   A::None, onNoEqWrap },
  { {"-access <level>", nullptr, nullptr},           "do additional accessibility checks (<level> = 0, 1, 2, 3). 0 is assumed if <level> is missing.", "accessibility-check: <level>", 1, A::Next, onAccess },
  { {"-raw", nullptr, nullptr},                      "output values above 127 without conversion to entities",     nullptr,                          2,   A::Self, onEncoding },
  { {"-ascii", nullptr, nullptr},                    "use ISO-8859-1 for input, US-ASCII for output",              nullptr,                          2,   A::Self, onEncoding },
  { {"-latin0", nullptr, nullptr},                   "use ISO-8859-15 for input, US-ASCII for output",             nullptr,                          2,   A::Self, onEncoding },
  { {"-latin1", nullptr, nullptr},                   "use ISO-8859-1 for both input and output",                   nullptr,                          2,   A::Self, onEncoding },
  { {"-iso2022", nullptr, nullptr},                  "use ISO-2022 for both input and output",                     nullptr,                          2,   A::Self, onEncoding },
  { {"-utf8", nullptr, nullptr},                     "use UTF-8 for both input and output",                        nullptr,                          2,   A::Self, onEncoding },
  { {"-mac", nullptr, nullptr},                      "use MacRoman for input, US-ASCII for output",                nullptr,                          2,   A::Self, onEncoding },
  { {"-win1252", nullptr, nullptr},                  "use Windows-1252 for input, US-ASCII for output",            nullptr,                          2,   A::Self, onEncoding },
  { {"-ibm858", nullptr, nullptr},                   "use IBM-858 (CP850+Euro) for input, US-ASCII for output",    nullptr,                          2,   A::Self, onEncoding },
  { {"-utf16le", nullptr, nullptr},                  "use UTF-16LE for both input and output",                     nullptr,                          2,   A::Self, onEncoding },
  { {"-utf16be", nullptr, nullptr},                  "use UTF-16BE for both input and output",                     nullptr,                          2,   A::Self, onEncoding },
  { {"-utf16", nullptr, nullptr},                    "use UTF-16 for both input and output",                       nullptr,                          2,   A::Self, onEncoding },
  { {"-big5", nullptr, nullptr},                     "use Big5 for both input and output",                         nullptr,                          2,   A::Self, onEncoding },
  { {"-shiftjis", nullptr, nullptr},                 "use Shift_JIS for both input and output",                    nullptr,                          2,   A::Self, onEncoding },
  { {"-language <lang>", nullptr, nullptr},          "set the two-letter language code <lang> (for future use)",   "language: <lang>",               2,   A::Next, onLanguage },
  { {"-version", "-v", nullptr},                     "show the version of Vexa",                                   nullptr,                          3,   A::None, onVersion },
  { {"-help", "-h", "-?"},                           "list the command line options",                              nullptr,                          3,   A::None, onHelp },
  { {"-xml-help", nullptr, nullptr},                 "list the command line options in XML format",                nullptr,                          3,   A::None, onXmlHelp },
  { {"-help-config", nullptr, nullptr},              "list all configuration options",                             nullptr,                          3,   A::None, onHelpConfig },
  { {"-xml-config", nullptr, nullptr},               "list all configuration options in XML format",               nullptr,                          3,   A::None, onXmlConfig },
  { {"-show-config", nullptr, nullptr},              "list the current configuration settings",                    nullptr,                          3,   A::None, onShowConfig },
};
// clang-format on
static_assert(std::size(kCommands) == 40, "40 commands");

// Compares each row with the one before it. Equal neighbours pass, and a single step down, such as
// a category 1 row after a category 2 row, fails the build.
static constexpr bool categoriesAscend() {
  for (std::size_t i = 1; i < kCommandCount; ++i)
    if (kCommands[i].category < kCommands[i - 1].category) return false;
  return true;
}
static_assert(categoriesAscend(), "the rows are grouped by category in ascending order");
// Pins two row positions: with -raw at index 19 and -language at 33, the encoding rows take
// indexes 19 to 32. Inserting or removing a row above them means changing these numbers as well.
static_assert(kCommands[19].arg == CommandArg::Self && kCommands[33].arg == CommandArg::Next,
              "the encoding rows run from -raw to -shiftjis, then -language");

// Rows are tried in table order and the first match wins, so a spelling repeated in a later row
// would never be reached. Unused spelling slots are null and skipped. The result points into the
// constant table and is not to be freed; null means that no row matches.
const CommandDef* findCommand(const char* word) {
  for (const CommandDef& row : kCommands)
    for (const char* spelling : row.spellings)
      if (spelling && matchesSpelling(word, spelling)) return &row;
  return nullptr;
}

// ---- Error file -----------------------------------------------------------

void openErrorFile(Document& doc, const char* path) {
  FrontEnd& fe = frontEnd();
  // The copy is made before the old name is freed, so path may even point at the old name, and a
  // failed copy leaves that name in place.
  char* copy = strdup(path);
  if (!copy) {
    abortWith("ERROR: MEMORY FAILED!\n");
  }
  std::free(fe.errorFileName);
  fe.errorFileName = copy;
  // A null result leaves the earlier error stream in use.
  if (std::FILE* file = setErrorFile(&doc, path)) fe.errorStream = file;
}

void checkErrorFile(Document& doc) {
  const FrontEnd& fe = frontEnd();
  const char* wanted = getOptionText(&doc, OptionId::ErrorFile);
  // An unset or empty option asks for no error file, so the current stream is kept.
  if (!wanted || !*wanted) return;
  // A file counts as open when the stream has moved away from stderr and a name is stored. If that
  // name is the wanted one there is nothing to do; without this test each later double-dash option
  // would open the same file again.
  bool open = fe.errorStream != stderr && fe.errorFileName;
  if (open && compareFolded(wanted, fe.errorFileName) == 0) return;
  openErrorFile(doc, wanted);
}

// ---- The processor --------------------------------------------------------

static bool isCombinable(char letter) {
  // The letter is compared exactly, so case matters here although it does not in the table lookup.
  for (const char* p = kCombinableLetters; *p; ++p)
    if (*p == letter) return true;
  return false;
}

static void runCombinedLetters(Document& doc, const char* word) {
  // The whole word is checked before any letter is run, so an unknown letter at the end does not
  // leave the earlier ones applied. A lone "-" has no letters and passes through both loops
  // without effect.
  for (const char* p = word + 1; *p; ++p) {
    if (!isCombinable(*p)) {
      abortWith("ERROR: UNKNOWN OPTION: %c - PART OF [%s]!\n", *p, word);
    }
  }
  for (const char* p = word + 1; *p; ++p) {
    // "-mq" is run as "-m" and then "-q", each as a command line of its own with the program name
    // in front. Every letter in kCombinableLetters must therefore be a one-letter spelling in the
    // table: one without a row would come back to this function without end. A letter whose row
    // takes the next word finds none here and ends the run.
    const char single[3] = {'-', *p, '\0'};
    const char* const list[2] = {frontEnd().programName, single};
    processCommandLine(doc, 2, list);
  }
}

static void setInputFile(const char* word) {
  FrontEnd& fe = frontEnd();
  // One run takes a single input file, and this holds across argument files too because the name
  // is kept in the front end.
  if (fe.inputFileName) {
    abortWith("ERROR: Found second input file: %s\nAlready have %s!\n", word, fe.inputFileName);
  }
  // The front end keeps its own copy, since words from an argument file are gone once that file
  // has been processed.
  fe.inputFileName = strdup(word);
  if (!fe.inputFileName) {
    abortWith("ERROR: MEMORY FAILED!\n");
  }
}

// Handles the option word at words[i]; returns how many following words it used.
static int processOptionWord(Document& doc, const char* word, const char* next) {
  const bool doubleDash = word[1] == '-';
  // Dropping one of two dashes lets "--clean" find the same row as "-clean".
  const char* name = doubleDash ? word + 1 : word;
  if (const CommandDef* cmd = findCommand(name)) {
    switch (cmd->arg) {
      case CommandArg::None:
        cmd->handler(doc, nullptr);
        return 0;
      case CommandArg::Self:
        cmd->handler(doc, name + 1);
        return 0;
      case CommandArg::Next:
        // An empty word counts as missing. A word that begins with a dash is still taken as the
        // argument, so "-o -q" names the output file "-q".
        if (!next || !*next) {
          abortWith("ERROR: No second argment located!\n");
        }
        cmd->handler(doc, next);
        return 1;
    }
    return 0;
  }
  // Commands are looked up first, so "--indent" reaches the command row. A third dash avoids that:
  // "---indent" matches no spelling and is read as the configuration option "indent".
  if (doubleDash) {
    const char* option = word + 2;
    if (*option == '-') ++option;
    if (!parseOptionByName(&doc, option, next)) {
      abortWith("ERROR: Unknown command: %s\n", word);
    }
    // The option just set may have been error-file, under whichever spelling the parser accepts.
    checkErrorFile(doc);
    // The value word is counted as used even when next is null; the caller's index then passes the
    // end and its loop stops.
    return 1;
  }
  runCombinedLetters(doc, word);
  return 0;
}

void processCommandLine(Document& doc, int count, const char* const* words) {
  // Index 0 holds the program name and is skipped in both loops. Recording comes first because a
  // handler can end the run, and the words after it would then go unrecorded. Nested calls record
  // their own words when they are reached.
  for (int i = 1; i < count; ++i) {
    if (!recordCommandWord(words[i])) {
      abortWith("ERROR: MEMORY FAILED!\n");
    }
  }
  for (int i = 1; i < count; ++i) {
    const char* word = words[i];
    const char* next = i + 1 < count ? words[i + 1] : nullptr;
    // On this platform a word beginning with "/" is a path; only "/?" keeps
    // its meaning of asking for help.
    if (word[0] == '/' && word[1] == '?' && word[2] == '\0') {
      errorMessage("ERROR: UNKNOWN OPTION: %c - PART OF [%s]!\n", '/', word);
      printHelp(frontEnd().programName);
      finishRun(0);
    }
    // The file's words are handled in full before the next word here, so a later word on this line
    // can override what the file set.
    if (word[0] == '@') {
      readArgumentFile(doc, word + 1);
      continue;
    }
    if (word[0] == '-') {
      // Skips the argument word if one was used; the loop's own increment then steps past the
      // option word. For "-wrap 72" at index 1 this gives 2, and the loop goes on at 3.
      i += processOptionWord(doc, word, next);
      continue;
    }
    setInputFile(word);
  }
}

}  // namespace vexa
