// The composer's five library panels and the thumbnail buttons of the resource lists in them:
// building the lists of the current set, choosing and hovering thumbnails, the keyboard in the
// panels, switching the set, and re-flowing the grids when the window's size changes. Buttons
// are made only for the cells a panel shows (with a margin) and follow its scrolling; a
// thumbnail is read when its cell is first seen.
#pragma once

#include <string>
#include <vector>

struct Event;

// Creates the five panels (body, head, hair, suit, item) at the library panel rectangle, each
// closed and hidden. Returns 0, or -1.
int CreateLibraryPanels(int x, int y, int width, int height);
// Frees the five panels and forgets their buttons, before the composer window closes: a
// composer made again in the same process makes them anew.
void FreeLibraryPanels();
// After a scroll of the panel's content (bars, wheel, keys): the thumbnail buttons move to the
// cells now in view. Another identifier changes nothing.
void LibraryPanelScrolled(int panel);
// Shows the panel of the layer's library (0 to 6; the item layers share one) and hides the
// others; another layer than the one shown before puts the panel's keyboard mark on its piece.
// Another number changes nothing.
void ShowLibraryPanel(int layer);
// Rebuilds the five lists of the current set with their buttons: the "Sets" menu's check mark,
// the set-name field, the lists read with progress, the grids laid out, the current layer tab
// selected again and the window repainted. The files are checked afterwards, in idle time.
void BuildResourceLists();
// The loop's idle work: checks a few milliseconds' worth of the set's files, showing the
// messages for those that cannot be read. Returns whether files still wait.
bool CheckLibraryWhenIdle();
// The loop's idle work once the files are checked: reads a few milliseconds' worth of the
// lists' credits for the search, the current layer's list first, so that the first keystroke
// finds them read. Returns whether credits still wait.
bool ReadSearchKeysWhenIdle();
// Lays the panels out at a new rectangle and moves the buttons into the new grids, scrolled back
// to their start; the current layer's panel stays the one shown.
void ReflowLibraryPanels(int x, int y, int width, int height);
// A click on a thumbnail button: its resource is assigned to the current layer when it is in the
// current layer's list, whose keyboard focus moves to it (and its name to the name field while
// the keyboard is in the panel). Returns 0, or -1 when nothing was
// assigned.
int ChooseResource(int button);
// A mouse movement in the composer branch: the hovered resource and the resource-name field
// follow the control under the pointer; the pointer leaving the hovered thumbnail leaves none
// hovered.
void UpdateHover(const Event& event);
// True for a thumbnail button of the lists built last.
bool IsResourceButton(int id);
// The tab-switching keys and the keys of the shown panel (kEventKey): the panel taking the
// focus puts the mark on the current layer's piece, arrows move it through the thumbnails and
// scroll it into view, the resource-name field showing the marked one's name, Enter chooses
// it as a click does, Ctrl+Tab and Ctrl+Shift+Tab select the next and the previous layer tab.
void HandleLibraryKey(const Event& event);
// The entry of the shown panel's list that has the keyboard focus mark, or -1.
int FocusedLibraryEntry();
// The search field's text changed: the shown panel keeps the entries whose name or credits
// (authors, licence) hold every word of it, ignoring case in Latin letters, and lays them out
// from its top; the other panels follow when they are shown. "" shows them all again.
void SearchLibrary(const std::string& query);
// The query as last searched.
const std::string& LibrarySearchText();
// The accepted licences (the preference) or the query changed: the panels choose their shown
// entries anew, the shown one at once.
void LibraryFilterChanged();
// The search field's and the licence list's events: typing searches, Down and Return lead the
// keyboard into the shown panel (Return also chooses the first match), the licence button pops
// up the licence list and its entries change the accepted licences. Returns whether the event
// was one of theirs.
bool HandleLibrarySearch(const Event& event);
// The resource-name field's tool tip tells the credits of the current layer's piece (authors,
// licence, source, note; none for a piece without them). Reads the file only when the piece
// changed since the last call.
void ShowLayerCreditsTip();
// Empties the search field and shows every entry again, as Escape in it does.
void ClearLibrarySearch();
// The entries of the current layer's list its panel shows, in their grid's order.
std::vector<int> ShownLibraryEntries();

// [SECTION] Window-free rules (library_panels.cpp)
// Rows of cells kept made above and below the rows that can be seen, so that a step or a wheel
// notch finds its buttons ready.
constexpr int kLibraryMarginRows = 2;
// The entries [*first, *last) whose cells lie in the rows seen with the content at offset_y
// (1 is not scrolled) in a frame visible_height high, widened by the margin rows.
void VisibleEntries(int count, int columns, int offset_y, int visible_height, int* first,
                    int* last);
// The entry the keyboard focus goes to from `focus` (-1: none yet, the first entry takes it) by
// a key of KeyCode, in a list of count entries laid out in columns; a page is page_rows rows. A
// key that moves nowhere keeps it; an empty list gives -1.
int MovedFocus(int focus, int key, int count, int columns, int page_rows);
// The entry of the category's list that holds a layer's piece, by the layer's file name (""
// for an empty layer): "leer.kfr" heads every list, and stands for a piece the list lacks too;
// -1 for an empty list.
int PieceEntry(int category, const std::string& layer_name);
// The offset at which the button of the entry's row is seen whole, changing the offset as little
// as possible; between 1 and -(content_height - visible_height).
int OffsetShowingEntry(int offset_y, int entry, int columns, int visible_height,
                       int content_height);
