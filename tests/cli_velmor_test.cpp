// The velmor tool's own surface: help, version and exit codes for wrong usage.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/support/test_support.h"

namespace {

struct ToolRun {
  int code;
  std::string out;
};

ToolRun Velmor(const std::string& args) {
  ToolRun run{-1, ""};
  std::string err;
  run.code = RunVelmor("", args, &run.out, &err);
  run.out += err;
  return run;
}
}  // namespace

TEST(VelmorTool, HelpVersionAndUsageErrors) {
  struct Case {
    const char* name;
    const char* args;
    int code;
    const char* output_holds;
  } cases[] = {
      {"version_prints_the_editor_version", "--version", 0, "velmor 2.04.10.02"},
      {"help_lists_commands", "--help", 0, "exit codes"},
      {"no_command_is_wrong_usage", "", 2, "usage:"},
      {"unknown_command_is_wrong_usage", "paint", 2, "unknown command: paint"},
  };
  for (const Case& c : cases) {
    ToolRun run = Velmor(c.args);
    EXPECT_EQ(run.code, c.code) << c.name;
    EXPECT_NE(run.out.find(c.output_holds), std::string::npos) << c.name << ": " << run.out;
  }
}

// No program names FreeImage among the libraries loaded before it runs: the library and the
// twenty it brings are opened when an image is first read or written, not at every start.
TEST(ProgramFiles, NoProgramLoadsTheImageLibraryBeforeItRuns) {
  for (const char* program : {"Velmor.EX.exe", "Velmor.Updater.exe", "velmor"}) {
    const std::string command = "readelf -d '" VELMOR_PROGRAM_DIR "/" + std::string(program) + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string listing;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) listing.append(buffer, n);
    pclose(pipe);
    EXPECT_NE(listing.find("(NEEDED)"), std::string::npos) << program << ": " << listing;
    EXPECT_EQ(listing.find("libfreeimage"), std::string::npos) << program;
  }
}
