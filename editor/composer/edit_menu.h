// The composer's "Edit" menu ("Undo", "Redo", "Randomize"), the layer tabs' pop-up menu ("Lock
// layer"), the recording of each event's change of the character as an undo step, and the title
// that follows the history to the saved state.
#pragma once

struct Event;

// Adds the "Edit" menu to the composer's menu bar, with its shortcuts and greyed entries; the
// menu bar calls it after the "File" menu.
void AddEditMenu();
// Handles a command of the "Edit" menu or the layer tabs' pop-up menu. Returns 0 when it was
// one, else -1.
int HandleEditCommand(int id);
// After every event, once the composer's follow-up step has run: the change the event made to
// the character becomes an undo step (or joins the one before), "Undo" and "Redo" are greyed
// when there is nothing to undo or redo, and a right click on the layer tabs opens their
// pop-up menu.
void EditAfterEvent(const Event& event);
// The composer's title names the character's file and marks unsaved changes (ComposerTitle);
// EditAfterEvent keeps it so after every event, start-up calls it once the history is set.
void ShowComposerTitle();
