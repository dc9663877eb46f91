// Owns the window-free rules of scrollable panels and the lookups in a set of panel records.
#include "editor/widgets/scroll_panel.h"

#include <algorithm>

PanelGeometry ComputePanelGeometry(int x, int y, int width, int height, int requested_width,
                                   int requested_height, int bar_width, int bar_height) {
  PanelGeometry g = {};
  g.horizontal_bar = requested_width > width;
  g.vertical_bar = requested_height > height;
  if (g.horizontal_bar) g.vertical_bar = requested_height > height - bar_height;
  if (g.vertical_bar) g.horizontal_bar = requested_width > width - bar_width;
  const int bw = g.vertical_bar ? bar_width : 0;
  const int bh = g.horizontal_bar ? bar_height : 0;
  g.frame_x = x;
  g.frame_y = y;
  g.frame_width = width - bw;
  g.frame_height = height - bh;
  g.vbar_x = x + width - bar_width;
  g.vbar_y = y;
  g.vbar_width = bar_width;
  g.vbar_height = g.frame_height;
  g.hbar_x = x;
  g.hbar_y = y + height - bar_height;
  g.hbar_width = g.frame_width;
  g.hbar_height = bar_height;
  g.content_width = std::max(requested_width, width - bw);
  g.content_height = std::max(requested_height, height - bh);
  return g;
}

int ScrolledOffset(int offset, PanelScroll request, int thumb, int panel_size, int content_size,
                   int visible_size) {
  const int end = -(content_size - visible_size);
  switch (request) {
    case kPanelLineBack:
      offset += kScrollLine;
      return offset > 0 ? 1 : offset;
    case kPanelLineOn:
      offset -= kScrollLine;
      return offset < end ? end : offset;
    case kPanelPageBack:
      offset += panel_size;
      return offset > 0 ? 1 : offset;
    case kPanelPageOn:
      offset -= panel_size;
      return offset < end ? end : offset;
    case kPanelThumb:
      return 1 - thumb;
    default:
      return offset;
  }
}

int ScrollBarMaximum(int requested_size, int visible_size) {
  return requested_size > visible_size ? requested_size - visible_size + 1 : 0;
}

ScrollPanel* FindScrollPanel(ScrollPanels* panels, int id) {
  for (ScrollPanel& p : panels->list)
    if (p.id == id) return &p;
  return nullptr;
}

ScrollPanel* ScrollPanelOfControl(ScrollPanels* panels, int control) {
  for (ScrollPanel& p : panels->list)
    if (control >= p.id && control <= PanelHorizontalBarId(p.id)) return &p;
  return nullptr;
}
