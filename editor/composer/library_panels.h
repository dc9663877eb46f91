// The composer's five library panels and the thumbnail buttons of the resource lists in them:
// building the lists of the current set, choosing and hovering thumbnails, switching the set,
// and re-flowing the grids when the window's size changes.
#pragma once

struct Event;

// Creates the five panels (body, head, hair, suit, item) at the library panel rectangle, each
// closed and hidden. Returns 0, or -1.
int CreateLibraryPanels(int x, int y, int width, int height);
// Shows the panel of the layer's library (0 to 6; the item layers share one) and hides the
// others; another number changes nothing.
void ShowLibraryPanel(int layer);
// Rebuilds the five lists of the current set with their buttons: the "Sets" menu's check mark,
// the set-name field, the lists read with progress, the grids laid out, the current layer tab
// selected again and the window repainted.
void BuildResourceLists();
// Lays the panels out at a new rectangle and moves the buttons into the new grids, scrolled back
// to their start; the current layer's panel stays the one shown.
void ReflowLibraryPanels(int x, int y, int width, int height);
// A click on a thumbnail button: its resource is assigned to the current layer when it is in the
// current layer's list. Returns 0, or -1 when nothing was assigned.
int ChooseResource(int button);
// A mouse movement in the composer branch: the hovered resource and the resource-name field
// follow the control under the pointer; the pointer leaving the hovered thumbnail leaves none
// hovered.
void UpdateHover(const Event& event);
// True for a thumbnail button of the lists built last.
bool IsResourceButton(int id);
