// The windows of scrollable panels: frame, content and bars made, laid out, shown and hidden,
// and the scroll bars' requests and wheel turns turned into moves of the content.
#include <algorithm>

#include "editor/widgets/scroll_panel.h"
#include "platform/platform.h"

namespace {

void ApplyLayout(ScrollPanel* p) {
  p->offset_x = p->offset_y = 1;
  const int bar = ScrollBarExtent();
  PanelGeometry g = ComputePanelGeometry(p->x, p->y, p->width, p->height, p->requested_width,
                                         p->requested_height, bar, bar);
  p->visible_width = g.frame_width;
  p->visible_height = g.frame_height;
  p->content_width = g.content_width;
  p->content_height = g.content_height;
  p->vertical_bar = g.vertical_bar;
  p->horizontal_bar = g.horizontal_bar;
  const int vbar = PanelVerticalBarId(p->id), hbar = PanelHorizontalBarId(p->id);
  SetScrollBar(hbar, 0, ScrollBarMaximum(p->requested_width, p->visible_width), p->visible_width,
               0);
  SetScrollBar(vbar, 0, ScrollBarMaximum(p->requested_height, p->visible_height), p->visible_height,
               0);
  MoveControl(p->id, g.frame_x, g.frame_y, g.frame_width, g.frame_height);
  MoveControl(PanelContentId(p->id), 1, 1, g.content_width, g.content_height);
  MoveControl(vbar, g.vbar_x, g.vbar_y, g.vbar_width, g.vbar_height);
  MoveControl(hbar, g.hbar_x, g.hbar_y, g.hbar_width, g.hbar_height);
  ShowControl(p->id, !p->hidden);
  ShowControl(PanelContentId(p->id), !p->hidden);
  ShowControl(vbar, g.vertical_bar && !p->hidden);
  ShowControl(hbar, g.horizontal_bar && !p->hidden);
}

PanelScroll PanelRequest(int request) {
  switch (request) {
    case kScrollLineUp:
      return kPanelLineBack;
    case kScrollLineDown:
      return kPanelLineOn;
    case kScrollPageUp:
      return kPanelPageBack;
    case kScrollPageDown:
      return kPanelPageOn;
    case kScrollThumbPosition:
    case kScrollThumbTrack:
      return kPanelThumb;
    default:
      return kPanelOther;
  }
}

void Scroll(ScrollPanel* p, bool vertical, PanelScroll request, int thumb) {
  if (vertical)
    p->offset_y = ScrolledOffset(p->offset_y, request, thumb, p->height, p->content_height,
                                 p->visible_height);
  else
    p->offset_x =
        ScrolledOffset(p->offset_x, request, thumb, p->width, p->content_width, p->visible_width);
  MoveControl(PanelContentId(p->id), p->offset_x, p->offset_y, p->content_width, p->content_height);
  const int bar = vertical ? PanelVerticalBarId(p->id) : PanelHorizontalBarId(p->id);
  const int requested = vertical ? p->requested_height : p->requested_width;
  const int visible = vertical ? p->visible_height : p->visible_width;
  SetScrollBar(bar, 0, ScrollBarMaximum(requested, visible), visible,
               -(vertical ? p->offset_y : p->offset_x));
}

}  // namespace

int CreatePanel(ScrollPanels* panels, int id, int x, int y, int width, int height,
                int content_width, int content_height, int options, int parent) {
  if (FindScrollPanel(panels, id) != nullptr) return 0;
  // The bars are children of the window, not of the frame, so the frame clips only the content.
  if (AddContainer(id, parent, 0, x, y, width, height, false) != 0) return 0;
  AddContainer(PanelContentId(id), parent, id, 1, 1, width, height, false);
  AddScrollBar(PanelVerticalBarId(id), parent, true, 0, 0, 1, 1);
  AddScrollBar(PanelHorizontalBarId(id), parent, false, 0, 0, 1, 1);
  ScrollPanel panel;
  panel.id = id;
  panel.parent = parent;
  panel.options = options;
  panel.x = x;
  panel.y = y;
  panel.width = width;
  panel.height = height;
  panel.requested_width = content_width;
  panel.requested_height = content_height;
  panels->list.push_back(panel);
  ApplyLayout(&panels->list.back());
  panels->in_use = id;
  return PanelContentId(id);
}

int UsePanel(ScrollPanels* panels, int id) {
  if (FindScrollPanel(panels, id) != nullptr) panels->in_use = id;
  return 0;
}

int ClosePanel(ScrollPanels* panels) {
  panels->in_use = 0;
  return 0;
}

int PanelInUse(const ScrollPanels* panels) {
  return panels->in_use != 0 ? PanelContentId(panels->in_use) : 0;
}

int HidePanel(ScrollPanels* panels, int id, bool hidden) {
  ScrollPanel* p = FindScrollPanel(panels, id);
  if (p == nullptr) return 0;
  p->hidden = hidden;
  EnableControl(id, !hidden);
  ShowControl(id, !hidden);
  ShowControl(PanelContentId(id), !hidden);
  ShowControl(PanelVerticalBarId(id), p->vertical_bar && !hidden);
  ShowControl(PanelHorizontalBarId(id), p->horizontal_bar && !hidden);
  return 1;
}

int FreePanel(ScrollPanels* panels, int id) {
  auto it = std::find_if(panels->list.begin(), panels->list.end(),
                         [id](const ScrollPanel& p) { return p.id == id; });
  if (it == panels->list.end()) return 0;
  DestroyControl(PanelContentId(id));
  DestroyControl(id);
  DestroyControl(PanelVerticalBarId(id));
  DestroyControl(PanelHorizontalBarId(id));
  panels->list.erase(it);
  if (panels->in_use == id) panels->in_use = 0;
  return 1;
}

int LayOutPanel(ScrollPanels* panels, int id, int x, int y, int width, int height,
                int content_width, int content_height) {
  ScrollPanel* p = FindScrollPanel(panels, id);
  if (p == nullptr) return 0;
  if (x != -1) p->x = x;
  if (y != -1) p->y = y;
  if (width != -1) p->width = width;
  if (height != -1) p->height = height;
  if (content_width != -1) p->requested_width = content_width;
  if (content_height != -1) p->requested_height = content_height;
  ApplyLayout(p);
  return PanelContentId(id);
}

int HandlePanelScroll(ScrollPanels* panels, const Event& event) {
  if (event.kind != kEventScroll && event.kind != kEventWheel) return 0;
  ScrollPanel* p = ScrollPanelOfControl(panels, event.id);
  if (p == nullptr) return 0;
  if (event.kind == kEventWheel) {
    // A notch scrolls as far as the arrows do, once per line the platform's wheel setting asks
    // for; nothing moves in a panel whose content fits.
    if (!p->vertical_bar) return p->id;
    const int notches = event.sub < 0 ? -event.sub : event.sub;
    for (int i = 0; i < notches * kWheelLines; ++i)
      Scroll(p, true, event.sub > 0 ? kPanelLineBack : kPanelLineOn, 0);
    return p->id;
  }
  if (event.id == PanelVerticalBarId(p->id))
    Scroll(p, true, PanelRequest(event.sub), event.x);
  else if (event.id == PanelHorizontalBarId(p->id))
    Scroll(p, false, PanelRequest(event.sub), event.x);
  return p->id;
}

int ScrollPanelTo(ScrollPanels* panels, int id, int offset_y) {
  ScrollPanel* p = FindScrollPanel(panels, id);
  if (p == nullptr) return 0;
  const int end = std::min(1, -(p->content_height - p->visible_height));
  Scroll(p, true, kPanelThumb, 1 - std::clamp(offset_y, end, 1));
  return 1;
}
