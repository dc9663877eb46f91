// Finding the composer's controls on a real screen.
#include "tests/support/x11_composer.h"

#include <chrono>
#include <cstdio>

#include "editor/composer/composer_layout.h"
#include "tests/support/x11_display.h"

namespace {

// The tab row and the first tab's inset as the desktop's default style draws them; the
// thumbnails are clicked in their middle, so a few pixels off do not matter.
constexpr int kTabRowHeight = 26;
constexpr int kTabInset = 2;

int Brightness(const std::vector<uint8_t>& rgb, int width, int x, int y) {
  const uint8_t* p = rgb.data() + 3 * (static_cast<size_t>(y) * width + x);
  return p[0] + p[1] + p[2];
}

// Runs of columns in the band [y0, y1) that hold a dark pixel, joined across gaps narrower than
// min_gap: the menu titles.
std::vector<int> DarkRunMiddles(const std::vector<uint8_t>& rgb, int width, int x0, int x1, int y0,
                                int y1, int min_gap) {
  std::vector<int> middles;
  int start = -1, last = -1;
  for (int x = x0; x < x1; ++x) {
    bool dark = false;
    for (int y = y0; y < y1 && !dark; ++y) dark = Brightness(rgb, width, x, y) < 3 * 110;
    if (!dark) continue;
    if (start >= 0 && x - last > min_gap) {
      middles.push_back((start + last) / 2);
      start = -1;
    }
    if (start < 0) start = x;
    last = x;
  }
  if (start >= 0) middles.push_back((start + last) / 2);
  return middles;
}

}  // namespace

// The first row of the client area: the menu bar ends in a darker line, seen above the direction
// pictures, where no menu title reaches. -1 when it is not seen.
int ClientTop(const std::vector<uint8_t>& rgb, int width, const WindowBox& box) {
  const int x = box.x + box.width - kRightColumnWidth + 10;
  const int bar = Brightness(rgb, width, x, box.y + 2);
  for (int y = box.y + 3; y < box.y + 60 && y < box.y + box.height; ++y)
    if (Brightness(rgb, width, x, y) < bar - 30) return y + 1;
  return -1;
}

int FindComposer(X11Session& s, ComposerScreen* c) {
  if (WaitWindow(s, "Velmor.EX", &c->box, kWindowWaitMs, "composer", 700) != 0) return -1;
  std::vector<uint8_t> rgb;
  int w = 0, h = 0;
  // The window is painted once WaitWindow returns; a look again only guards against a layout
  // still on its way.
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (attempt > 0) SleepMs(100);
    if (WaitWindow(s, "Velmor.EX", &c->box, 1000, "composer", 700) != 0) continue;
    if (GrabScreen(s, &rgb, &w, &h) != 0) continue;
    c->width = c->box.width;
    c->left = c->box.x;
    c->top = ClientTop(rgb, w, c->box);
    c->height = c->box.y + c->box.height - c->top;
    if (c->top - c->box.y < 10) continue;
    c->menu_y = c->box.y + (c->top - c->box.y) / 2;
    c->menu_x = DarkRunMiddles(rgb, w, c->left, c->left + c->width, c->box.y + 2, c->top - 2, 8);
    // Tab edges: the darker vertical lines in the tabs' upper part, above their texts.
    std::vector<int> edges;
    const int y = c->top + 6;
    // The frame's own right edge closes the row: it is left out.
    for (int x = c->left; x < c->left + c->width - kLeftAreaMargin - 2; ++x)
      if (Brightness(rgb, w, x, y) < 3 * 200 && Brightness(rgb, w, x + 1, y) >= 3 * 200)
        edges.push_back(x);
    c->tab_x.clear();
    for (size_t i = 0; i + 1 < edges.size(); ++i)
      if (edges[i + 1] - edges[i] > 20) c->tab_x.push_back((edges[i] + edges[i + 1]) / 2);
    c->tab_y = c->top + kTabRowHeight / 2;
    if (c->tab_x.size() == 7 && c->menu_x.size() >= 4) return 0;
  }
  std::fprintf(stderr, "composer at %d,%d %dx%d: %zu menu titles, %zu tabs found\n", c->box.x,
               c->box.y, c->box.width, c->box.height, c->menu_x.size(), c->tab_x.size());
  SaveFailureScreenshot(s, "composer_tabs");
  return -1;
}

void ColumnPoint(const ComposerScreen& c, int control, int dx, int dy, int* x, int* y) {
  for (const ComposerControl& p : ComposerControls()) {
    if (p.id != control) continue;
    PlaceInColumn(p, c.width, c.height, x, y);
    *x += c.left + dx;
    *y += c.top + dy;
    return;
  }
  *x = *y = -1;
}

void ClickColumn(const X11Session& s, const ComposerScreen& c, int control, int button) {
  for (const ComposerControl& p : ComposerControls()) {
    if (p.id != control) continue;
    int x = 0, y = 0;
    ColumnPoint(c, control, p.width / 2, p.height / 2, &x, &y);
    Click(s, x, y, button);
  }
}

void ClickTab(const X11Session& s, const ComposerScreen& c, int layer) {
  Click(s, c.tab_x[layer], c.tab_y);
}

void ThumbnailPoint(const ComposerScreen& c, int k, int* x, int* y) {
  const PanelRect r = LibraryPanelRect(c.width, c.height, kTabInset, kTabRowHeight);
  // Every panel of the starter library fits one row or two; the bar's width barely matters.
  const GridShape grid = LibraryGrid(k + 1, r.width, r.height, 16);
  GridCellPosition(k, grid.columns, x, y);
  *x += c.left + r.x + kThumbButtonWidth / 2;
  *y += c.top + r.y + kThumbButtonHeight / 2;
}

void ClickThumbnail(const X11Session& s, const ComposerScreen& c, int k, int button) {
  int x = 0, y = 0;
  ThumbnailPoint(c, k, &x, &y);
  Click(s, x, y, button);
}

void TakeMenuEntry(const X11Session& s, const ComposerScreen& c, int menu, int entry) {
  TakeMenuEntryAt(s, c.menu_x[menu], c.menu_y, entry);
}

void TakeMenuEntryAt(const X11Session& s, int title_x, int title_y, int entry) {
  Click(s, title_x, title_y);
  std::string keys;
  for (int i = 0; i <= entry; ++i) keys += "Down ";
  Keys(s, keys + "Return");
}

int ReadPictureRgb(const std::string& path, std::vector<uint8_t>* rgb, int* width, int* height) {
  std::string size;
  if (RunCommand("identify -format '%w %h' '" + path + "'", &size) != 0 ||
      std::sscanf(size.c_str(), "%d %d", width, height) != 2)
    return -1;
  std::string raw;
  if (RunCommand("convert '" + path + "' -depth 8 rgb:-", &raw) != 0 ||
      raw.size() != static_cast<size_t>(*width) * *height * 3)
    return -1;
  rgb->assign(raw.begin(), raw.end());
  return 0;
}

int WaitDialog(X11Session& s, WindowBox* box, const std::string& what, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
    for (const ScreenWindow& w : ListScreenWindows(s)) {
      if (w.kind != "DIALOG") continue;
      // Typed answers go to the dialog only once its program has given it the keyboard, which
      // it does when it learns of the mapping.
      if (w.pid > 0 && WaitProgramIdle(s, w.pid, ms) != 0) {
        SaveFailureScreenshot(s, what);
        return -1;
      }
      box->id = w.id;
      box->x = w.x;
      box->y = w.y;
      box->width = w.width;
      box->height = w.height;
      return 0;
    }
    SleepMs(20);
  }
  SaveFailureScreenshot(s, what);
  return -1;
}

void AnswerFileDialog(X11Session& s, const std::string& path) {
  // The name field has the focus; whatever it proposes is replaced.
  Keys(s, "ctrl+a");
  Type(s, path);
  Keys(s, "Return");
}
