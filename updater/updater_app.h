// The updater's process: its window, the wait for the editor, the job and the restart.
#pragma once

int RunUpdater(int argc, char** argv);
