// Owns nothing: the locks live in the preferences; randomizing works on the layer records.
#include "editor/composer/edit_commands.h"

#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/resources/randomize.h"
#include "editor/shell/language.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"

namespace {

constexpr uint32_t kAllLayers = (1u << kLayerCount) - 1;

bool ValidLayer(int layer) {
  return layer >= 0 && layer < kLayerCount;
}

}  // namespace

uint32_t LockedLayers() {
  return static_cast<uint32_t>(g_shell->prefs.locked_layers) & kAllLayers;
}

bool LayerLocked(int layer) {
  return ValidLayer(layer) && (LockedLayers() & (1u << layer)) != 0;
}

void ToggleLayerLock(int layer) {
  if (ValidLayer(layer))
    g_shell->prefs.locked_layers = static_cast<int>(LockedLayers() ^ (1u << layer));
}

std::string LayerTabText(int layer) {
  if (!ValidLayer(layer)) return "";
  const std::string& label = UiTextAt(kTextBody + layer);
  return LayerLocked(layer) ? "[" + label + "]" : label;
}

int RandomizeCommand() {
  if (RandomizeCharacter(CurrentSetName(), LockedLayers(), FreshSeed()) != 0) return -1;
  RefreshColorControls();
  Compose();
  return 0;
}
