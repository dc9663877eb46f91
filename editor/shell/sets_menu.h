// The entries of the "Sets" menu: one per set, sorted by display name, where a display name
// "group#entry" puts the entry into a submenu named after the group.
#pragma once

#include <string>
#include <vector>

struct SetsMenuItem {
  bool submenu;      // a submenu starts here; the entries after it with its number lie inside it
  int group;         // the submenu's number (0, 1, ...), or -1 for an entry at the top level
  std::string text;  // submenu name or entry text
  int set;           // the entry's index in g_shell->set_names; -1 for a submenu
};

// The menu in order, from g_shell->set_names and FolderDisplayName. The display names are sorted by
// plain byte order; a name with "#" goes into the submenu of the text before its first "#", showing
// the text between its first and second "#". A name that begins with "#" has no group and stays at
// the top level.
std::vector<SetsMenuItem> SetsMenuLayout();
