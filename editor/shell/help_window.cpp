// Opening the help files: web pages in the desktop's browser, ".hlp" and ".chm" files in a viewer
// program the editor starts and ends.
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/shell/help.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "platform/platform.h"

// A file that is there counts as opened even when the browser or viewer then fails to show it,
// as a help file whose viewer is missing always has: the user is not told that no help exists.
int OpenHelpFile(const std::string& name, const std::string& topic) {
  CloseHelp();
  HelpTarget target;
  if (FindHelpTarget(name, &target) != 0) return 0;
  // The topic travels as the page's fragment, never through a shell. The viewers take no topic
  // on their command line and open at the file's start.
  if (target.format == kHelpPage)
    OpenLocalPage(target.file, topic);
  else
    StartHelpViewer(target.viewer, {target.file});
  return 1;
}

void ShowHelp(const std::string& base, const std::string& topic) {
  for (const std::string& name : HelpFileNames(base, g_shell->prefs.language))
    if (OpenHelpFile(name, topic) == 1) return;
  MessageBox(kEditorTitle, UiTextAt(kTextWorkInProgress));
}

void CloseHelp() {
  EndHelpViewer();
}
