// Owns the FreeImage binding state: whether the library has been opened by the editor.
#include "editor/imageio/freeimage_binding.h"

#include "editor/imageio/freeimage_api.h"
#include "editor/imageio/png_chunk.h"

#include <cerrno>
#include <cstdint>

#include "common/files.h"

// True between OpenImageLibrary and ReleaseImageLibrary.
static bool g_image_library_open = false;

void OpenImageLibrary() {
  if (g_image_library_open) return;
  // A library that cannot be found leaves the table's failing answers: every image operation
  // then fails as for an unreadable or unwritable file.
  LoadFreeImageApi();
  g_freeimage.Initialise(FALSE);
  g_image_library_open = true;
}

void ReleaseImageLibrary() {
  if (!g_image_library_open) return;
  g_freeimage.DeInitialise();
  g_image_library_open = false;
}

bool ImageLibraryOpen() {
  return g_image_library_open;
}

// The library owns its texts; they are copied at once.
std::string ImageLibraryVersion() {
  const char* text = g_freeimage.GetVersion();
  return text ? text : "";
}

std::string BuiltImageLibraryVersion() {
  return std::to_string(FREEIMAGE_MAJOR_VERSION) + "." + std::to_string(FREEIMAGE_MINOR_VERSION) +
         "." + std::to_string(FREEIMAGE_RELEASE_SERIAL);
}

std::string ImageLibraryNotice() {
  const char* text = g_freeimage.GetCopyrightMessage();
  return text ? text : "";
}

// [SECTION] Reading through a stream
// An open file as the library reads it; the handle the callbacks are given.
struct PictureStream {
  FILE* file;
  int reads_past_end;  // reads that found no byte left
  size_t filled;       // bytes of "xF" given so far, so the pattern runs on across reads
};

static unsigned ReadFromStream(void* buffer, unsigned size, unsigned count, fi_handle handle) {
  PictureStream* stream = static_cast<PictureStream*>(handle);
  const size_t asked = static_cast<size_t>(size) * count;
  if (asked == 0) return 0;
  uint8_t* bytes = static_cast<uint8_t*>(buffer);
  const size_t got = std::fread(bytes, 1, asked, stream->file);
  if (got == 0) ++stream->reads_past_end;
  // The short read's result says it all to a careful reader; the byte is for the text readers
  // that read one character at a time and test it instead. Only a one-byte read is filled: a
  // longer one may go to a buffer smaller than what a faulty reader asked, which only the file's
  // end kept from overflowing.
  if (got == 0 && asked == 1) bytes[0] = (stream->filled++ & 1) ? 'F' : 'x';
  return static_cast<unsigned>(got / size);
}
static unsigned WriteNothing(void*, unsigned, unsigned, fi_handle) {
  return 0;
}
static int SeekStream(fi_handle handle, long offset, int origin) {
  return std::fseek(static_cast<PictureStream*>(handle)->file, offset, origin);
}
static long TellStream(fi_handle handle) {
  return std::ftell(static_cast<PictureStream*>(handle)->file);
}
// The callbacks through which FreeImage reads an open file. Its calls take them by a non-const
// pointer but only read them.
const FreeImageIO kStreamIo = {ReadFromStream, WriteNothing, SeekStream, TellStream};
static FreeImageIO* StreamIo() {
  return const_cast<FreeImageIO*>(&kStreamIo);
}

FREE_IMAGE_FORMAT ImageFileType(FILE* file) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return FIF_UNKNOWN;
  PictureStream stream = {file, 0, 0};
  return g_freeimage.GetFileTypeFromHandle(StreamIo(), &stream, 16);
}

FIBITMAP* ImageLoad(FREE_IMAGE_FORMAT format, FILE* file, int flags) {
  if (std::fseek(file, 0, SEEK_SET) != 0) return nullptr;
  PictureStream stream = {file, 0, 0};
  FIBITMAP* bitmap = g_freeimage.LoadFromHandle(format, StreamIo(), &stream, flags);
  if (bitmap && stream.reads_past_end > kMostReadsPastTheEnd) {
    g_freeimage.Unload(bitmap);
    return nullptr;
  }
  return bitmap;
}

// [SECTION] Writing through memory
bool ImageEncode(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, std::vector<uint8_t>* out) {
  FIMEMORY* memory = g_freeimage.OpenMemory(nullptr, 0);
  if (!memory) return false;
  BYTE* bytes = nullptr;
  DWORD size = 0;
  const bool encoded = g_freeimage.SaveToMemory(format, bitmap, memory, 0) &&
                       g_freeimage.AcquireMemory(memory, &bytes, &size) && size > 0;
  if (encoded) out->assign(bytes, bytes + size);
  g_freeimage.CloseMemory(memory);
  return encoded;
}

bool ImageSave(FREE_IMAGE_FORMAT format, FIBITMAP* bitmap, const std::string& path,
               const std::vector<uint8_t>* png_chunk) {
  std::vector<uint8_t> bytes;
  // errno stays 0 when the library failed, and tells the system's reason when the write did.
  const bool encoded =
      ImageEncode(format, bitmap, &bytes) &&
      (format != FIF_PNG || png_chunk == nullptr || InsertPngChunk(&bytes, *png_chunk) == 0);
  errno = 0;
  if (!encoded) return false;
  if (WriteFileAtomic(path, bytes.data(), bytes.size()) != 0) {
    if (errno == 0) errno = EIO;
    return false;
  }
  return true;
}
