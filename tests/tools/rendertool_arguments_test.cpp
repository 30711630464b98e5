// The render tool takes only whole numbers it can use: anything else is a
// usage error, never a crash or a guess.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/tempfolder.h"

namespace {

// The tool's exit status; -1 when it did not exit by itself (a crash).
int RenderTool(const std::string& arguments) {
#ifdef SONNIKRENDER_PATH
  const std::string command = "timeout 60 " + std::string(SONNIKRENDER_PATH) + " " + arguments + " >/dev/null 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
  (void)arguments;
  return -1;
#endif
}

TEST(RenderToolArguments, NumbersItCannotUseAreUsageErrors) {
#ifndef SONNIKRENDER_PATH
  GTEST_SKIP() << "the render tool is not built in this configuration";
#endif
  testsupport::TempFolder folder;
  const std::string score = folder / "score.mml";
  std::FILE* f = std::fopen(score.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("1:T120C\n", f);
  std::fclose(f);
  const std::string wav = folder / "out.wav";
  struct Case {
    const char* options;
    int status;
  };
  const Case cases[] = {
      {"--seconds 0.1", 0},          {"--seconds 0.1 --effect 3", 0}, {"--seconds nan", 2},
      {"--seconds 0.1x", 2},         {"--seconds abc", 2},            {"--seconds 0", 2},
      {"--seconds 0.1 --effect abc", 2}, {"--seconds 0.1 --effect 2x", 2}, {"--seconds 0.1 --effect -1", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    std::filesystem::remove(wav);
    EXPECT_EQ(RenderTool(score + " " + wav + " " + c.options), c.status);
    EXPECT_EQ(std::filesystem::exists(wav), c.status == 0);
  }
}

}  // namespace
