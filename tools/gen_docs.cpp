// Writes the manual page vexa.1 and the bash completion script from the same
// tables the listings print: the command table of the front end and the
// option table with its descriptions and documentation. The build runs it, so
// neither artefact can drift from -help or -help-config.
//
//   vexa_gen_docs <manual-page> <bash-completion> <version>
//
// Conventions: every text that comes from a table goes through roffText (or
// htmlToRoff for the HTML documentation fragments) before it reaches the
// page; the hand-written prose below is already roff. Option defaults are
// those of a fresh document that has read no configuration file.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "vexa/option_listing.h"
#include "vexa/text.h"
#include "vexa/vexa.h"

namespace vexa {

// ---- roff text --------------------------------------------------------------

// Escapes plain text for a roff line: backslashes, hyphens (so that option
// names copy from the rendered page as typed) and bytes beyond ASCII, which
// become named code points so that no input encoding has to be assumed.
static std::string roffText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\\') {
      out += "\\e";
    } else if (byte == '-') {
      out += "\\-";
    } else if (byte < 0x80) {
      out += static_cast<char>(byte);
    } else {
      // A UTF-8 sequence; a stray byte stands for itself as a Latin-1 code point.
      std::uint32_t code = byte;
      std::size_t extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
      if (extra && i + extra < text.size()) {
        code = byte & (0x3Fu >> extra);
        for (std::size_t k = 1; k <= extra; ++k)
          code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += extra;
      }
      char name[16];
      std::snprintf(name, sizeof name, "\\[u%04X]", static_cast<unsigned>(code));
      out += name;
    }
  }
  return out;
}

// A roff body line must not start with a control character or a space.
static void appendLine(std::string& page, const std::string& line) {
  std::size_t start = line.find_first_not_of(' ');
  if (start == std::string::npos) return;
  if (line[start] == '.' || line[start] == '\'') page += "\\&";
  page.append(line, start, std::string::npos);
  page += '\n';
}

static bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

// The documentation fragments: <code> becomes bold, <em> italic, <br> a line
// break; the entities written for literal markup become their characters.
static std::string htmlToRoff(const char* html) {
  std::string line, page;
  std::string_view rest = html ? html : "";
  while (!rest.empty()) {
    if (rest[0] == '<') {
      std::size_t end = rest.find('>');
      if (end == std::string_view::npos) end = rest.size() - 1;
      std::string_view tag = rest.substr(1, end - 1);
      if (tag == "code" || tag == "tt" || tag == "b" || tag == "strong") line += "\\fB";
      else if (tag == "em" || tag == "i" || tag == "var") line += "\\fI";
      else if (startsWith(tag, "/")) line += "\\fR";
      else if (startsWith(tag, "br")) {
        appendLine(page, line);
        page += ".br\n";
        line.clear();
      }
      rest.remove_prefix(end + 1);
      continue;
    }
    if (rest[0] == '&') {
      static constexpr struct { std::string_view entity, text; } kEntities[] = {
        { "&lt;", "<" }, { "&gt;", ">" }, { "&amp;", "&" }, { "&quot;", "\"" }, { "&nbsp;", "\\ " },
      };
      bool known = false;
      for (const auto& e : kEntities) {
        if (!startsWith(rest, e.entity)) continue;
        line += e.text;  // already safe roff
        rest.remove_prefix(e.entity.size());
        known = true;
        break;
      }
      if (known) continue;
    }
    std::size_t run = rest.find_first_of("<&", 1);
    if (run == std::string_view::npos) run = rest.size();
    line += roffText(rest.substr(0, run));
    rest.remove_prefix(run);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  appendLine(page, line);
  return page;
}

// ---- The tables, as the listings read them ---------------------------------

// The options -help-config lists, in its order: ids 1 to 88 without the
// internal ones, by name in ascending byte order.
static std::vector<OptionId> listedOptions() {
  std::vector<OptionId> ids;
  for (std::uint32_t n = 1; n < kOptionCount; ++n) {
    const auto id = static_cast<OptionId>(n);
    if (!optionIsInternal(id)) ids.push_back(id);
  }
  std::stable_sort(ids.begin(), ids.end(),
                   [](OptionId a, OptionId b) { return compareExact(optionName(a), optionName(b)) < 0; });
  return ids;
}

static std::vector<std::string> pickWords(OptionId id) {
  std::vector<std::string> words;
  for (std::uint32_t value = 0; const char* word = optionValueWord(id, value); ++value) words.emplace_back(word);
  return words;
}

static std::string joined(const std::vector<std::string>& words, const char* separator) {
  std::string text;
  for (const std::string& word : words) {
    if (!text.empty()) text += separator;
    text += word;
  }
  return text;
}

// The third column of -help-config.
static std::string allowableValues(OptionId id, const OptionDescription& d) {
  if (!d.example) return "-";
  return d.values ? std::string(d.values) : joined(pickWords(id), ", ");
}

// "-output <file>" -> bold command word, italic placeholder.
static std::string roffSpelling(const char* spelling) {
  std::string_view text = spelling;
  std::size_t space = text.find(' ');
  std::string out = "\\fB" + roffText(text.substr(0, space)) + "\\fR";
  if (space != std::string_view::npos) out += " \\fI" + roffText(text.substr(space + 1)) + "\\fR";
  return out;
}

// ---- The manual page -------------------------------------------------------

static std::string commandArgumentCompletion(const CommandDef& command);

static void appendCommands(std::string& page) {
  page += ".SH COMMANDS\n";
  page += "Commands begin with one dash; their names are matched without regard to case.\n"
          "The letters\n.B ";
  page += kCombinableLetters;
  page += "\nmay be combined in one word:\n.B \\-bq\nis\n.BR \"\\-b \\-q\" .\n"
          "A word beginning with\n.B @\nnames an argument file whose words are read in its place.\n"
          "Any word beginning with\n.B /\nprints the help.\n";
  for (int category = 0; category < 4; ++category) {
    page += ".SS " + roffText(kCommandCategories[category].title) + "\n";
    for (const CommandDef& command : kCommands) {
      if (command.category != category) continue;
      // A command that takes the next word but names no placeholder gets one.
      const bool unnamedValue = command.arg == CommandArg::Next && !std::strchr(command.spellings[0], '<');
      std::string tag;
      for (const char* spelling : command.spellings) {
        if (!spelling) continue;
        if (!tag.empty()) tag += ", ";
        tag += roffSpelling(spelling);
        if (unnamedValue) tag += " \\fI<value>\\fR";
      }
      page += ".TP\n";
      appendLine(page, tag);
      appendLine(page, roffText(command.description));
      if (std::string words = commandArgumentCompletion(command); unnamedValue && !words.empty()) {
        std::string listed;
        for (char c : words) listed += c == ' ' ? std::string(", ") : std::string(1, c);
        page += ".br\n";
        appendLine(page, "\\fI<value>\\fR is one of " + roffText(listed) + ".");
      }
      if (command.eqconfig) {
        page += ".br\nThe same as the configuration setting\n";
        appendLine(page, "\\fB" + roffText(command.eqconfig) + "\\fR.");
      }
    }
  }
}

static void appendOptions(std::string& page, const Document& doc) {
  page += ".SH OPTIONS\n"
          "Every configuration option is set on the command line as\n"
          ".BI \\-\\- name \" value\"\n"
          "or in a configuration file as a line\n"
          ".IR name \": \" value .\n"
          "Option names and their value words are matched without regard to case.\n"
          "Each option below shows its type, its default and the values it takes, as\n"
          ".B \\-help\\-config\n"
          "lists them.\n";
  for (OptionId id : listedOptions()) {
    OptionDescription d;
    if (!describeOption(&doc, id, d)) continue;
    page += ".TP\n";
    appendLine(page, "\\fB" + roffText(d.name) + "\\fR");
    std::string facts = "Type: \\fI" + roffText(d.type) + "\\fR; default: ";
    if (d.current && *d.current) {
      std::string current = htmlToRoff(d.current);
      if (!current.empty() && current.back() == '\n') current.pop_back();  // one line: values hold no <br>
      facts += "\\fB" + current + "\\fR";
    } else {
      facts += "none";
    }
    appendLine(page, facts + ".");
    page += ".br\n";
    appendLine(page, "Values: " + roffText(allowableValues(id, d)));
    page += ".IP\n";
    page += htmlToRoff(optionDoc(id));
    if (const OptionId* related = optionSeeAlso(id); related && *related != OptionId::Unknown) {
      std::string names;
      for (; *related != OptionId::Unknown; ++related) {
        if (!names.empty()) names += ", ";
        names += "\\fB" + roffText(orNull(optionName(*related))) + "\\fR";
      }
      page += ".IP\n";
      appendLine(page, "See also: " + names + ".");
    }
  }
}

static std::string manualPage(const Document& doc, const char* version) {
  std::string release = releaseDate();
  const std::string date = release.substr(0, release.find('\n'));
  std::string page;
  page += ".\\\" Generated by vexa_gen_docs from the command and option tables. Do not edit.\n";
  page += ".TH VEXA 1 \"" + roffText(date) + "\" \"Vexa " + roffText(version) + "\" \"User Commands\"\n";
  page += ".SH NAME\nvexa \\- clean up and pretty print HTML/XHTML/XML\n";
  page += ".SH SYNOPSIS\n.B vexa\n[\\fIOPTIONS\\fR] \\fIinput\\-file\\fR\n";
  page += ".SH DESCRIPTION\n"
          ".B vexa\n"
          "reads one HTML, XHTML or XML document, repairs its markup, reports what it\n"
          "found wrong and writes the document out again, indented and wrapped, in any\n"
          "of fourteen character encodings.\n"
          ".PP\n"
          "The cleaned document goes to standard output, to the file named with\n"
          ".BR \\-o ,\n"
          "or back over the input file with\n"
          ".B \\-m\n"
          "(the original is kept as\n"
          ".I name.old\n"
          "the first time and as\n"
          ".I name.bak\n"
          "after that).\n"
          "Messages go to standard error, or to the file named with\n"
          ".BR \\-f :\n"
          "one line per problem with its line and column, then the counts of warnings\n"
          "and errors and some advice.\n"
          "When errors were found the document is not written unless\n"
          ".B force\\-output\n"
          "is set.\n"
          ".PP\n"
          "Words are processed from left to right: a command or option affects only\n"
          "what follows it, so a listing shows the settings made before it.\n";
  appendCommands(page);
  appendOptions(page, doc);
  page += ".SH CONFIGURATION FILES\n"
          "A configuration file holds one option per line, its name, a colon and its\n"
          "value.\n"
          "A line beginning with\n.B #\nor\n.B /\nis a comment; an indented line continues\n"
          "the value before it, for example a list of tags.\n"
          ".PP\n"
          ".nf\n"
          ".RS\n"
          "wrap: 72\n"
          "indent: auto\n"
          "new\\-inline\\-tags: foo, bar\n"
          ".RE\n"
          ".fi\n"
          ".PP\n"
          "The files are read in this order, each overriding the one before: the\n"
          "per\\-user file, the file named by\n"
          ".BR HTML_VEXA ,\n"
          "then every file given with\n"
          ".BR \\-config ,\n"
          "where it stands on the command line.\n"
          "A leading\n.B \\(ti/\nin a configuration file name stands for\n.BR $HOME .\n";
  page += ".SH ENVIRONMENT\n"
          ".TP\n.B HTML_VEXA\nNames a configuration file read after the per\\-user file.\n"
          ".TP\n.B HOME\nLocates the per\\-user file and expands a leading\n.B \\(ti/\nin configuration file names.\n"
          ".TP\n.BR HOMEDRIVE \", \" HOMEPATH\n"
          "When both are set, the per\\-user file is\n.I %HOMEDRIVE%%HOMEPATH%\\e.vexarc\ninstead.\n";
  page += ".SH FILES\n"
          ".TP\n.I $HOME/.vexarc\nThe per\\-user configuration file, read when it exists.\n";
  page += ".SH EXIT STATUS\n"
          ".TP\n.B 0\nNo errors or warnings were found; also after a listing.\n"
          ".TP\n.B 1\nOnly warnings were found.\n"
          ".TP\n.B 2\nErrors were found (the document is written only with\n.BR \"\\-\\-force\\-output yes\" );\n"
          "also when memory ran out.\n"
          ".TP\n.B 3\nThe run was aborted: a command\\-line, configuration or file problem.\n";
  page += ".SH EXAMPLES\n"
          "Indent a page, wrap it at column 72 and write it to standard output:\n"
          ".PP\n.RS\n.B vexa \\-i auto \\-w 72 page.html\n.RE\n"
          ".PP\n"
          "Replace presentational markup by style rules, convert to XHTML and rewrite\n"
          "the file in place, keeping a backup:\n"
          ".PP\n.RS\n.B vexa \\-c \\-asxhtml \\-m page.html\n.RE\n"
          ".PP\n"
          "Only report the problems of a UTF\\-8 page, into a file:\n"
          ".PP\n.RS\n.B vexa \\-e \\-utf8 \\-f problems.txt page.html\n.RE\n"
          ".PP\n"
          "Set any option on the command line, or list them all:\n"
          ".PP\n.RS\n.B vexa \\-\\-indent\\-spaces 4 \\-\\-wrap 0 page.html\n.br\n.B vexa \\-help\\-config\n.RE\n";
  return page;
}

// ---- The bash completion ---------------------------------------------------

// The word a user types for a pick word: "0 (Vexa Classic)" is typed "0".
static std::vector<std::string> typedWords(OptionId id) {
  std::vector<std::string> words;
  for (std::string word : pickWords(id)) {
    word = word.substr(0, word.find(' '));
    if (std::find(words.begin(), words.end(), word) == words.end()) words.push_back(word);
  }
  return words;
}

static std::string firstWord(const char* spelling) {
  std::string_view text = spelling;
  return std::string(text.substr(0, text.find(' ')));
}

static OptionId optionNamed(std::string_view name) {
  for (std::uint32_t n = 1; n < kOptionCount; ++n) {
    const auto id = static_cast<OptionId>(n);
    if (const char* own = optionName(id); own && name == own) return id;
  }
  return OptionId::Unknown;
}

// Which completion follows a command that takes the next word: files for a
// <file> placeholder, else the words of the option its configuration
// equivalent sets ("indent: auto" -> the words of indent), else nothing.
static std::string commandArgumentCompletion(const CommandDef& command) {
  if (std::string_view(command.spellings[0]).find("<file>") != std::string_view::npos) return "files";
  if (!command.eqconfig) return "";
  std::string_view eq = command.eqconfig;
  std::string_view value = eq.substr(eq.find(':') + 1);
  if (value.find('<') != std::string_view::npos) return "";
  return joined(typedWords(optionNamed(eq.substr(0, eq.find(':')))), " ");
}

static std::string caseLabel(const std::vector<std::string>& words) {
  std::string label;
  for (const std::string& word : words) {
    if (!label.empty()) label += "|";
    label += "'" + word + "'";
  }
  return label;
}

static void appendCase(std::string& script, const std::vector<std::string>& words, const std::string& completion) {
  if (words.empty()) return;
  script += "        " + caseLabel(words) + ")\n";
  if (completion == "files")
    script += "            _vexa_files \"$cur\"\n";
  else if (!completion.empty())
    script += "            mapfile -t COMPREPLY < <(compgen -W '" + completion + "' -- \"$cur\")\n";
  script += "            return ;;\n";
}

static std::string bashCompletion() {
  std::vector<std::string> commandWords, optionWords;
  std::string script;
  script += "# bash completion for vexa; generated by vexa_gen_docs from the command and\n"
            "# option tables. Do not edit.\n\n"
            "_vexa_files()\n{\n"
            "    compopt -o filenames 2>/dev/null\n"
            "    mapfile -t COMPREPLY < <(compgen -f -- \"$1\")\n"
            "}\n\n"
            "_vexa()\n{\n"
            "    local cur=${COMP_WORDS[COMP_CWORD]} prev=\n"
            "    [[ $COMP_CWORD -gt 0 ]] && prev=${COMP_WORDS[COMP_CWORD-1]}\n"
            "    case $prev in\n";
  // Commands that take the next word.
  for (const CommandDef& command : kCommands) {
    std::vector<std::string> spellings;
    for (const char* spelling : command.spellings)
      if (spelling) spellings.push_back(firstWord(spelling));
    commandWords.insert(commandWords.end(), spellings.begin(), spellings.end());
    if (command.arg == CommandArg::Next) appendCase(script, spellings, commandArgumentCompletion(command));
  }
  // Every option takes the next word: its value words, files for the
  // options that name a file, else whatever the user types.
  for (OptionId id : listedOptions()) {
    std::string name = optionName(id);
    optionWords.push_back("--" + name);
    std::string completion = joined(typedWords(id), " ");
    if (completion.empty() && name.size() > 5 && name.compare(name.size() - 5, 5, "-file") == 0) completion = "files";
    appendCase(script, {"--" + name}, completion);
  }
  script += "    esac\n"
            "    case $cur in\n"
            "        @*)\n"
            "            _vexa_files \"${cur#@}\"\n"
            "            COMPREPLY=(\"${COMPREPLY[@]/#/@}\")\n"
            "            return ;;\n"
            "        --*)\n"
            "            mapfile -t COMPREPLY < <(compgen -W '" + joined(optionWords, " ") + "' -- \"$cur\")\n"
            "            return ;;\n"
            "        -*)\n"
            "            mapfile -t COMPREPLY < <(compgen -W '" + joined(commandWords, " ") + "' -- \"$cur\")\n"
            "            return ;;\n"
            "    esac\n"
            "    _vexa_files \"$cur\"\n"
            "}\n"
            "complete -F _vexa vexa\n";
  return script;
}

// ---- Writing ---------------------------------------------------------------

static bool writeFile(const char* path, const std::string& text) {
  std::FILE* file = std::fopen(path, "wb");
  if (!file) {
    std::perror(path);
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), file) == text.size();
  ok = std::fclose(file) == 0 && ok;
  if (!ok) std::fprintf(stderr, "vexa_gen_docs: writing %s failed\n", path);
  return ok;
}

}  // namespace vexa

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: vexa_gen_docs <manual-page> <bash-completion> <version>\n");
    return 2;
  }
  vexa::Document* doc = vexa::createDocument();
  if (!doc) return 1;
  const std::string page = vexa::manualPage(*doc, argv[3]);
  vexa::releaseDocument(doc);
  const bool ok = vexa::writeFile(argv[1], page) && vexa::writeFile(argv[2], vexa::bashCompletion());
  return ok ? 0 : 1;
}
