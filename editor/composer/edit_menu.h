// The composer's "Edit" menu ("Undo", "Redo", "Randomize"), the layer tabs' pop-up menu ("Lock
// layer"), and the recording of each event's change of the character as an undo step.
#pragma once

struct Event;

// Adds the "Edit" menu to the composer's menu bar, with its shortcuts and greyed entries; the
// menu bar calls it after the "File" menu. Weak, like the other windows' seams, so the menu bar
// links before the menu's file does.
void AddEditMenu() __attribute__((weak));
// Handles a command of the "Edit" menu or the layer tabs' pop-up menu. Returns 0 when it was
// one, else -1. Weak like AddEditMenu.
int HandleEditCommand(int id) __attribute__((weak));
// After every event, once the composer's follow-up step has run: the change the event made to
// the character becomes an undo step (or joins the one before), "Undo" and "Redo" are greyed
// when there is nothing to undo or redo, and a right click on the layer tabs opens their
// pop-up menu.
void EditAfterEvent(const Event& event) __attribute__((weak));
