// The composer window on a real screen: where its client area, menu titles, layer tabs,
// thumbnails and right-column controls lie, found from the window layout and, for what the
// desktop's fonts decide (menu titles, tab widths), from the pixels on screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/x11_harness.h"

struct ComposerScreen {
  WindowBox box;
  int left = 0, top = 0;      // the client area's origin on the screen
  int width = 0, height = 0;  // the client size
  std::vector<int> menu_x;    // screen x of each menu title's middle, left to right
  int menu_y = 0;             // screen y of the menu bar's middle
  std::vector<int> tab_x;     // screen x of each layer tab's middle
  int tab_y = 0;              // screen y of the tab row's middle
};

// Waits for the composer and measures its menu bar, client area, menu titles and tabs. Returns 0,
// or -1 (screenshot saved).
int FindComposer(X11Session& s, ComposerScreen* c);

// The screen point (dx, dy) inside a control of the right column.
void ColumnPoint(const ComposerScreen& c, int control, int dx, int dy, int* x, int* y);
void ClickColumn(const X11Session& s, const ComposerScreen& c, int control, int button = 1);
void ClickTab(const X11Session& s, const ComposerScreen& c, int layer);
// Thumbnail k of the shown library panel (0 is the empty resource), clicked in its middle.
void ThumbnailPoint(const ComposerScreen& c, int k, int* x, int* y);
void ClickThumbnail(const X11Session& s, const ComposerScreen& c, int k, int button = 1);
// Opens menu `menu` (0 = "File") by a click on its title and takes the entry `entry` (counted
// from 0 without separators) with the arrow keys and Return.
void TakeMenuEntry(const X11Session& s, const ComposerScreen& c, int menu, int entry);
// The same for the menu whose title lies at the screen point (another window's menu bar).
void TakeMenuEntryAt(const X11Session& s, int title_x, int title_y, int entry);

// A picture file's pixels as RGB bytes, read with ImageMagick. Returns 0, or -1.
int ReadPictureRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height);

// Waits for a dialog window (the file and colour dialogs, message boxes) and returns it with
// its box; 0, or -1 after ms (screenshot saved under `what`).
int WaitDialog(X11Session& s, WindowBox* box, const std::string& what, int ms = kWindowWaitMs);
// Types a whole path into the file dialog that has the focus and confirms it.
void AnswerFileDialog(X11Session& s, const std::string& path);
