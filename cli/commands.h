// The velmor commands: each takes the arguments after its own name and returns the exit code
// (0 done, 1 the work failed with the reason on stderr, 2 wrong usage).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

struct CliCommand {
  const char* name;
  const char* usage;  // one or more lines for the help text
  int (*run)(int argc, char** argv);
};

// The commands, each in its own file (named after it).
int CliJc(int argc, char** argv);
int CliContainer(int argc, char** argv);
int CliKfr(int argc, char** argv);
int CliChar(int argc, char** argv);
int CliCompose(int argc, char** argv);  // compose_command.cpp
int CliRender(int argc, char** argv);   // compose_command.cpp
int CliCharset(int argc, char** argv);  // compose_command.cpp
int CliRandom(int argc, char** argv);
int CliExport(int argc, char** argv);
int CliUpdate(int argc, char** argv);
int CliCrc32(int argc, char** argv);  // update_command.cpp
int CliPack(int argc, char** argv);

// Every command, in help order; the table ends with a null name. Owned by main.cpp.
extern const CliCommand kCliCommands[];

// Prints "velmor: <text>" to stderr and returns kExitUsage.
int CliUsageError(const char* text);
// Parses a colour written RRGGBB (hex) into a Color value; returns 0, or -1.
int CliParseColor(const char* text, int* color);
// A Color value written RRGGBB (upper-case hex), as the command line takes it.
std::string CliFormatColor(int color);
// "auto" or RRGGBB after --background: the automatic background, or that colour. Returns 0, or
// -1 (nothing changed).
int CliParseBackground(const char* text, bool* automatic, int* colour);
// A plain decimal number within [low, high]. Returns 0, or -1.
int CliParseNumber(const std::string& text, int low, int high, int* value);

// [SECTION] Characters and sheets (compose_command.cpp)
// A fresh composer: seven layers cleared on a white background, automatic background on.
void CliStartComposer();
// Prints "velmor: Can't save file. NAME" with the system's reason for the error (none when it is
// 0) and returns kExitFailed.
int CliCantSave(const std::string& path, int error);
// The sets of the program's folders, where the credits of a character's layers are looked for.
std::vector<std::string> ProgramSets();
// Prints on stderr what the gathered pieces' licences ask of whoever ships an export named
// NAME (CreditsNotice), if anything.
struct GatheredCredits;
void CliSayCreditsNotice(const GatheredCredits& gathered, const std::string& name);
// The credits text of a picture to be saved as `out`, its chunk added to the picture's chunks;
// what the licences ask is said on stderr, before the picture is written.
std::string CliAddPictureCredits(const std::string& out, const GatheredCredits& gathered,
                                 std::vector<uint8_t>* chunk);
// Writes the credits text beside the picture saved as `out`: NAME.credits.txt in its folder;
// nothing for "". Returns kExitOk, or kExitFailed (reported).
int CliWriteCreditsBeside(const std::string& out, const std::string& text);
// Renders the CharSet sheet and saves it as a picture, then prints its background and whether a
// character uses it. Returns kExitOk, or kExitFailed (reported).
int CliSaveCharsetSheet(const std::string& out);
