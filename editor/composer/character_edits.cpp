// The composer's changes of the character, one function per kind.
#include "editor/composer/character_edits.h"

#include "editor/composer/history.h"

#include "editor/image/color_scheme.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/image/layers.h"
#include "editor/resources/assign_resource.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/randomize.h"
#include "editor/resources/resource_library.h"
#include "editor/shell/file_patterns.h"
#include "common/files.h"
#include "common/program_names.h"

int AssignToCurrentLayer(const std::string& path) {
  if (AssignResource(path) != 0) return -1;
  RefreshColorControls();
  Compose();
  return 0;
}

int SelectLayer(int layer) {
  if (layer < 0 || layer >= kLayerCount) return -1;
  StoreWorkingCopy();
  g_composer->current_layer = layer;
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
  for (LayerRecord& layer : g_composer->layers) ClearLayer(&layer);
  g_composer->character_name.clear();
  Compose();
}

// The window's title names the file, and the layers are its own once the event is recorded.
void NoteCharacterFile(const std::string& path) {
  g_composer->character_name = WithoutExtension(FileNamePart(path));
  MarkHistorySaved();
}

int LoadCharacter(const std::string& path) {
  if (ReadCharacterOrPicture(path) != 0) return -1;
  LoadWorkingCopy();
  RefreshColorControls();
  Compose();
  NoteCharacterFile(path);
  return 0;
}

int SaveCharacter(const std::string& path) {
  StoreWorkingCopy();
  if (WriteCharacterFile(path) != 0) return -1;
  NoteCharacterFile(path);
  return 0;
}

std::string ComposerTitle(const std::string& character_name, bool unsaved) {
  std::string title = kEditorTitle;
  if (!character_name.empty()) title += " - " + character_name;
  return unsaved ? title + " *" : title;
}

int CarryCharacterToSet(const SetResources& set, void (*on_layer)(int layer)) {
  StoreWorkingCopy();
  int carried = 0;
  for (int layer = 0; layer < kLayerCount; ++layer) {
    const std::string name = g_composer->layers[layer].name;
    const int category = CategoryOfLayer(layer);
    if (name.empty() || category < 0) continue;
    for (const std::string& path : set.paths[category]) {
      if (FileNamePart(path) != name) continue;
      if (on_layer != nullptr) on_layer(layer);
      if (ReadResourceIntoLayer(path, &g_composer->layers[layer]) == 0) ++carried;
      break;
    }
  }
  LoadWorkingCopy();
  RefreshColorControls();
  Compose();
  return carried;
}
