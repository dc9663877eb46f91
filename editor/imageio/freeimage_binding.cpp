// Owns the FreeImage binding state: whether the library has been opened by the editor.
#include "editor/imageio/freeimage_binding.h"

#include "common/files.h"

// True between OpenImageLibrary and ReleaseImageLibrary.
static bool g_image_library_open = false;

void OpenImageLibrary() {
  if (g_image_library_open) return;
  FreeImage_Initialise(FALSE);
  g_image_library_open = true;
}

void ReleaseImageLibrary() {
  if (!g_image_library_open) return;
  FreeImage_DeInitialise();
  g_image_library_open = false;
}

// The library owns its texts; they are copied at once.
std::string ImageLibraryVersion() {
  const char* text = FreeImage_GetVersion();
  return text ? text : "";
}

std::string ImageLibraryNotice() {
  const char* text = FreeImage_GetCopyrightMessage();
  return text ? text : "";
}

FREE_IMAGE_FORMAT ImageFileType(const std::string& path) {
  return FreeImage_GetFileType(NativePath(path).c_str(), 16);
}

FIBITMAP* ImageLoad(FREE_IMAGE_FORMAT format, const std::string& path) {
  return FreeImage_Load(format, NativePath(path).c_str(), 0);
}

bool ImageSave(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const std::string& path) {
  return FreeImage_Save(format, bitmap, NativePath(path).c_str(), 0) != FALSE;
}
