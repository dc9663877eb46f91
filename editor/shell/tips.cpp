// Tip indices: the empty entry after the tips marks their end.
#include "editor/shell/tips.h"

#include "editor/shell/ui_text.h"

int TipCount() {
  int count = 0;
  while (!TipTextAt(count).empty()) ++count;
  return count;
}

int TipIndexInRange(int index) {
  return index >= 0 && index < TipCount() ? index : 0;
}

int NextTip(int index) {
  int next = TipIndexInRange(index) + 1;
  return TipTextAt(next).empty() ? 0 : next;
}

int PreviousTip(int index) {
  int previous = TipIndexInRange(index) - 1;
  if (previous < 0) previous = TipCount() > 0 ? TipCount() - 1 : 0;
  return previous;
}
