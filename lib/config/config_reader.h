#pragma once
// The configuration reader and the value parsers.
//
// Conventions: the reader and every parser work on doc.configInput, one
// character at a time, with the current character in doc.configChar (-1 at
// the end). A parser starts on the first character of its value (after the
// colon of a file line, or the first character of a command-line value),
// reports a rejected value itself and leaves the option unchanged then, and
// leaves configChar somewhere on the value's line for the reader's nextLine.
// The public operations (loadConfigFile, readConfigFile, parseOptionValue,
// parseOptionByName, setCharEncoding, getOption, getOptionText, setOption)
// are declared in vexa/vexa.h.

#include <cstdint>

#include "config/option_table.h"
#include "context/allocator.h"

namespace vexa {

struct Document;

/// Reads one value for the row from configInput with the row's parser;
/// true when accepted. A row without a parser is reported as an unknown
/// option (the internal options are not set by name).
bool runValueParser(Document& doc, const OptionDef& row);

/// The same over a text, through a buffer stream in ascii: what
/// parseOptionValue does once the document and the id are known good.
bool parseOptionText(Document& doc, const OptionDef& row, const char* text);

/// Stores the encoding in char-encoding and sets input-encoding and
/// output-encoding to match (ascii reads latin1; latin0, mac, win1252 and
/// ibm858 write ascii; every other encoding is used both ways).
void setEncodingTriple(Document& doc, std::uint32_t encoding);

/// True when the text is a valid class-name prefix: letters, characters above
/// 160, backslash escapes (up to 4 digits after one backslash), digits and "-"
/// anywhere but first.
bool isValidCssPrefix(const char* text);

/// A path with a leading "~/" expanded by HOME, as a new text of the
/// allocator; null when the path is used as given (no "~/" or no HOME).
[[nodiscard]] char* expandHomePath(Allocator& a, const char* path);

}  // namespace vexa
