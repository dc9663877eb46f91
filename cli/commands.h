// The velmor commands: each takes the arguments after its own name and returns the exit code
// (0 done, 1 the work failed with the reason on stderr, 2 wrong usage).
#pragma once

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct CliCommand {
  const char* name;
  const char* usage;  // one or more lines for the help text
  int (*run)(int argc, char** argv);
};

// Every command, in help order; the table ends with a null name. Owned by main.cpp.
extern const CliCommand kCliCommands[];

// Prints "velmor: <text>" to stderr and returns kExitUsage.
int CliUsageError(const char* text);
// Parses a colour written RRGGBB (hex) into a Color value; returns 0, or -1.
int CliParseColor(const char* text, int* color);
