// The composer window's geometry and the direction pictures' frame column.
#include "editor/composer/composer_layout.h"

#include "editor/composer/composer_ids.h"

namespace {

std::vector<ColumnPlace> MakeRightColumn() {
  std::vector<ColumnPlace> places;
  static const int kQuarters[4] = {255, 188, 121, 54};
  for (int i = 0; i < 4; ++i)
    places.push_back({kDirectionPictureFirst + i, kQuarters[i], 0, 48, 64});
  for (int i = 0; i < 4; ++i)
    places.push_back({kAnimationOptionFirst + i, kQuarters[i], 69, 69, 20});
  places.push_back({kBackgroundButton, 255, 94, 127, 20});
  places.push_back({kResetButton, 128, 94, 127, 20});
  places.push_back({kSavePictureButton, 255, 114, 127, 20});
  places.push_back({kCopyToCharsetButton, 128, 114, 127, 20});
  for (int k = 0; k < 4; ++k) {
    const int y = 139 + 20 * k;
    places.push_back({kSwatchFirst + k, 255, y, 15, 15});
    places.push_back({kGroupRadioFirst + k, 235, y, 20, 20});
    places.push_back({kSchemeListFirst + k, 215, y, 215, 20});
  }
  places.push_back({kDefaultButton, 255, 219, 255, 20});
  for (int c = 0; c < 3; ++c) {
    const int y = 246 + 44 * c;
    places.push_back({ComponentControl(c, kComponentLabel), 255, y, 100, 20});
    places.push_back({ComponentControl(c, kComponentSpin), 55, y - 2, 50, 20});
    places.push_back({ComponentControl(c, kComponentTrack), 255, y + 20, 256, 20});
  }
  places.push_back({kLinkBox, 255, 381, 255, 20});
  places.push_back({kMethodList, 255, 401, 255, 20});
  places.push_back({kSetNameField, 255, 20, 55, 20, true});
  places.push_back({kResourceNameField, 200, 20, 200, 20, true});
  return places;
}

}  // namespace

const std::vector<ColumnPlace>& RightColumnPlaces() {
  static const std::vector<ColumnPlace> kPlaces = MakeRightColumn();
  return kPlaces;
}

void PlaceInColumn(const ColumnPlace& place, int client_width, int client_height, int* x, int* y) {
  *x = client_width - place.right;
  *y = place.from_bottom ? client_height - place.y : place.y;
}

PanelRect LibraryPanelRect(int client_width, int client_height, int tab_inset, int tab_height) {
  return {tab_inset, tab_height + tab_inset, client_width - 2 * tab_inset - kLeftAreaMargin,
          client_height - tab_height - 2 * tab_inset};
}

void MinimumClientSize(int last_tab_right, int tab_inset, int* width, int* height) {
  *width = last_tab_right + 4 * tab_inset - 1 + kRightColumnWidth;
  *height = kMinimumClientHeight;
}

GridShape LibraryGrid(int entries, int panel_width, int panel_height, int bar_width) {
  GridShape g;
  g.content_width = panel_width - bar_width;
  g.columns = g.content_width / kGridCellWidth;
  if (g.columns < 1) g.columns = 1;
  g.rows = (entries + g.columns - 1) / g.columns;
  g.content_height = g.rows * kGridCellHeight;
  if (g.content_height < panel_height) g.content_height = panel_height;
  return g;
}

void GridCellPosition(int k, int columns, int* x, int* y) {
  *x = (k % columns) * kGridCellWidth + kGridMargin;
  *y = (k / columns) * kGridCellHeight + kGridMargin;
}

int FrameColumn(int mode, int phase) {
  static const int kWalk[4] = {0, 1, 2, 1};
  if (mode == 0) return kWalk[phase & 3];
  return mode >= 1 && mode <= 3 ? mode - 1 : 1;
}
