// The composer's library panels: thumbnail buttons of the five resource lists in scrollable
// panels, made only for the cells that can be seen and moved from cell to cell as a panel
// scrolls; choosing and hovering them, the keyboard in them, and carrying the character over to
// another set.
#include "editor/composer/library_panels.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <utility>
#include <vector>

#include "common/hooks.h"
#include "editor/composer/character_edits.h"
#include "editor/composer/composer_ids.h"
#include "editor/composer/composer_layout.h"
#include "editor/composer/composer_view_state.h"
#include "editor/composer/composer_window.h"
#include "editor/image/composer_state.h"
#include "editor/image/image_slots.h"
#include "editor/image/layers.h"
#include "common/files.h"
#include "editor/composer/library_search.h"
#include "editor/resources/library_state.h"
#include "editor/resources/pack_install.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/identifiers.h"
#include "editor/shell/loop_state.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"
#include "editor/widgets/scroll_panel.h"
#include "platform/platform.h"

namespace {

// The panels' part of the composer's view state.
LibraryPanelsView& Panels() {
  return g_view->panels;
}

// Thumbnails kept read beyond the buttons that show them, so that scrolling back finds them.
constexpr size_t kKeptThumbnails = 512;
// A spare button waits under an identifier of its own, counting down from here, below every
// identifier the program hands out: the panel's block, then its place among the panel's buttons.
constexpr int kSpareButtonFirst = -1000;
constexpr int kSpareBlock = 1 << 20;
int SpareId(int category, size_t index) {
  return kSpareButtonFirst - category * kSpareBlock - static_cast<int>(index);
}

// [SECTION] Filter
// The entry's place among the panel's shown entries, -1 for a hidden one.
int PlaceOf(int category, int entry) {
  const std::vector<int>& place = Panels().place[category];
  return entry >= 0 && entry < static_cast<int>(place.size()) ? place[static_cast<size_t>(entry)]
                                                              : -1;
}
int ShownCount(int category) {
  return static_cast<int>(Panels().shown[category].size());
}

// The licences the user accepts, from the preference.
std::vector<std::string> AcceptedLicences() {
  return SplitLicences(g_shell->prefs.accepted_licences);
}

// The search keys of the category's entries, names first; with credits, the credits of the
// entries not read yet too, for about budget_ms milliseconds (all of them when negative).
// Returns whether entries still wait for their credits.
bool FillSearchKeys(int category, bool credits, double budget_ms = -1) {
  const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
  std::vector<SearchKeys>& keys = Panels().keys[category];
  std::vector<uint8_t>& read = Panels().credits_read[category];
  if (keys.size() != list.size()) {
    keys.assign(list.size(), {});
    read.assign(list.size(), 0);
    for (size_t k = 0; k < list.size(); ++k)
      keys[k].name = FoldForSearch(ResourceDisplayName(list[k].path));
    Panels().credits_next[category] = 1;  // the empty piece has none
  }
  if (!credits) return false;
  const auto start = std::chrono::steady_clock::now();
  size_t& k = Panels().credits_next[category];
  for (; k < list.size(); ++k) {
    if (budget_ms >= 0 &&
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count() > budget_ms)
      return true;
    if (read[k]) continue;
    read[k] = 1;
    ResourceCredits c;
    if (PeekResourceCredits(list[k].path, &c) != 0) continue;
    keys[k].credits = FoldForSearch(c.authors + "\n" + c.licence);
    keys[k].licence = c.licence;
  }
  return false;
}

// Chooses the category's shown entries for the query and the accepted licences; with `now`
// false a filter that would read the list's credits is left for when the panel is shown, every
// entry shown meanwhile (the panel is hidden).
void ChooseShownEntries(int category, bool now = true) {
  const size_t count = g_library->resource_lists[category].size();
  std::vector<int>& shown = Panels().shown[category];
  const std::vector<std::string> accepted = AcceptedLicences();
  const bool filtered = !Panels().query.empty() || !accepted.empty();
  if (!filtered || !now) {
    shown.resize(count);
    for (size_t k = 0; k < count; ++k) shown[k] = static_cast<int>(k);
  } else {
    FillSearchKeys(category, true);
    shown = FilteredEntries(Panels().keys[category], Panels().query, accepted);
  }
  std::vector<int>& place = Panels().place[category];
  place.assign(count, -1);
  for (size_t i = 0; i < shown.size(); ++i)
    place[static_cast<size_t>(shown[i])] = static_cast<int>(i);
  // A choice left for later is not the one for the present filter.
  Panels().filtered_at[category] = Panels().filter_changes - (filtered && !now ? 1 : 0);
}

// Forgets what the category's panel shows and the search keys of its list.
void ClearShownEntries(int category) {
  Panels().shown[category].clear();
  Panels().place[category].clear();
  Panels().keys[category].clear();
  Panels().credits_read[category].clear();
}

bool ShowsEntry(int category, int entry) {
  for (const MadeButton& b : Panels().made[category])
    if (b.entry == entry) return true;
  return false;
}

// Frees the oldest thumbnails read while more than kKeptThumbnails are held.
void TrimReadThumbnails() {
  size_t passes = Panels().read_order.size();
  while (Panels().read_order.size() > kKeptThumbnails && passes-- > 0) {
    const auto [c, k] = Panels().read_order.front();
    Panels().read_order.pop_front();
    if (k >= static_cast<int>(g_library->resource_lists[c].size())) continue;
    if (ShowsEntry(c, k)) {
      Panels().read_order.emplace_back(c, k);  // still shown: kept, as the newest
      continue;
    }
    FreeSlot(g_library->resource_lists[c][k].picture);
    Panels().thumb_state[c][k] = kThumbUnread;
  }
}

// The entry's thumbnail, read from its file the first time a button shows it; null for none.
const ImageSlot* Thumbnail(int category, int k) {
  uint8_t& state = Panels().thumb_state[category][k];
  ResourceEntry& e = g_library->resource_lists[category][k];
  if (state == kThumbUnread) {
    state = ReadEntryThumbnail(e) == 0 ? kThumbRead : kThumbMissing;
    if (state == kThumbRead) Panels().read_order.emplace_back(category, k);
  }
  return state == kThumbRead && SlotExists(e.picture) ? &g_slots[e.picture] : nullptr;
}

// Gives the button its entry's thumbnail, read now if need be.
void ShowPicture(int category, MadeButton* b) {
  const ImageSlot* s = Thumbnail(category, b->entry);
  SetPictureButtonImage(b->id, s ? s->rgb : nullptr, s ? s->width : 0, s ? s->height : 0);
  b->pictured = true;
}

// Makes the button show entry k: its identifier, its cell, tool tip and focus mark, and its
// picture when the panel is seen.
void ShowEntry(int category, MadeButton* b, int k, int columns, bool seen) {
  const ResourceEntry& e = g_library->resource_lists[category][k];
  int x = 0, y = 0;
  GridCellPosition(PlaceOf(category, k), columns, &x, &y);
  if (b->id != e.button) RebindPictureButton(b->id, e.button);
  b->id = e.button;
  b->entry = k;
  MoveControl(b->id, x, y, kThumbButtonWidth, kThumbButtonHeight);
  // The resource's name when the pointer rests on it, as the name field shows it.
  SetControlToolTip(b->id, ResourceDisplayName(e.path));
  if (seen) {
    ShowPicture(category, b);
  } else {
    SetPictureButtonImage(b->id, nullptr, 0, 0);
    b->pictured = false;
  }
  SetPictureButtonFocus(b->id, Panels().keyboard_in_panel && k == Panels().focus[category]);
  ShowControl(b->id, true);
}

// Takes the made button i of the category's panel from its entry: it waits hidden, without a
// picture or focus mark, under an identifier nobody else uses.
void ParkButton(int category, size_t i) {
  MadeButton& b = Panels().made[category][i];
  if (b.entry < 0) return;
  RebindPictureButton(b.id, SpareId(category, i));
  b.id = SpareId(category, i);
  b.entry = -1;
  b.pictured = false;
  ShowControl(b.id, false);
  SetPictureButtonImage(b.id, nullptr, 0, 0);
  SetPictureButtonFocus(b.id, false);
}

// Gives buttons to the cells of the panel that can be seen (with the margin rows) and takes them
// from the cells that cannot; buttons kept where they are stay untouched unless `moved` (the
// grid's columns changed).
void FollowCells(int category, bool moved) {
  const ScrollPanel* p = FindScrollPanel(&g_library->panels, LibraryPanelId(category));
  if (p == nullptr) return;
  const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
  const int columns = Panels().columns[category];
  int first = 0, last = 0;
  const std::vector<int>& shown = Panels().shown[category];
  VisibleEntries(ShownCount(category), columns, p->offset_y, p->visible_height, &first, &last);
  std::vector<MadeButton>& made = Panels().made[category];
  // A hidden panel's buttons follow its cells, without their thumbnails; it makes none of its
  // own until it is shown, and then reads their thumbnails.
  const bool seen = !p->hidden;
  std::vector<bool> seen_cells(static_cast<size_t>(last - first), false);
  std::vector<size_t> free;
  for (size_t i = 0; i < made.size(); ++i) {
    const int k = made[i].entry;
    const int at = PlaceOf(category, k);
    if (k >= 0 && at >= first && at < last) {
      seen_cells[static_cast<size_t>(at - first)] = true;
      if (moved)
        ShowEntry(category, &made[i], k, columns, seen);
      else if (seen && !made[i].pictured)
        ShowPicture(category, &made[i]);
    } else {
      free.push_back(i);
    }
  }
  UsePanel(&g_library->panels, LibraryPanelId(category));
  for (int at = first; at < last; ++at) {
    if (seen_cells[static_cast<size_t>(at - first)]) continue;
    const int k = shown[static_cast<size_t>(at)];
    if (!free.empty()) {
      ShowEntry(category, &made[free.back()], k, columns, seen);
      free.pop_back();
      continue;
    }
    if (!seen) continue;
    const int id = list[static_cast<size_t>(k)].button;
    if (AddPictureButton(id, kWindowComposer, PanelInUse(&g_library->panels), 0, 0,
                         kThumbButtonWidth, kThumbButtonHeight) != 0)
      continue;
    made.push_back({id, -1, false});
    ShowEntry(category, &made.back(), k, columns, seen);
  }
  ClosePanel(&g_library->panels);
  for (size_t i : free) ParkButton(category, i);
  TrimReadThumbnails();
}

// Lays out the category's panel for its list at the panel's present size and places its cells.
void LayOutList(int category) {
  const int panel = LibraryPanelId(category);
  const ScrollPanel* p = FindScrollPanel(&g_library->panels, panel);
  if (p == nullptr) return;
  GridShape grid = LibraryGrid(ShownCount(category), p->width, p->height, ScrollBarExtent());
  Panels().columns[category] = grid.columns;
  LayOutPanel(&g_library->panels, panel, -1, -1, -1, -1, grid.content_width, grid.content_height);
  FollowCells(category, true);
}

// Takes every button from its entry and frees every thumbnail, and gives each panel a content of
// its own size.
void ClearLibraryPanels() {
  for (int c = 0; c < kCategoryCount; ++c) {
    UsePanel(&g_library->panels, LibraryPanelId(c));
    // The buttons themselves wait, hidden and nameless, for the lists read next: no entry has
    // a button any more, and making them again would cost more than moving them.
    for (size_t i = 0; i < Panels().made[c].size(); ++i) ParkButton(c, i);
    Panels().thumb_state[c].clear();
    Panels().focus[c] = -1;
    ClearShownEntries(c);
    const ScrollPanel* p = FindScrollPanel(&g_library->panels, LibraryPanelId(c));
    if (p != nullptr) LayOutPanel(&g_library->panels, p->id, -1, -1, -1, -1, p->width, p->height);
  }
  ClosePanel(&g_library->panels);
  Panels().marked_layer = -1;
  Panels().read_order.clear();
  ClearResourceLists();
}

// The layer tab made current as a click on it makes it.
void SelectTab(int layer) {
  SetControlValue(kLayerTabs, layer);
  SelectLayerTab(layer);
}

// The category of the library panel with that identifier, or -1.
int CategoryOfPanel(int id) {
  for (int c = 0; c < kCategoryCount; ++c)
    if (LibraryPanelId(c) == id) return c;
  return -1;
}

// Moves the focus mark of the category's panel to entry k (-1 none).
void MarkFocus(int category, int k) {
  Panels().focus[category] = k;
  for (const MadeButton& b : Panels().made[category])
    if (b.entry >= 0) SetPictureButtonFocus(b.id, Panels().keyboard_in_panel && b.entry == k);
}

// The category's panel after a change of the filter: its shown entries chosen anew, its grid laid
// out for them from the top, and the keyboard mark taken from a thumbnail no longer shown.
void ShowFilteredList(int category) {
  if (g_library->resource_lists[category].empty()) return;
  ChooseShownEntries(category);
  ScrollPanelTo(&g_library->panels, LibraryPanelId(category), 1);
  LayOutList(category);
  const int focus = Panels().focus[category];
  if (focus >= 0 && PlaceOf(category, focus) < 0) MarkFocus(category, -1);
}

// The focused thumbnail's name where the hovered one's shows: the keyboard has no pointer to
// rest on it. The next mouse movement shows the hovered one again.
void ShowFocusedName(int category) {
  const int k = Panels().focus[category];
  if (k < 0 || k >= static_cast<int>(g_library->resource_lists[category].size())) return;
  SetControlText(
      kResourceNameField,
      ResourceDisplayName(g_library->resource_lists[category][static_cast<size_t>(k)].path));
  Panels().last_hovered = -1;
}

// The mark of the layer's panel on the layer's own piece, which is where the keyboard starts.
void MarkLayerPiece(int layer) {
  const int category = CategoryOfLayer(layer);
  if (category < 0) return;
  int piece = PieceEntry(category, g_composer->layers[static_cast<size_t>(layer)].name);
  // A piece the search hides gives the mark to the first thumbnail shown.
  if (piece >= 0 && PlaceOf(category, piece) < 0) piece = Panels().shown[category].front();
  MarkFocus(category, piece);
  Panels().marked_layer = layer;
  if (Panels().keyboard_in_panel) ShowFocusedName(category);
}

// Ctrl+Tab and Ctrl+Shift+Tab: the next or previous layer tab, round, chosen as a click on it
// chooses it; the keyboard stays in the library panel when it was there.
void SwitchTabByKey(int step) {
  const bool in_panel = CategoryOfPanel(FocusedControl()) >= 0;
  const int layer = (g_composer->current_layer + step + kLayerCount) % kLayerCount;
  SelectTab(layer);
  if (in_panel) FocusControl(LibraryPanelId(CategoryOfLayer(layer)));
}

}  // namespace

int CreateLibraryPanels(int x, int y, int width, int height) {
  for (int c = 0; c < kCategoryCount; ++c) {
    if (CreatePanel(&g_library->panels, LibraryPanelId(c), x, y, width, height, width, height, 0,
                    kWindowComposer) == 0)
      return -1;
    ClosePanel(&g_library->panels);
    HidePanel(&g_library->panels, LibraryPanelId(c), true);
    ReportKeys(LibraryPanelId(c));
  }
  ReportTabSwitchKeys(kWindowComposer);
  return 0;
}

void FreeLibraryPanels() {
  for (int c = 0; c < kCategoryCount; ++c) {
    FreePanel(&g_library->panels, LibraryPanelId(c));  // the buttons inside go with it
    Panels().made[c].clear();
    Panels().thumb_state[c].clear();
    Panels().focus[c] = -1;
    ClearShownEntries(c);
  }
  ClosePanel(&g_library->panels);
  Panels().marked_layer = -1;
  Panels().keyboard_in_panel = false;
  Panels().read_order.clear();
}

void LibraryPanelScrolled(int panel) {
  const int category = CategoryOfPanel(panel);
  if (category >= 0) FollowCells(category, false);
}

void ShowLibraryPanel(int layer) {
  const int shown = CategoryOfLayer(layer);
  if (shown < 0) return;
  if (Panels().filtered_at[shown] != Panels().filter_changes) ShowFilteredList(shown);
  HidePanel(&g_library->panels, LibraryPanelId(shown), false);
  for (int c = 0; c < kCategoryCount; ++c)
    if (c != shown) HidePanel(&g_library->panels, LibraryPanelId(c), true);
  FollowCells(shown, false);
  if (layer != Panels().marked_layer) MarkLayerPiece(layer);
}

void BuildResourceLists() {
  for (int i = 0; i < g_shell->set_count; ++i)
    SetMenuChecked(kMenuSetFirst + i, i == g_shell->prefs.set_index);
  const std::string& set = CurrentSetName();
  // A pack install or removal a kill cut short in this set is completed before it is listed.
  if (!set.empty()) RecoverPackJournal(NativePath(set));
  SetControlText(kSetNameField, set);
  if (!g_library->resource_lists[kCategoryBody].empty()) ClearLibraryPanels();
  Panels().last_hovered = -1;  // its button is gone
  // The files are checked in the loop's idle time (CheckLibraryWhenIdle), each thumbnail read
  // when its cell is first seen: a large set opens without waiting for every file.
  ListResourceLists(set);
  for (int c = 0; c < kCategoryCount; ++c) {
    Panels().thumb_state[c].assign(g_library->resource_lists[c].size(), kThumbUnread);
    ClearShownEntries(c);
    // A filter reads the credits of the current layer's list alone before the lists are shown.
    ChooseShownEntries(c, c == CategoryOfLayer(g_composer->current_layer));
    LayOutList(c);
  }
  SelectTab(ControlValue(kLayerTabs) >= 0 ? ControlValue(kLayerTabs) : 0);
  DropChecksAhead();
  SetWindowRedraw(kWindowComposer, true);
}

bool CheckLibraryWhenIdle() {
  // A few milliseconds at a time, so that an event waiting meanwhile is soon served.
  constexpr double kSliceMs = 4;
  return CheckNextResources(kSliceMs);
}

bool ReadSearchKeysWhenIdle() {
  // A few milliseconds at a time, as the checks; the current layer's list first.
  constexpr double kSliceMs = 4;
  const int current = CategoryOfLayer(g_composer->current_layer);
  for (int i = -1; i < kCategoryCount; ++i) {
    const int c = i < 0 ? current : i;
    if (c < 0 || g_library->resource_lists[c].empty()) continue;
    if (FillSearchKeys(c, true, kSliceMs)) return true;
  }
  return false;
}

void ReflowLibraryPanels(int x, int y, int width, int height) {
  const int bar = ScrollBarExtent();
  for (int c = 0; c < kCategoryCount; ++c) {
    const int panel = LibraryPanelId(c);
    if (g_library->resource_lists[c].empty()) {
      LayOutPanel(&g_library->panels, panel, x, y, width, height, width, height);
      continue;
    }
    GridShape grid = LibraryGrid(ShownCount(c), width, height, bar);
    Panels().columns[c] = grid.columns;
    LayOutPanel(&g_library->panels, panel, x, y, width, height, grid.content_width,
                grid.content_height);
    FollowCells(c, true);
  }
  ShowLibraryPanel(g_composer->current_layer);
}

int ChooseResource(int button) {
  const int category = CategoryOfLayer(g_composer->current_layer);
  if (category >= 0) {
    const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
    for (size_t k = 0; k < list.size(); ++k)
      if (list[k].button == button) MarkFocus(category, static_cast<int>(k));
    // The press into the panel showed the old piece's name; the pointer rests on this one.
    if (Panels().keyboard_in_panel) ShowFocusedName(category);
  }
  return AssignToCurrentLayer(ResourcePathOfButton(g_composer->current_layer, button));
}

void HandleLibraryKey(const Event& event) {
  if (event.kind != kEventKey) return;
  if (event.id == 0) {
    if (event.sub == kKeyNextTab) SwitchTabByKey(1);
    if (event.sub == kKeyPreviousTab) SwitchTabByKey(-1);
    return;
  }
  const int category = CategoryOfPanel(event.id);
  if (category < 0) return;
  const int current = CategoryOfLayer(g_composer->current_layer);
  if (event.sub == kKeyFocusIn || event.sub == kKeyFocusOut) {
    // A panel left after its tab was switched away (a click on another tab) takes its mark
    // along too.
    Panels().keyboard_in_panel = event.sub == kKeyFocusIn && category == current;
    for (int c = 0; c < kCategoryCount; ++c) MarkFocus(c, Panels().focus[c]);
    // Led in from the search field, the mark starts on the first match instead.
    const int led_in = std::exchange(Panels().led_in_entry, -1);
    if (Panels().keyboard_in_panel && led_in >= 0 && PlaceOf(category, led_in) >= 0) {
      MarkFocus(category, led_in);
      ShowFocusedName(category);
    } else if (Panels().keyboard_in_panel) {
      MarkLayerPiece(g_composer->current_layer);
    }
    return;
  }
  if (category != current) return;
  const std::vector<ResourceEntry>& list = g_library->resource_lists[category];
  const std::vector<int>& shown = Panels().shown[category];
  const int count = ShownCount(category);
  const int focus = Panels().focus[category];
  // The keys move through the thumbnails shown, in their grid's order.
  const int at = PlaceOf(category, focus);
  if (event.sub == kKeyEnter) {
    if (at < 0) return;
    // The same event a click on the thumbnail gives, so it takes the same way and undo step.
    Event click;
    click.kind = kEventControl;
    click.window = kWindowComposer;
    click.id = list[static_cast<size_t>(focus)].button;
    click.sub = kSubClicked;
    PostEvent(click);
    return;
  }
  const ScrollPanel* p = FindScrollPanel(&g_library->panels, event.id);
  if (p == nullptr) return;
  const int page_rows = std::max(1, p->visible_height / kGridCellHeight);
  const int to = MovedFocus(at, event.sub, count, Panels().columns[category], page_rows);
  Panels().keyboard_in_panel = true;
  MarkFocus(category, to < 0 ? -1 : shown[static_cast<size_t>(to)]);
  if (to < 0) return;
  ShowFocusedName(category);
  const int offset = OffsetShowingEntry(p->offset_y, to, Panels().columns[category],
                                        p->visible_height, p->content_height);
  if (offset != p->offset_y && ScrollPanelTo(&g_library->panels, event.id, offset) != 0)
    LibraryPanelScrolled(event.id);
}

void SearchLibrary(const std::string& query) {
  if (query == Panels().query) return;
  Panels().query = query;
  LibraryFilterChanged();
}

void LibraryFilterChanged() {
  ++Panels().filter_changes;
  const int category = CategoryOfLayer(g_composer->current_layer);
  if (category >= 0 && FindScrollPanel(&g_library->panels, LibraryPanelId(category)) != nullptr)
    ShowLibraryPanel(g_composer->current_layer);
}

const std::string& LibrarySearchText() {
  return Panels().query;
}

std::vector<int> ShownLibraryEntries() {
  const int category = CategoryOfLayer(g_composer->current_layer);
  return category >= 0 ? Panels().shown[category] : std::vector<int>{};
}

namespace {

// Down or Return in the search field: the keyboard goes into the shown panel with its mark on
// the first match (the empty piece when there is no query or no match); Return also chooses
// the first match, and never the empty piece, which would empty the layer.
void LeadIntoPanel(int key) {
  const int category = CategoryOfLayer(g_composer->current_layer);
  if (category < 0 || Panels().shown[category].empty()) return;
  const std::vector<int>& shown = Panels().shown[category];
  const bool matched = shown.size() > 1 && !Panels().query.empty();
  const int first = matched ? shown[1] : shown[0];
  Panels().led_in_entry = first;
  FocusControl(LibraryPanelId(category));
  if (key != kKeyEnter || !matched) return;
  Event click;
  click.kind = kEventControl;
  click.window = kWindowComposer;
  click.id = g_library->resource_lists[category][static_cast<size_t>(first)].button;
  click.sub = kSubClicked;
  PostEvent(click);
}

// The licence list under the button: "Every licence", then the listed licences, each checked
// while accepted.
void PopUpLicenceList() {
  if (AddPopUpMenu(kLicenceMenu, kWindowComposer) == 0) {
    AddMenuCommand(kLicenceEveryCommand, kLicenceMenu, UiTextAt(kTextEveryLicence));
    AddMenuSeparator(kLicenceMenu);
    for (int i = 0; i < kListedLicenceCount; ++i)
      AddMenuCommand(kLicenceCommandFirst + i, kLicenceMenu, kListedLicences[i]);
  }
  SetMenuText(kLicenceEveryCommand, UiTextAt(kTextEveryLicence));
  SetMenuText(kLicenceCommandFirst + kListedLicenceCount - 1, UiTextAt(kTextNoLicenceStated));
  const std::vector<std::string> accepted = AcceptedLicences();
  SetMenuChecked(kLicenceEveryCommand, accepted.empty());
  for (int i = 0; i < kListedLicenceCount; ++i)
    SetMenuChecked(kLicenceCommandFirst + i,
                   !accepted.empty() && LicenceAccepted(i == kListedLicenceCount - 1
                                                            ? std::string()
                                                            : std::string(kListedLicences[i]),
                                                        accepted));
  PopUpMenu(kLicenceMenu);
}

}  // namespace

bool HandleLibrarySearch(const Event& event) {
  if (event.kind == kEventControl && event.id == kSearchField) {
    if (event.sub == kSubChanged) SearchLibrary(ControlText(kSearchField));
    return true;
  }
  if (event.kind == kEventControl && event.id == kLicenceButton) {
    PopUpLicenceList();
    return true;
  }
  if (event.kind == kEventKey && event.id == kSearchField) {
    if (event.sub == kKeyDown || event.sub == kKeyEnter) LeadIntoPanel(event.sub);
    return true;
  }
  if (event.kind == kEventMenu && event.id >= kLicenceEveryCommand &&
      event.id < kLicenceCommandFirst + kListedLicenceCount) {
    const int i = event.id - kLicenceCommandFirst;
    g_shell->prefs.accepted_licences =
        i < 0 ? std::string()
              : ToggledLicence(g_shell->prefs.accepted_licences, kListedLicences[i]);
    LibraryFilterChanged();
    return true;
  }
  return false;
}

void ShowLayerCreditsTip() {
  if (!ControlExists(kResourceNameField)) return;
  const int layer = g_composer->current_layer;
  const int category = CategoryOfLayer(layer);
  // This runs after every event: only another layer, piece, list or language looks the piece up
  // in its list and reads its file.
  const std::string& name =
      category >= 0 ? g_composer->layers[static_cast<size_t>(layer)].name : std::string();
  const std::string key = std::to_string(layer) + '\n' + std::to_string(g_library->lists_changed) +
                          '\n' + name + '\n' + UiTextAt(kTextCreditsLicence);
  if (key == Panels().credits_tip_for) return;
  Panels().credits_tip_for = key;
  std::string path;
  if (category >= 0) {
    const int k = name.empty() ? -1 : FindResourceByName(category, name);
    if (k > 0) path = g_library->resource_lists[category][static_cast<size_t>(k)].path;
  }
  ResourceCredits credits;
  std::string tip;
  if (!path.empty() && PeekResourceCredits(path, &credits) == 0 && !CreditsEmpty(credits)) {
    tip = UiTextAt(kTextCreditsAuthors) + " " + CreditsAuthorsLine(credits) + "\n" +
          UiTextAt(kTextCreditsLicence) + " " + credits.licence;
    if (!credits.source.empty()) tip += "\n" + UiTextAt(kTextCreditsSource) + " " + credits.source;
    if (!credits.note.empty()) tip += "\n" + UiTextAt(kTextCreditsNote) + " " + credits.note;
  }
  SetControlToolTip(kResourceNameField, tip);
  Panels().credits_tip = tip;
}

void ClearLibrarySearch() {
  if (ControlExists(kSearchField)) SetControlText(kSearchField, "");
  SearchLibrary("");
}

int FocusedLibraryEntry() {
  const int category = CategoryOfLayer(g_composer->current_layer);
  return category >= 0 ? Panels().focus[category] : -1;
}

void UpdateHover(const Event& event) {
  // Leaving the hovered thumbnail leaves no resource hovered, wherever the pointer goes.
  if (event.kind == kEventMouseLeave && event.id != Panels().last_hovered) return;
  const int control = event.kind == kEventMouseLeave ? 0 : event.id;
  if (control == Panels().last_hovered) return;
  Panels().last_hovered = control;
  g_composer->hovered_resource = ResourcePathOfButton(g_composer->current_layer, control);
  SetControlText(kResourceNameField, ResourceDisplayName(g_composer->hovered_resource));
}

bool IsResourceButton(int id) {
  return id >= kFirstResourceButton && id < kFirstResourceButton + g_library->resource_entry_count;
}
