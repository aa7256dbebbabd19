#include "parser/content_parsers.h"

// The content parsers live beside the elements they build: structure_parsers.cpp
// (html, head, title, script, body, frameset, noframes, empty elements),
// block_parsers.cpp (blocks and inlines), list_parsers.cpp, table_parsers.cpp,
// form_parsers.cpp and text_parsers.cpp (pre).
