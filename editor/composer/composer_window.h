// The composer window: the editor's main window and the branch of the event loop that serves it
// and every window without a handler of its own (progress, preview).
#pragma once

struct Event;
struct WindowRow;

// Creates the composer window at the stored position and client size, visible; maximised when
// the preferences say so. Returns 0, or -1.
int CreateComposerWindow();
// Handles one event of the composer branch.
void ComposerBranch(const Event& event);
// Runs after every event of any window: applies the colour controls' requests and draws the
// direction pictures again when asked.
void ComposerFollowUp();

// The composer's row of the window table (composer, progress and preview windows).
extern const WindowRow kComposerWindowRow;
