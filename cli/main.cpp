// The velmor command-line tool: batch access to the editor's and the updater's core, never Qt.
// Hooks print their messages on stderr.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "cli/commands.h"
#include "common/version.h"

const CliCommand kCliCommands[] = {
    {"jc", "jc compress [--level N] IN OUT | jc decompress IN OUT", CliJc},
    {"container", "container list FILE | create OUT [--level N] FILE... | extract FILE DIR",
     CliContainer},
    {"kfr",
     "kfr info FILE | thumbnail FILE OUT | from-image IMAGE OUT.kfr [--auto-group] [--background "
     "RRGGBB]\n"
     "          | kfr credits FILE --author NAME... --licence SPDX [--source URL] [--note TEXT]",
     CliKfr},
    {"char", "char info CHARACTER", CliChar},
    {"compose",
     "compose OUT [--layer L=FILE.kfr]... [--colour L:G=RRGGBB]... [--method L=M]...\n"
     "          [--background auto|RRGGBB] [--char OUT.char]",
     CliCompose},
    {"render",
     "render CHARACTER OUT [--set DIR] [--background auto|RRGGBB]\n"
     "          [--animation walk|idle|run|jump|hurt|collapse|spin]",
     CliRender},
    {"charset", "charset OUT [--background auto|RRGGBB] FILE.char...", CliCharset},
    {"random",
     "random OUT.png --set DIR [--count N] [--seed S] [--char-dir DIR]\n"
     "          [--background auto|RRGGBB]",
     CliRandom},
    {"export",
     "export --engine charset|rpgmaker|godot|aseprite|tiled|gamemaker|gif|defold\n"
     "          --out DIR [--scale N] [--name NAME] [--background auto|RRGGBB]\n"
     "          [--animations walk,idle,run,jump,hurt,collapse,spin] FILE.char...",
     CliExport},
    {"pack",
     "pack create OUT.pack DIR --name NAME --version V [--author A] [--licence L]\n"
     "          | pack install PACK --set SETDIR [--rename] | pack list --set SETDIR\n"
     "          | pack remove NAME --set SETDIR",
     CliPack},
    {"update",
     "update build DIR | update apply DIR [--answer yes|no|yes-all|no-all] [--delete-packages]",
     CliUpdate},
    {"crc32", "crc32 FILE", CliCrc32},
    {nullptr, nullptr, nullptr},
};

int CliUsageError(const char* text) {
  std::fprintf(stderr, "velmor: %s (see velmor --help)\n", text);
  return kExitUsage;
}

int CliParseColor(const char* text, int* color) {
  if (std::strlen(text) != 6) return -1;
  unsigned value = 0;
  for (int i = 0; i < 6; ++i) {
    char c = text[i];
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) return -1;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  // RRGGBB as written; the value keeps red in the low byte.
  *color = static_cast<int>(((value >> 16) & 255) | (value & 0xFF00) | ((value & 255) << 16));
  return 0;
}

std::string CliFormatColor(int color) {
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", color & 255, (color >> 8) & 255,
                (color >> 16) & 255);
  return text;
}

int CliParseBackground(const char* text, bool* automatic, int* colour) {
  if (std::strcmp(text, "auto") == 0) {
    *automatic = true;
    return 0;
  }
  int value = 0;
  if (CliParseColor(text, &value) != 0) return -1;
  *automatic = false;
  *colour = value;
  return 0;
}

int CliParseNumber(const std::string& text, int low, int high, int* value) {
  if (text.empty() || text.size() > 6) return -1;
  for (char c : text)
    if (c < '0' || c > '9') return -1;
  const int v = std::atoi(text.c_str());
  if (v < low || v > high) return -1;
  *value = v;
  return 0;
}

static void PrintHelp() {
  std::printf("velmor %s: batch tools of Velmor.EX and Velmor.Updater\n\nusage:\n", kVersionText);
  for (const CliCommand* c = kCliCommands; c->name; ++c) std::printf("  velmor %s\n", c->usage);
  std::printf(
      "  velmor --version\n  velmor --help\n\n"
      "exit codes: 0 done, 1 the work failed (reason on stderr), 2 wrong usage\n");
}

int main(int argc, char** argv) {
  // A write beyond the file-size limit then fails with its reason ("File too large") and exit
  // code 1, instead of killing velmor with a temporary file left behind.
  signal(SIGXFSZ, SIG_IGN);
  if (argc < 2) {
    PrintHelp();
    return kExitUsage;
  }
  std::string first = argv[1];
  if (first == "--help" || first == "-h" || first == "help") {
    PrintHelp();
    return kExitOk;
  }
  if (first == "--version") {
    std::printf("velmor %s\n", kVersionText);
    return kExitOk;
  }
  for (const CliCommand* c = kCliCommands; c->name; ++c) {
    if (first != c->name) continue;
    // Any allocation that fails, in whatever command, is a failure of the work.
    try {
      return c->run(argc - 2, argv + 2);
    } catch (const std::bad_alloc&) {
      std::fprintf(stderr, "velmor: Out of memory.\n");
      return kExitFailed;
    }
  }
  return CliUsageError(("unknown command: " + first).c_str());
}
