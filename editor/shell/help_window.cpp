// Opening the help files: web pages in the desktop's browser, ".hlp" and ".chm" files in a viewer
// program the editor starts and ends.
#include "common/hooks.h"
#include "editor/shell/help.h"
#include "editor/shell/preferences.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

int OpenHelpFile(const std::string& name, const std::string& topic) {
  CloseHelp();
  for (const HelpTarget& target : HelpTargets(name)) {
    // The topic travels as one argument (or as the page's fragment), never through a shell.
    // The viewers take no topic on their command line and open at the file's start.
    int result = target.format == kHelpPage ? OpenLocalPage(target.file, topic)
                                            : StartHelpViewer(target.viewer, {target.file});
    if (result == 0) return 1;
  }
  return 0;
}

void ShowHelp(const std::string& base, const std::string& topic) {
  for (const std::string& name : HelpFileNames(base, Prefs.language))
    if (OpenHelpFile(name, topic) == 1) return;
  MessageBox("Velmor.EX", UiTextAt(kTextWorkInProgress));
}

void CloseHelp() {
  EndHelpViewer();
}
