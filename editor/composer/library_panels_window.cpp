// The composer's library panels: thumbnail buttons of the five resource lists in scrollable
// panels, choosing and hovering them, and carrying the character over to another set.
#include "editor/composer/library_panels.h"

#include "common/hooks.h"
#include "editor/composer/character_edits.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/composer_window.h"
#include "editor/image/image_slots.h"
#include "editor/image/layers.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/ui_text.h"
#include "editor/widgets/scroll_panel.h"
#include "platform/platform.h"

namespace {

// The control under the pointer at the previous mouse movement in the composer; 0 before the
// first one and after a change of set, so that the next movement always updates the field.
int g_last_hovered = -1;

void CreateButtons(int category) {
  const std::vector<ResourceEntry>& list = g_resource_lists[category];
  const int panel = LibraryPanelId(category);
  const ScrollPanel* p = FindScrollPanel(panel);
  if (p == nullptr) return;
  GridShape grid =
      LibraryGrid(static_cast<int>(list.size()), p->width, p->height, ScrollBarExtent());
  LayOutPanel(panel, -1, -1, -1, -1, grid.content_width, grid.content_height);
  UsePanel(panel);
  for (size_t k = 0; k < list.size(); ++k) {
    int x = 0, y = 0;
    GridCellPosition(static_cast<int>(k), grid.columns, &x, &y);
    const ResourceEntry& e = list[k];
    AddPictureButton(e.button, kWindowComposer, PanelInUse(), x, y, kThumbButtonWidth,
                     kThumbButtonHeight);
    // The resource's name when the pointer rests on it, as the name field shows it.
    SetControlToolTip(e.button, ResourceDisplayName(e.path));
    if (e.picture < kSlotCount && SlotExists(e.picture)) {
      const ImageSlot& s = g_slots[e.picture];
      SetPictureButtonImage(e.button, s.rgb, s.width, s.height);
    }
  }
  ClosePanel();
}

// Destroys every button and thumbnail and gives each panel a content of its own size.
void ClearLibraryPanels() {
  for (int c = 0; c < kCategoryCount; ++c) {
    UsePanel(LibraryPanelId(c));
    for (const ResourceEntry& e : g_resource_lists[c]) DestroyControl(e.button);
    const ScrollPanel* p = FindScrollPanel(LibraryPanelId(c));
    if (p != nullptr) LayOutPanel(p->id, -1, -1, -1, -1, p->width, p->height);
  }
  ClosePanel();
  ClearResourceLists();
}

// The layer tab made current as a click on it makes it.
void SelectTab(int layer) {
  SetControlValue(kLayerTabs, layer);
  SelectLayerTab(layer);
}

}  // namespace

int CreateLibraryPanels(int x, int y, int width, int height) {
  for (int c = 0; c < kCategoryCount; ++c) {
    if (CreatePanel(LibraryPanelId(c), x, y, width, height, width, height, 0, kWindowComposer) == 0)
      return -1;
    ClosePanel();
    HidePanel(LibraryPanelId(c), true);
  }
  return 0;
}

void ShowLibraryPanel(int layer) {
  const int shown = CategoryOfLayer(layer);
  if (shown < 0) return;
  HidePanel(LibraryPanelId(shown), false);
  for (int c = 0; c < kCategoryCount; ++c)
    if (c != shown) HidePanel(LibraryPanelId(c), true);
}

void BuildResourceLists() {
  for (int i = 0; i < SetCount; ++i) SetMenuChecked(kMenuSetFirst + i, i == Prefs.set_index);
  const std::string& set = CurrentSetName();
  SetControlText(kSetNameField, set);
  if (!g_resource_lists[kCategoryBody].empty()) ClearLibraryPanels();
  g_last_hovered = -1;  // its button is gone
  ReadResourceLists(set);
  for (int c = 0; c < kCategoryCount; ++c) CreateButtons(c);
  SelectTab(ControlValue(kLayerTabs) >= 0 ? ControlValue(kLayerTabs) : 0);
  SetWindowRedraw(kWindowComposer, true);
}

void ReflowLibraryPanels(int x, int y, int width, int height) {
  const int bar = ScrollBarExtent();
  for (int c = 0; c < kCategoryCount; ++c) {
    const int panel = LibraryPanelId(c);
    const std::vector<ResourceEntry>& list = g_resource_lists[c];
    if (list.empty()) {
      LayOutPanel(panel, x, y, width, height, width, height);
      continue;
    }
    GridShape grid = LibraryGrid(static_cast<int>(list.size()), width, height, bar);
    LayOutPanel(panel, x, y, width, height, grid.content_width, grid.content_height);
    for (size_t k = 0; k < list.size(); ++k) {
      int bx = 0, by = 0;
      GridCellPosition(static_cast<int>(k), grid.columns, &bx, &by);
      MoveControl(list[k].button, bx, by, kThumbButtonWidth, kThumbButtonHeight);
    }
  }
  ShowLibraryPanel(g_current_layer);
}

int ChooseResource(int button) {
  return AssignToCurrentLayer(ResourcePathOfButton(g_current_layer, button));
}

void UpdateHover(const Event& event) {
  // Leaving the hovered thumbnail leaves no resource hovered, wherever the pointer goes.
  if (event.kind == kEventMouseLeave && event.id != g_last_hovered) return;
  const int control = event.kind == kEventMouseLeave ? 0 : event.id;
  if (control == g_last_hovered) return;
  g_last_hovered = control;
  g_hovered_resource = ResourcePathOfButton(g_current_layer, control);
  SetControlText(kResourceNameField, ResourceDisplayName(g_hovered_resource));
}

bool IsResourceButton(int id) {
  return id >= kFirstResourceButton && id < kFirstResourceButton + g_resource_entry_count;
}
