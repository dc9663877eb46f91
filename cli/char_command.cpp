// The velmor command "char": the layers of a character file, or of the character a picture carries.
#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "common/files.h"
#include "common/hooks.h"
#include "common/program_names.h"
#include "editor/image/composer_state.h"
#include "editor/resources/character_picture.h"
#include "editor/shell/ui_text.h"

int CliChar(int argc, char** argv) {
  if (argc != 2 || std::string(argv[0]) != "info") return CliUsageError("char info CHARACTER");
  std::string path = argv[1];
  InitImageModel();
  if (ReadCharacterOrPicture(UserPath(path)) != 0) {
    // The composer's message for a character file it cannot load.
    MessageBox(kEditorTitle, UiTextAt(kTextCantOpenFile) + "\r" + FileNamePart(path));
    return kExitFailed;
  }
  for (int l = 0; l < kLayerCount; ++l) {
    const LayerRecord& layer = g_composer->layers[l];
    std::printf("%d %s: \"%s\"\n", l, UiTextAt(kTextBody + l).c_str(), layer.name.c_str());
    std::printf("  method %d", layer.method);
    if (layer.method < 4) std::printf(" (%s)", UiTextAt(kTextMethod1Max + layer.method).c_str());
    std::printf("\n  current:");
    for (int k = 0; k < kGroupCount; ++k)
      std::printf(" %s", CliFormatColor(layer.current[k]).c_str());
    std::printf("\n  default:");
    for (int k = 0; k < kGroupCount; ++k)
      std::printf(" %s", CliFormatColor(layer.defaults[k]).c_str());
    std::printf("\n");
  }
  return kExitOk;
}
