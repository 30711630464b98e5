/*
 * Checks the image library from outside: its version number, and the dynamic symbols that nm lists
 * for the built file, which must be exactly the four API functions.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "imagelib/varnelg.h"

namespace {

TEST(VarnelGExports, VersionIs100) { EXPECT_EQ(VGGetVersion(), 100); }

TEST(VarnelGExports, OnlyTheFourFunctionsAreVisible) {
  const std::string command = std::string("nm -D --defined-only '") + VARNELG_FILE + "'";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_TRUE(pipe);
  std::set<std::string> names;
  char line[512];
  while (std::fgets(line, sizeof line, pipe.get())) {
    std::istringstream fields(line);
    std::string address, type, name;
    if (fields >> address >> type >> name) names.insert(name);
  }
  // release() keeps the deleter from closing the stream a second time, and this pclose yields nm's
  // exit status.
  ASSERT_EQ(pclose(pipe.release()), 0) << command;
  EXPECT_EQ(names, (std::set<std::string>{"VGGetImageInfo", "VGGetVersion", "VGLoadImage", "VGLoadPalette"}));
}

}  // namespace
