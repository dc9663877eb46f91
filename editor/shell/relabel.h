// Relabelling the controls that exist after a language switch.
#pragma once

// Gives every labelled control of the open windows its label in the current language, row by row
// of the window table; each row skips its windows that are not open.
void RelabelControls();
