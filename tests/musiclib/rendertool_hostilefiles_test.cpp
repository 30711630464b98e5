// The render tool refuses a score or sound file that is a pipe, an endless
// device or far larger than its format, at once and with its message.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "support/hostilefiles.h"
#include "support/tempfolder.h"

namespace {

// The tool's standard error and exit status; a tool still running after a
// generous while is stopped (status 124).
struct ToolRun {
  std::string said;
  int status = -1;
};

ToolRun RenderTool(const std::string& arguments) {
  ToolRun run;
#ifdef SONNIKRENDER_PATH
  const std::string command = "timeout 60 " + std::string(SONNIKRENDER_PATH) + " " + arguments + " 2>&1";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.said += buffer;
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
#else
  (void)arguments;
#endif
  return run;
}

TEST(RenderToolHostileFiles, PipesDevicesAndHugeFilesAreRefused) {
#ifndef SONNIKRENDER_PATH
  GTEST_SKIP() << "the render tool is not built in this configuration";
#endif
  testsupport::TempFolder folder;
  const std::string good = folder / "good.mml";
  std::FILE* score = std::fopen(good.c_str(), "w");
  ASSERT_NE(score, nullptr);
  std::fputs("1:T120C\n", score);
  std::fclose(score);
  const std::string wav = folder / "out.wav";

  const std::string bad = folder / "bad";
  // The bad file as the score, then as the sound definitions beside a good score.
  for (const std::string& arguments : {bad + " " + wav, good + " " + wav + " --sound " + bad}) {
    const std::string expected = "sonnikrender: cannot read " + bad + "\n";
    {
      testsupport::NamedPipe pipe(bad);
      const ToolRun run = RenderTool(arguments + " --seconds 0.1");
      EXPECT_FALSE(pipe.ReaderWasStuck()) << arguments;
      EXPECT_EQ(run.status, 1) << arguments;
      EXPECT_EQ(run.said, expected) << arguments;
    }
    testsupport::LinkToEndlessDevice(bad);
    ToolRun run = RenderTool(arguments + " --seconds 0.1");
    EXPECT_EQ(run.status, 1) << "endless: " << arguments;
    EXPECT_EQ(run.said, expected) << "endless: " << arguments;

    std::filesystem::remove(bad);
    testsupport::WriteSparseFile(bad, std::uint64_t{2} << 30);
    run = RenderTool(arguments + " --seconds 0.1");
    EXPECT_EQ(run.status, 1) << "2 GiB: " << arguments;
    EXPECT_EQ(run.said, expected) << "2 GiB: " << arguments;
  }
}

}  // namespace
