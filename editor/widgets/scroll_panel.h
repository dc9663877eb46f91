// Scrollable panels: areas of a window that hold more controls than fit, with scroll bars that
// appear only when needed. A panel is a frame that clips a content area; scrolling moves the
// content inside the frame. The rules (which bars a layout needs, how far a request scrolls) are
// window-free and live here with the panel records; scroll_panel_window.cpp makes the windows.
#pragma once

#include <vector>

struct Event;

// One panel. Its identifier is the frame's; the content, the vertical bar and the horizontal bar
// take the three identifiers after it.
struct ScrollPanel {
  int id = 0;
  int parent = 0;   // the window that holds the panel
  int options = 0;  // always 0: no border, both bars allowed, bars at the right and bottom
  int x = 0, y = 0, width = 0, height = 0;  // in the parent's client area, bars included
  int offset_x = 1, offset_y = 1;           // content position in the frame; 1 is not scrolled
  int requested_width = 0, requested_height = 0;
  int content_width = 0, content_height = 0;
  int visible_width = 0, visible_height = 0;  // the frame's size
  bool hidden = false;
  bool vertical_bar = false, horizontal_bar = false;  // currently needed
};
inline int PanelContentId(int panel) {
  return panel + 1;
}
inline int PanelVerticalBarId(int panel) {
  return panel + 2;
}
inline int PanelHorizontalBarId(int panel) {
  return panel + 3;
}

// [SECTION] Layout rules
struct PanelGeometry {
  bool vertical_bar, horizontal_bar;
  int frame_x, frame_y, frame_width, frame_height;
  int vbar_x, vbar_y, vbar_width, vbar_height;
  int hbar_x, hbar_y, hbar_width, hbar_height;
  int content_width, content_height;
};
// The bars are decided once each, in this order: horizontal when the requested width exceeds
// the panel's; vertical when the requested height exceeds the panel's, or, with the horizontal
// bar, the height left above it; then, with the vertical bar, horizontal again when the width
// exceeds what the bar leaves. bar_width is the vertical bar's width, bar_height the horizontal
// bar's height.
PanelGeometry ComputePanelGeometry(int x, int y, int width, int height, int requested_width,
                                   int requested_height, int bar_width, int bar_height);

// What a scroll bar was asked for, along its axis.
enum PanelScroll {
  kPanelLineBack,  // up or left
  kPanelLineOn,    // down or right
  kPanelPageBack,
  kPanelPageOn,
  kPanelThumb,  // the thumb dragged or released at a position
  kPanelOther,
};
// The offset after a request along one axis: a line moves 10 pixels, a page the panel's whole
// size on that axis (bars included), the thumb puts the content at 1 - position; the start is
// offset 1 and the end -(content - visible). Other requests keep the offset.
constexpr int kScrollLine = 10;
// Lines a wheel notch scrolls: the usual desktop default.
constexpr int kWheelLines = 3;
int ScrolledOffset(int offset, PanelScroll request, int thumb, int panel_size, int content_size,
                   int visible_size);
// The scroll bar's range for a requested content size and a visible size: positions 0 to
// requested - visible + 1 (the thumb's top), or 0 to 0 when all of it shows.
int ScrollBarMaximum(int requested_size, int visible_size);

// [SECTION] Panel records
// A set of panels and the one that takes new controls; its owner keeps it (the library's
// panels are the library state's) and hands it to every operation below.
struct ScrollPanels {
  std::vector<ScrollPanel> list;  // every panel, in creation order
  // The panel whose content takes new controls, and the panel created or used last (whose
  // window ClosePanel returns to); 0 for none.
  int in_use = 0;
};
// The panel with that identifier, or null.
ScrollPanel* FindScrollPanel(ScrollPanels* panels, int id);
// The panel whose frame, content or bars carry the identifier, or null.
ScrollPanel* ScrollPanelOfControl(ScrollPanels* panels, int control);

// [SECTION] Panel operations (scroll_panel_window.cpp)
// Creates the frame, the content and both bars in the parent window and lays the panel out; the
// panel becomes the one in use. Returns the content's identifier, or 0.
int CreatePanel(ScrollPanels* panels, int id, int x, int y, int width, int height,
                int content_width, int content_height, int options, int parent);
// Controls created next go into this panel's content (PanelInUse). Returns 0.
int UsePanel(ScrollPanels* panels, int id);
// Controls created next go into the window again. Returns 0.
int ClosePanel(ScrollPanels* panels);
// The content that new controls go into, or 0 for the window's client area.
int PanelInUse(const ScrollPanels* panels);
// Shows or hides the frame, the content and the bars the panel needs. Returns 1, or 0.
int HidePanel(ScrollPanels* panels, int id, bool hidden);
// Destroys the panel's windows and forgets it. Returns 1, or 0.
int FreePanel(ScrollPanels* panels, int id);
// Stores the given values (-1 keeps one) and lays the panel out anew, scrolled to its start.
// Returns the content's identifier, or 0 when there is no such panel.
int LayOutPanel(ScrollPanels* panels, int id, int x, int y, int width, int height,
                int content_width, int content_height);
// A scroll bar's request or a wheel turn over a panel: moves its content. Returns the panel's
// identifier when the event belonged to a panel (its owner then follows the new offset), else 0.
int HandlePanelScroll(ScrollPanels* panels, const Event& event);
// Moves the panel's content to the vertical offset (kept between 1 and the end) as the bar's
// thumb would. Returns 1, or 0 when there is no such panel.
int ScrollPanelTo(ScrollPanels* panels, int id, int offset_y);
