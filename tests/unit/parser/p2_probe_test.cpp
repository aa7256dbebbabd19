/*
 * Parses the text of the file that PROBE_FILE names, then prints the body's tree and the messages
 * between markers; skipped when unset.
 */
#include "parser_fixture.h"
#include <cstdio>
#include <fstream>
#include <sstream>
namespace vexa::test {
namespace {
using Probe = ParserTest;
TEST_F(Probe, Show) {
  const char* file = getenv("PROBE_FILE");
  if (!file) GTEST_SKIP();
  std::ifstream f(file);
  std::stringstream ss; ss << f.rdbuf();
  Node* body = parse(ss.str());
  std::printf("@@TREE\n%s@@MSG\n%s@@END\n", dumpChildren(body).c_str(), takeMessages().c_str());
}
}
}
