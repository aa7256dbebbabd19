#pragma once
// The command table of the front end and the command processor that walks the
// command-line words (and the words of argument files and combined letters).
//
// Processing is strictly left to right: a word affects only what follows it.
// Every fatal problem ends the process through abortRun (exit code 3); the
// listing commands print to standard output, release the document and exit 0.

#include <cstddef>

namespace vexa {

struct Document;

/// What a command's handler receives besides the document.
enum class CommandArg : int {
  None = 0,  ///< A fixed action; the handler gets a null word.
  Next = 1,  ///< Takes the following command word as its argument.
  Self = 2,  ///< Receives its own word without the leading dashes.
};

/// A command action. `word` is null, the next word or the command's own word,
/// depending on the row's CommandArg.
using CommandHandler = void (*)(Document& doc, const char* word);

/// One row of the command table.
struct CommandDef {
  /// Up to three spellings, unused ones null. Each is the full listing text,
  /// possibly with a placeholder after a space ("-output <file>"); only the
  /// first word of a spelling is matched (ASCII case ignored).
  const char* spellings[3];
  const char* description;
  const char* eqconfig;   ///< Equivalent configuration text, or null.
  int category;           ///< 0..3, an index into kCommandCategories.
  CommandArg arg;
  CommandHandler handler;
};

/// A command category: the key word of the XML listing and the help title.
struct CommandCategory {
  const char* key;
  const char* title;
};

// clang-format off
inline constexpr CommandCategory kCommandCategories[] = {
//  key                    title
  { "file-manip",          "File manipulation" },
  { "process-directives",  "Processing directives" },
  { "char-encoding",       "Character encodings" },
  { "misc",                "Miscellaneous" },
};
// clang-format on
static_assert(sizeof(kCommandCategories) / sizeof(kCommandCategories[0]) == 4);

inline constexpr std::size_t kCommandCount = 40;

/// The 40 commands, grouped by category in listing order (defined in commands.cpp).
extern const CommandDef kCommands[kCommandCount];

/// The one-letter commands without argument that may be combined in one word.
inline constexpr char kCombinableLetters[] = "bcemnqu";

/// The row whose spelling's first word equals `word` (ASCII case ignored), or null.
const CommandDef* findCommand(const char* word);

/// Processes words[1] .. words[count-1]; words[0] is the program name. Returns
/// when every word is processed; fatal problems end the process.
void processCommandLine(Document& doc, int count, const char* const* words);

/// Opens the error file named by the error-file option when it has a text and
/// no error file is open or the open one has another name (ASCII case ignored).
void checkErrorFile(Document& doc);

/// Opens `path` as the error file: it becomes the library's diagnostic output
/// and the front end's errorStream. On failure the library has reported it and
/// errorStream stays as it was.
void openErrorFile(Document& doc, const char* path);

}  // namespace vexa
