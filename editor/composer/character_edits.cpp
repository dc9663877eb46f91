// The composer's changes of the character, one function per kind.
#include "editor/composer/character_edits.h"

#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/layers.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"

int AssignToCurrentLayer(const std::string& path) {
  return AssignResource(path);
}

int SelectLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) return -1;
  StoreWorkingCopy();
  g_current_layer = layer;
  LoadWorkingCopy();
  RefreshColorControls();
  return 0;
}

int ApplyColorChange() {
  return ColorStep();
}

int ChangeMethod(int method) {
  return ChooseMethod(method);
}

void ResetCharacter() {
  for (LayerRecord& layer : g_layers) ClearLayer(&layer);
  Compose();
}

int LoadCharacter(const std::string& path) {
  if (ReadCharacterOrPicture(path) != 0) return -1;
  LoadWorkingCopy();
  RefreshColorControls();
  Compose();
  return 0;
}

int SaveCharacter(const std::string& path) {
  StoreWorkingCopy();
  return WriteCharacterFile(path);
}
