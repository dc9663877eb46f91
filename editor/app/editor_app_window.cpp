// The editor's start-up, its one event loop and its shutdown.
#include "editor/app/editor_app.h"
#include "editor/app/given_files.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "common/commit_journal.h"
#include "common/files.h"
#include "common/hooks.h"
#include "editor/charset/charset_history.h"
#include "editor/charset/charset_sheet.h"
#include "editor/charset/charset_window.h"
#include "editor/composer/animations_window.h"
#include "editor/composer/composer_view.h"
#include "editor/composer/composer_window.h"
#include "editor/composer/edit_menu.h"
#include "editor/composer/history.h"
#include "editor/composer/library_panels.h"
#include "editor/composer/preview_window.h"
#include "editor/composer/session.h"
#include "editor/export/export_dialog.h"
#include "editor/image/composer_state.h"
#include "editor/import/import_window.h"
#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/layers.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/pack_install.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/about_window.h"
#include "editor/shell/help.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/language.h"
#include "editor/shell/loop_state.h"
#include "editor/app/menu_bar.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/progress_window.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/startup.h"
#include "editor/shell/tips_window.h"
#include "editor/shell/ui_text.h"
#include "editor/shell/user_folder.h"
#include "editor/shell/window_table.h"
#include "platform/platform.h"

namespace {

// The editor's windows in the order relabelling and shutdown walk them; the import window comes
// first as it is relabelled and closed first.
const WindowRow* const kEditorWindows[] = {&kImportWindowRow,
                                           &kComposerWindowRow,
                                           &kCharsetWindowRow,
                                           &kAboutWindowRow,
                                           &kTipsWindowRow,
                                           &kAnimationsWindowRow,
                                           nullptr};

void InstallEditorHooks() {
  Hooks hooks = {};
  hooks.message_box = ShowMessageBox;
  hooks.show_progress = ProgressWindowShow;
  hooks.set_progress_line = ProgressWindowSetLine;
  hooks.hide_progress = ProgressWindowHide;
  hooks.service_window = ProcessMessages;
  InstallHooks(hooks);
}

// Preferences or a session at a name that held a link or no regular file were left alone for
// the run: said once, in the language loaded, naming each.
void ReportRefusedOwnFiles() {
  std::string names;
  if (g_shell->preferences_refused) names += std::string("\r") + kPreferencesFile;
  if (SessionRefused()) names += std::string("\r") + kSessionFile;
  if (!names.empty()) MessageBox(kEditorTitle, UiTextAt(kTextOwnFileRefused) + names);
}

// Starts the updater with "start Velmor.EX.exe" in the program folder. Returns 0, or -1.
int StartUpdater() {
  std::string updater = NativePath(kUpdaterExe);
  if (!FileExists(kUpdaterExe)) return -1;
  return StartProgram(updater, {"start", kEditorExe}, ProgramFolder());
}

// The menu bar shows what changed during the event (the recent files).
void RebuildMenuBarWhenAsked() {
  if (!g_shell->loop.rebuild_menu_bar) return;
  g_shell->loop.rebuild_menu_bar = false;
  BuildMenuBar();
}

void RunEventLoop() {
  while (!g_shell->loop.quit) DispatchEditorEvent(WaitEvent(EditorIdleWork));
}

// The windows' state goes into the preferences before they are written, then the rows close
// their windows in table order.
void Shutdown(bool windows_open) {
  if (windows_open) {
    for (const WindowRow* const* r = WindowTable(); *r != nullptr; ++r)
      if ((*r)->save_placement != nullptr) (*r)->save_placement();
  }
  if (!g_shell->second_editor) WritePreferences();
  if (windows_open) WriteSessionAtShutdown();
  for (const WindowRow* const* r = WindowTable(); *r != nullptr; ++r)
    if ((*r)->close != nullptr) (*r)->close();
  CloseHelp();
  PlatformStop();
  ReleaseImageLibrary();
}

}  // namespace

void InstallEditorWindows() {
  InstallWindowTable(kEditorWindows);
  // The links between windows that lie on one floor, one never including the other.
  SetSheetExportFill(FillSheetExportSource);
  SetResourceJoinedSetHook(BuildResourceLists);
}

bool EditorIdleWork() {
  if (!ImageLibraryOpen()) {
    OpenImageLibrary();
    RelabelImageLibraryEntry();
    return true;
  }
  return CheckLibraryWhenIdle() || ReadSearchKeysWhenIdle();
}

// Every event goes to the row whose block holds its window; what no row claims (and the rows
// without a handler) goes to the composer branch, whose menu commands the shell sees first. The
// composer's follow-up step runs after every event, whatever window it came from.
void DispatchEditorEvent(const Event& event) {
  ResetEventRequests();
  const WindowRow* row = WindowRowFor(event.window);
  const bool composer = row == nullptr || row == &kComposerWindowRow || row->handle == nullptr;
  if (composer && event.kind == kEventMenu && HandleShellMenuCommand(event.id) == 0) {
    // the shell's command (help, about, languages, "Edit")
  } else if (RouteDroppedFile(event)) {
    // a file for another window than the one it was dropped on, or any file on the composer
  } else if (!composer) {
    row->handle(event);
  } else {
    ComposerBranch(event);
  }
  ComposerFollowUp();
  for (const WindowRow* const* r = WindowTable(); *r != nullptr; ++r)
    if ((*r)->follow_up != nullptr) (*r)->follow_up();
  EditAfterEvent(event);
  CharsetAfterEvent();
  RebuildMenuBarWhenAsked();
}

int RunEditorIn(const std::string& program_folder, int argc, char** argv) {
  g_shell->run_end = kRunEndedNormally;
  // SIGTERM and SIGINT close the editor like its close box. Set up first thing, before the
  // platform's slow start: one that comes during the start-up waits for the loop.
  CloseOnTermination(kWindowComposer);
  // A write beyond the file-size limit then fails like one on a full disk ("Can't save file.")
  // instead of ending the editor with the character unsaved.
  signal(SIGXFSZ, SIG_IGN);
  // A file named on the command line is relative to the folder the editor was started in.
  std::string start_folder = "/";
  char cwd[4096];
  if (getcwd(cwd, sizeof cwd) != nullptr) start_folder = std::string(cwd) + "/";
  const std::string open_file = FileToOpen(argc, argv, start_folder);
  // Every relative path resolves against the program folder; the lock tells the updater that
  // the editor still runs.
  if (SetProgramFolder(program_folder) != 0) return 1;
  g_shell->second_editor = ProgramLockHeld(kEditorExe);
  HoldProgramLock(kEditorExe);
  // Overlapping identifier blocks would send one window's events to another's handler.
  InstallEditorWindows();
  const char* clash_a = nullptr;
  const char* clash_b = nullptr;
  if (CheckWindowTable(WindowTable(), &clash_a, &clash_b) != 0) {
    std::fprintf(stderr, "Velmor.EX: the windows %s and %s share identifiers or image slots\n",
                 clash_a, clash_b);
    return 1;
  }
  LoadFontsAhead();
  InitImageModel();
  InitLoopState();
  ClearNames();
  if (PlatformStart(argc, argv) != 0) {
    std::fprintf(stderr,
                 "Velmor.EX needs a display. Start it under a virtual display with\n"
                 "  xvfb-run -a %sVelmor.EX.exe\n",
                 ProgramFolder().c_str());
    g_shell->run_end = kRunNoDisplay;
    return 1;
  }
  InstallEditorHooks();
  // Visible until the resource lists are built.
  CreateProgressWindow();
  InitCharsetSheet();
  // A new updater left by the last update goes into place; never waits longer than
  // kReplacementWaitMs for a running updater.
  FinishUpdaterReplacement(kReplacementWaitMs);
  // Hand-over: the editor ends before it reads or writes its preferences, so the updater finds
  // them as they were. A file to open is no "noupdate": it neither wants nor stops it. A
  // per-user folder has no updater: the installation it copies is updated by its package.
  if (!g_shell->per_user_folder && HandOverWanted(argc > 1 ? argv[1] : "")) {
    if (StartUpdater() == 0) {
      g_shell->run_end = kRunHandedOver;
      PlatformStop();  // the image library was never opened
      return 0;
    }
    MessageBox(kEditorTitle, UiTextAt(kTextCantStartUpdater) + "\r" + kUpdaterExe);
  }
  // The image library is opened in the loop's first idle moment (EditorIdleWork): nothing on
  // the way to the first picture needs it, and loading it takes as long as a window.
  // The preferences name a set and a language, checked against the folders found.
  ScanSets();
  ScanLanguages();
  ReadPreferences();
  // An export a crash cut short is completed in the folders the editor knows: the program
  // folder and the one the last export went to.
  RecoverCommitJournal(ProgramFolder());
  if (!g_shell->prefs.export_folder.empty())
    RecoverCommitJournal(g_shell->prefs.export_folder.back() == '/'
                             ? g_shell->prefs.export_folder
                             : g_shell->prefs.export_folder + "/");
  // The session's set is the one its character's resources come from.
  ReadSession(!g_shell->second_editor);
  // So is a pack install or removal in the set, before its folders are listed.
  if (!CurrentSetName().empty()) RecoverPackJournal(NativePath(CurrentSetName()));
  // The set's folders are listed on the background worker while the windows below are made,
  // and the first thumbnails of the current layer's panel checked and read.
  ListSetAhead(CurrentSetName(), CategoryOfLayer(g_composer->current_layer));
  InitColorControls(g_shell->preset_colors);
  LoadLanguage(g_shell->prefs.language);
  UseToolkitLanguage(IsoLanguageCode(g_shell->prefs.language));
  ReportRefusedOwnFiles();
  // Without the composer window there is nothing to run.
  if (CreateComposerWindow() != 0) {
    Shutdown(false);
    return 0;
  }
  // The composer's pictures, and the CharSet generator when the last session left it open. The
  // preview window, always hidden at start, and a hidden generator are made when first shown.
  CreateComposerPictures();
  if (g_shell->prefs.charset_hide == 0) CreateCharsetWindow();
  ActivateWindow(kWindowComposer);
  // The menu bar, the still empty character composed once, then the composer's tabs, panels and
  // right-hand controls.
  BuildMenuBar();
  Compose();
  CreateComposerControls();
  // Building the resource lists of the current set ends the start-up's progress display.
  BuildResourceLists();
  ActivateWindow(kWindowComposer);
  SelectAnimationOption(g_composer->animation_mode);
  // The character of the last session, or the example at the very first start; a character of
  // the command line then replaces it, loaded as "Load CHAR" loads one (a layer resource opens in
  // the import window).
  ShowSessionCharacter(g_shell->first_run);
  if (!open_file.empty() && OpenGivenFile(open_file) == 0) ComposerFollowUp();
  // Drawn now rather than at the first event: the set's files are checked once the loop idles,
  // and a message about one of them must not stand over empty pictures.
  RedrawDirectionPictures();
  RebuildMenuBarWhenAsked();
  // Undo goes back as far as the first character shown, and the sheet of the last session.
  ResetHistory();
  ResetCharsetHistory();
  ShowComposerTitle();
  // The walking animation's 300 ms tick.
  StartTimer(kTimerComposer, kWindowComposer, 300);
  // Two editors writing one preferences file and session would overwrite each other's work
  // without a word: the second keeps neither and says so.
  if (g_shell->second_editor) MessageBox(kEditorTitle, UiTextAt(kTextSecondEditor));
  // The first run opens the manual where it explains what to do when something goes wrong.
  if (g_shell->first_run) ShowHelp("manual", "Problems");
  // The tips, unless the user turned them off.
  if (g_shell->prefs.open_tips == 1) OpenTipsWindow();
  RunEventLoop();
  Shutdown(true);
  return 0;
}

int RunEditor(int argc, char** argv) {
  std::string folder = ExecutableFolder();
  if (folder.empty()) folder = ProgramFolder();
  // An installed program folder that cannot be written gives way to the user's own.
  return RunEditorIn(ChooseProgramFolder(folder), argc, argv);
}
