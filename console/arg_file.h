#pragma once
// Argument files: further command words read from a file named with "@".

#include <cstddef>
#include <string>
#include <vector>

namespace vexa {

struct Document;

/// An argument file may hold at most this many words.
inline constexpr std::size_t kMaxArgumentFileWords = 125;

/// The budget of one run's whole argument-file expansion: files read and
/// words taken from them, counting every time a file is read again.
inline constexpr std::size_t kMaxArgumentFilesRead = 10000;
inline constexpr std::size_t kMaxArgumentFileWordsInAll = 1000000;

/// Splits an argument file's bytes into words. Returns false as soon as more
/// than `maxWords` words were found (the words so far are left in `words`).
///
/// Bytes up to 32 separate words; ";" where a word would begin starts a comment
/// to the end of the line. A word runs to a line end (a byte below 32 other
/// than tab) or a ";", keeping inner spaces and tabs, less trailing blanks. A
/// word that begins with a double quote loses it and everything from its last
/// double quote on; a word that begins with "-" and holds a space is split in
/// two at that space. Bytes of 128 and above are ordinary word bytes.
bool splitArgumentWords(const char* data, std::size_t size, std::vector<std::string>& words,
                        std::size_t maxWords = kMaxArgumentFileWords);

/// Reads the argument file and processes its words as a command line at this
/// point. Every failure, a file that includes itself among them or an
/// expansion beyond the budget above, aborts the run.
void readArgumentFile(Document& doc, const char* path);

}  // namespace vexa
