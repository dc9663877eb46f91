// Moving through the tips of the tips window ("didyouknowentry" is the index shown next).
#pragma once

// The tips before the first empty entry of g_shell->tip_text.
int TipCount();
// The index itself when it names a tip, else 0: a stored index may lie outside the tips.
int TipIndexInRange(int index);
// The following tip; after the last comes the first.
int NextTip(int index);
// The tip before; before the first comes the last.
int PreviousTip(int index);
