// The "Sets" menu's order and grouping.
#include "editor/shell/sets_menu.h"

#include <utility>

#include "editor/shell/language.h"
#include "editor/shell/names.h"
#include "editor/shell/shell_state.h"

std::vector<SetsMenuItem> SetsMenuLayout() {
  struct Slot {
    std::string text;  // "" for a vacant slot
    int set;
  };
  std::vector<Slot> slots(kMaxSets);
  for (int i = 0; i < kMaxSets; ++i)
    slots[i] = {g_shell->set_names[i].empty() ? "" : FolderDisplayName(g_shell->set_names[i]), i};
  // The exchange sort over all slots, so that sets with equal names keep the order they always
  // had; vacant slots gather at the front.
  for (int i = 0; i < kMaxSets - 1; ++i)
    for (int j = i + 1; j < kMaxSets; ++j)
      if (slots[i].text > slots[j].text) std::swap(slots[i], slots[j]);

  std::vector<SetsMenuItem> items;
  std::string current_group;  // "" while no submenu is open
  int groups = 0;
  for (const Slot& slot : slots) {
    if (g_shell->set_names[slot.set].empty()) continue;
    size_t first = slot.text.find('#');
    size_t second = first == std::string::npos ? first : slot.text.find('#', first + 1);
    std::string group = first == std::string::npos ? "" : slot.text.substr(0, first);
    std::string entry =
        first == std::string::npos
            ? slot.text
            : slot.text.substr(
                  first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // Without a group (no "#", or one at the start) the entry stays at the top level: a name
    // that begins with "#" never opens a submenu without a name.
    if (group.empty()) {
      current_group.clear();
      items.push_back({false, -1, entry, slot.set});
      continue;
    }
    if (group != current_group) {
      current_group = group;
      items.push_back({true, groups++, group, -1});
    }
    items.push_back({false, groups - 1, entry, slot.set});
  }
  return items;
}
