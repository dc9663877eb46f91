// The composer window: the editor's main window and the branch of the event loop that serves it
// and every window without a handler of its own (progress, preview).
#pragma once

#include <string>

struct Event;
struct WindowRow;

// Creates the composer window at the stored position and client size, visible; maximised when
// the preferences say so. Returns 0, or -1.
int CreateComposerWindow();
// The composer's pictures: the character picture, the twelve direction pictures and the four
// group swatches.
void CreateComposerPictures();
// The layer tabs, the layer frame, the five library panels and the right column's controls with
// their content; the smallest window size. Returns 0, or -1.
int CreateComposerControls();
// Lays the window out for a new client size: the layer frame, tabs and library panels re-flowed
// and scrolled to their start, the right column moved along the right edge.
void ComposerRelayout(int width, int height);
// Selects the animation option of the stored animation mode.
void SelectAnimationOption(int mode);
// Makes the layer (0 to 6) current as a click on its tab does: the working copy follows it, its
// library panel is shown, the colour controls show its values. Nothing is composed.
void SelectLayerTab(int layer);
// Handles one event of the composer branch.
void ComposerBranch(const Event& event);
// Loads a character file as "Load CHAR" does once its dialog has given the path: "Can't open
// file." when it cannot be read (unless report is false: the caller says what is wrong), else
// the character shown and its name remembered for the file dialogs. Returns 0, or -1 (nothing
// changed).
int OpenCharacterFile(const std::string& path, bool report = true);
// The "Sets" menu entry: the set's lists built, then the character carried over to the set's
// resources of the same names, the progress window naming each layer.
void SwitchSet(int set_index);
// Runs after every event of any window: applies the colour controls' requests and draws the
// direction pictures again when asked.
void ComposerFollowUp();

// The composer's row of the window table (composer, progress and preview windows).
extern const WindowRow kComposerWindowRow;
