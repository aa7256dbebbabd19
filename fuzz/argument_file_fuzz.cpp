// The word splitter of argument files.

#include <string>
#include <vector>

#include "arg_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words;
  (void)vexa::splitArgumentWords(reinterpret_cast<const char*>(data), size, words);
  return 0;
}
