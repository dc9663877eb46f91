// The names of the two programs' executables and the titles their main windows and messages
// carry. Executable names are matched ignoring case like every name in the program folder.
#pragma once

constexpr char kEditorExe[] = "Velmor.EX.exe";
constexpr char kUpdaterExe[] = "Velmor.Updater.exe";
// A new updater brought by a package, renamed into place at the editor's next start.
constexpr char kUpdaterNewExe[] = "Velmor.Updater.exe.NEW";
// The update packages applied in full, which the editor's hand-over and the updater pass over.
constexpr char kAppliedPackagesRecord[] = "updatelist.done";

// The composer's and progress window's title, and that of the editor's file and start-up
// messages.
constexpr char kEditorTitle[] = "Velmor.EX";
// The CharSet generator's window and its messages, those of its sheet's export included.
constexpr char kCharsetTitle[] = "Velmor.EX - CharSet-Generator";
// The updater's window and its closing question.
constexpr char kUpdaterTitle[] = "Updater";
