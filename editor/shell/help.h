// The help files: "manual" and "credits" in the program folder, with an optional language suffix,
// as Windows help (".hlp"), HTML help (".chm") or a web page (".html"), opened at a topic.
#pragma once

#include <string>
#include <vector>

// [SECTION] Finding a help file
enum HelpFormat { kHelpWinHelp = 0, kHelpHtmlHelp = 1, kHelpPage = 2 };

struct HelpTarget {
  HelpFormat format;
  std::string file;    // native path
  std::string viewer;  // native path of the viewer program; "" for a page (the browser shows it)
};

// The names ShowHelp tries, best first: base-language, base-English, base. The language suffix
// is left out when the language name could leave the program folder (it holds "\" or "/").
std::vector<std::string> HelpFileNames(const std::string& base, const std::string& language);
// How one name is shown: the first of ".hlp" and ".chm" (each only when a viewer for it is
// installed) and ".html" that is there; a file of 0 bytes counts as missing. Returns 0 with the
// target, or -1 when none is there.
int FindHelpTarget(const std::string& name, HelpTarget* target);
// The first executable file of that name in the folders of $PATH (empty entries, which would
// mean the current folder, are skipped); "" when there is none.
std::string FindProgramOnPath(const std::string& program);

// [SECTION] Opening (needs the windows)
// Closes the viewer the editor opened, then opens the name's first help file that can be shown,
// at the topic. Returns 1 when there was one (even if the browser or viewer then failed), else 0.
int OpenHelpFile(const std::string& name, const std::string& topic);
// Opens the best help file for the current language at the topic, or says "Work in progress.".
void ShowHelp(const std::string& base, const std::string& topic);
// Closes the help viewer if the editor opened one.
void CloseHelp();
