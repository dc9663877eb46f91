// The editor's process: start-up, the event loop and shutdown.
#pragma once

// Runs the editor from start-up to shutdown; returns the process exit code.
int RunEditor(int argc, char** argv);
