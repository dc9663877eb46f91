// Relabelling the controls that exist after a language switch.
#pragma once

// Gives every labelled control of the open windows its label in the current language, window by
// window in the fixed order: import window (while open), preview, CharSet generator, composer
// tabs, menu bar and controls. Windows that are not built yet are skipped.
void RelabelControls();
