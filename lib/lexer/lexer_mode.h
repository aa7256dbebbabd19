#pragma once
// How the lexer reads text: chosen by the parser for each token it asks for.

#include <cstdint>

namespace vexa {

enum class LexerMode : std::uint32_t {
  SpaceIgnoring = 0,     ///< Leading white space of a text is dropped; the rest reads as MixedText.
  MixedText = 1,         ///< Each run of white space becomes one space.
  PreformattedText = 2,  ///< White space is kept; U+00A0 reads as a space.
  MarkupIgnoring = 3,    ///< White space is kept, "&" is text, only "</" plus a letter is markup.
  RawContent = 4,        ///< The content of a script-like element is read as one text.
};

}  // namespace vexa
