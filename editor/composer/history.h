// The composer's undo and redo history: each change of the character is one step holding the
// layers it changed, as they were on the other side of the change, and the set when it switched.
//
// Use: a handler that is about to change the character names the change with BeginStep; after
// the event (and the colour step that applies the controls' requests) EndStep compares the seven
// layers with the state recorded last and keeps the layers that differ as one step. A change
// nobody named still becomes a step, of kind kStepOther. Consecutive changes of the same control
// and layer (a trackbar drag, a held spin arrow) grow one step until another change, an undo or
// redo, or a pause ends it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "editor/image/composer_state.h"

// A key that never joins a step to the one before it.
constexpr int kStepKeyAlone = -1;
// At most this many steps are kept; the oldest goes first.
constexpr int kHistoryLimit = 1000;
// Changes of the same control further apart than this are separate steps.
constexpr int kCoalescePauseMs = 1000;

// Forgets every step and takes the present layers as the state the next change starts from.
// Start-up calls it once the layers are cleared. Whether they are the saved ones stays.
void ResetHistory();

// Names the change the current event is about to make. Changes with the same kind, the same key
// (not kStepKeyAlone) and the same current layer as the newest step, coming within the pause,
// join that step.
void BeginStep(HistoryStepKind kind, int key = kStepKeyAlone);
// Records the layers that changed since the last recorded state as one step (or as part of the
// newest one) and drops the redo steps. Returns 1 when something changed, else 0; the named
// change is forgotten either way.
int EndStep();
// The newest step takes no more changes; the next change starts a step of its own.
void EndCoalescing();

// Undo puts the layers of the newest step back as they were before it, Redo as they were after
// it, and a step that switched sets puts g_shell->prefs.set_index back too (the caller shows that
// set's lists); both reload the working copy, refresh the colour controls and compose. Any change
// not yet recorded is recorded first. Return 0, or -1 when there is nothing to undo or redo.
int Undo();
int Redo();
bool CanUndo();
bool CanRedo();

// [SECTION] Saved state
// The event loaded or saved the character's file: once its change is recorded, the present layers
// are the saved ones.
void MarkHistorySaved();
// The present layers differ from any saved file, and no undo or redo reaches one (a session
// that ended with changes unsaved).
void MarkHistoryUnsaved();
// The layers are as last loaded or saved (a new character: as it started).
bool HistoryAtSaved();

// [SECTION] Measuring
int UndoStepCount();
int RedoStepCount();
HistoryStepKind UndoStepKind();  // kind of the newest step; kStepOther when there is none
// Memory the history holds: steps, their layer entries and every layer body they or the recorded
// state keep, each body counted once.
size_t HistoryBytes();
