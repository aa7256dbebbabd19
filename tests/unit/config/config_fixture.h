#pragma once
// A document on a counting allocator whose diagnostics are collected in a
// string, and temporary files for configuration texts.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "context/document.h"
#include "streams/output_stream.h"
#include "support/test_allocators.h"
#include "vexa/vexa.h"

namespace vexa::test {

class ConfigFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = createDocumentWithAllocator(allocator);
    capture = createOutputStream(*doc, CharEncoding::Ascii, 0);
    capture->sink.data = &messages;
    capture->sink.putByte = [](void* data, int byte) { static_cast<std::string*>(data)->push_back(static_cast<char>(byte)); };
    doc->errorOut = capture;
    dir = std::filesystem::temp_directory_path() /
          ("vexa_config_" + std::to_string(::getpid()) + "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    doc->errorOut = sharedErrorStream();
    freeOutputStream(*doc, capture);
    releaseDocument(doc);
    EXPECT_EQ(allocator.live(), 0u) << "blocks still allocated after releaseDocument";
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
  }

  /// Writes the bytes to a file in the test's folder and returns its path.
  std::string writeFile(const std::string& name, const std::string& bytes) {
    auto path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  /// The messages reported so far; clears them.
  std::string takeMessages() {
    std::string out;
    out.swap(messages);
    return out;
  }

  CountingAllocator allocator;
  Document* doc = nullptr;
  OutputStream* capture = nullptr;
  std::string messages;
  std::filesystem::path dir;
};

/// Sets or clears an environment variable for one scope.
class EnvScope {
 public:
  EnvScope(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      had_ = true;
      old_ = old;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvScope() {
    if (had_)
      ::setenv(name_.c_str(), old_.c_str(), 1);
    else
      ::unsetenv(name_.c_str());
  }
  EnvScope(const EnvScope&) = delete;
  EnvScope& operator=(const EnvScope&) = delete;

 private:
  std::string name_;
  std::string old_;
  bool had_ = false;
};

}  // namespace vexa::test
