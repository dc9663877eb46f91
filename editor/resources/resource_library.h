// The resource library: the five resource lists of the current set (Body, Head, Hair, Suit,
// Item), read from the set's category folders with their thumbnails, and the lookups the
// composer makes in them (the clicked button's resource, the hovered resource, the resource of
// the same name after a change of set). The panels that show the lists are the composer's
// (library_panels_window.cpp); the lists and the checks' progress are kept in the library
// state (library_state.h).
#pragma once

#include <string>
#include <vector>

#include "editor/shell/identifiers.h"

enum ResourceCategory {
  kCategoryBody = 0,
  kCategoryHead,
  kCategoryHair,
  kCategorySuit,
  kCategoryItem,  // shared by Item 1, Item 2 and Item 3
  kCategoryCount
};

// The empty resource: in the program folder itself, at the head of every list.
constexpr char kEmptyResource[] = "leer.kfr";
// Identifiers of the entries: the k-th entry made in a rebuild (k from 0 across all lists) gets
// the button kFirstResourceButton + k (the open-ended block of identifiers.h) and the thumbnail
// slot kSlotThumbFirst + k.

struct ResourceEntry {
  int picture;           // image slot of the 48 x 64 thumbnail; not made when it could not be read
  int button;            // identifier of the button that shows it
  std::string path;      // set "\" category folder "\" file name, or "leer.kfr"
  bool readable = true;  // its resource block read when the file was checked
  bool checked = true;   // false while the file waits for its check (ListResourceLists)
};

// The five lists and the count of entries of the last rebuild are the library state's
// (library_state.h: resource_lists, resource_entry_count).

// The category a layer (0 to 6) draws from; -1 for another number.
int CategoryOfLayer(int layer);
// "body", "head", "hair", "suit", "item".
const char* CategoryFolder(int category);
// The UI text index the progress window shows while the category is read.
int CategoryProgressText(int category);

// Empties the five lists and frees their thumbnails.
void ClearResourceLists();
// Reads the five lists of the set anew: "leer.kfr" first, then every "*.kfr" file of the
// category folder sorted by path in byte order, each thumbnail read into its slot. The progress
// window shows the set's name and the category being read, and is hidden at the end. An empty set
// name (no set) gives "leer.kfr" alone in every list without looking at any folder. A file that
// cannot be read keeps its entry without a thumbnail and is reported once per rebuild, however many
// lists hold it; all such files of a rebuild are named in one message at its end.
// With thumbnails false the lists are listed and every file checked at once, as the composer's
// idle time checks them (the same messages, the same readable entries), and no thumbnail is
// made: ReadEntryThumbnail makes one when it is wanted.
void ReadResourceLists(const std::string& set_name, bool thumbnails = true);
// The lists as ReadResourceLists makes them, without reading any file but "leer.kfr", looked at
// silently: every other entry waits for its check. CheckNextResources makes the checks in the
// order the entries were made and, once all are checked, names the files that cannot be read in
// one message, as a rebuild that reads them reports them; a thumbnail wanted before its entry's
// check checks the file silently.
void ListResourceLists(const std::string& set_name);
// Lists the set's category folders on the background worker, for the next rebuild to take
// instead of listing them itself when it lists the same set (the start-up's, while the windows
// are made), and then checks the first files of the category `checked_category` (-1 none) as
// ReadEntryThumbnail would, for it to take their results: the start-up's first screen of
// thumbnails. Does nothing while a listing made ahead waits, or without a set.
void ListSetAhead(const std::string& set_name, int checked_category = -1);
// The most files of that category checked ahead, the first of its list: more than the cells of a
// first screen at the composer's usual sizes (about 90), and few enough to be ready before they
// are wanted.
constexpr size_t kChecksAhead = 128;
// How many of them one task checks: a first screen's first row or two.
constexpr size_t kChecksAheadRun = 16;
// The most names of unreadable files one message of a rebuild or check pass shows for each
// reason, the others counted: what a message box can show on one screen, while a set with
// thousands of damaged files still takes one press of Return.
constexpr size_t kDamagedNamesShown = 10;
// Frees the checks made ahead that no entry took (the first screen has been shown); the files
// whose checks were not begun yet are not checked ahead.
void DropChecksAhead();
// Checks waiting entries of the last rebuild, reporting those that cannot be read, for about
// budget_ms milliseconds (at least one entry). Returns whether entries still wait.
bool CheckNextResources(double budget_ms);
// Reads the thumbnail of an entry into its picture, without messages (a file is reported when
// it is checked). An entry still waiting for its check is checked now. Returns 0, or -1 (no
// thumbnail; the picture stays empty).
int ReadEntryThumbnail(ResourceEntry& entry);
// The rule of the lists' order, one entry at a time (a rebuild sorts once to the same order):
// puts the entry into the list after "leer.kfr" (which stays first) and the entries whose path
// is not greater in byte order (unsigned bytes, capitals before small letters).
void InsertResourceEntry(std::vector<ResourceEntry>* list, const ResourceEntry& entry);

// The path of the entry with that button in the list of the layer's category, or "".
std::string ResourcePathOfButton(int layer, int button);
// The index of the first entry of the list whose file name equals the name exactly, or -1.
int FindResourceByName(int category, const std::string& file_name);
// The text the resource-name field shows for a path: its file name without the last four
// characters (the extension with its point); "" for a name of four characters or fewer.
std::string ResourceDisplayName(const std::string& path);
// The hovered resource, read by the import window when it loads the composer's choice.
const std::string& HoveredResourcePath();

// True when the file (a system path, or a native one) lies in one of the set's category folders,
// so that the set's lists would show it once read anew.
bool InSetCategoryFolder(const std::string& set_name, const std::string& path);
