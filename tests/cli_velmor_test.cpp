// The velmor tool's own surface: help, version and exit codes for wrong usage.
#include <gtest/gtest.h>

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
