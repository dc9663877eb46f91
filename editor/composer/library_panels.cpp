// The window-free rules of the library panels: which cells are given buttons, where the keyboard
// focus moves and how far a panel scrolls to show it.
#include <algorithm>

#include "editor/composer/composer_layout.h"
#include "editor/composer/library_panels.h"
#include "editor/resources/library_state.h"
#include "editor/resources/resource_library.h"
#include "platform/platform.h"

void VisibleEntries(int count, int columns, int offset_y, int visible_height, int* first,
                    int* last) {
  columns = std::max(columns, 1);
  // Content y of the frame's top edge; the content sits one pixel in when not scrolled.
  const int top = 1 - offset_y;
  const int first_row = std::max(0, top / kGridCellHeight - kLibraryMarginRows);
  const int last_row = (top + std::max(visible_height, 0)) / kGridCellHeight + kLibraryMarginRows;
  *first = std::min(count, first_row * columns);
  *last = std::min(count, (last_row + 1) * columns);
}

int MovedFocus(int focus, int key, int count, int columns, int page_rows) {
  if (count <= 0) return -1;
  if (focus < 0 || focus >= count) return 0;
  columns = std::max(columns, 1);
  const int page = std::max(page_rows, 1) * columns;
  int to = focus;
  switch (key) {
    case kKeyLeft:
      to = focus - 1;
      break;
    case kKeyRight:
      to = focus + 1;
      break;
    case kKeyUp:
      to = focus - columns;
      break;
    case kKeyDown:
      to = focus + columns;
      break;
    case kKeyHome:
      return 0;
    case kKeyEnd:
      return count - 1;
    case kKeyPageUp:
      return std::max(focus - page, focus % columns);
    case kKeyPageDown:
      // Down by a page, or to the last row in the same column when the list ends before.
      to = focus + page;
      if (to >= count) {
        const int last_row_start = (count - 1) / columns * columns;
        to = std::min(count - 1, last_row_start + focus % columns);
        if (to < focus) to = focus;
      }
      return to;
    default:
      return focus;
  }
  // A step off the grid stays where it is; Down into the short last row stops there.
  if (to < 0) return focus;
  if (to >= count)
    return key == kKeyDown && focus / columns < (count - 1) / columns ? count - 1 : focus;
  return to;
}

int OffsetShowingEntry(int offset_y, int entry, int columns, int visible_height,
                       int content_height) {
  columns = std::max(columns, 1);
  const int row = entry / columns;
  const int top = row * kGridCellHeight;     // the cell's top in the content
  const int bottom = top + kGridCellHeight;  // and the row below it
  int offset = offset_y;
  if (offset - 1 + top < 0) offset = 1 - top;  // above the frame: its cell at the top
  if (offset - 1 + bottom > visible_height) offset = 1 + visible_height - bottom;
  const int end = -(content_height - visible_height);
  offset = std::max(offset, end);
  return std::min(offset, 1);
}

int PieceEntry(int category, const std::string& layer_name) {
  if (category < 0 || category >= kCategoryCount || g_library->resource_lists[category].empty())
    return -1;
  const int k = layer_name.empty() ? -1 : FindResourceByName(category, layer_name);
  return k >= 0 ? k : 0;
}
