// The FreeImage functions the editor calls, reached through the library opened by name when
// first needed rather than linked to the programs: the library and the twenty libraries it
// brings would otherwise be loaded before the editor's first line runs, and a start-up needs
// none of them.
#pragma once

#include <FreeImage.h>

// Every library function the editor calls; each call site names it through the table below.
#define VELMOR_FREEIMAGE_FUNCTIONS(X) \
  X(AcquireMemory)                    \
  X(Allocate)                         \
  X(CloseMemory)                      \
  X(ColorQuantize)                    \
  X(ColorQuantizeEx)                  \
  X(ConvertTo24Bits)                  \
  X(ConvertTo32Bits)                  \
  X(ConvertToRGBF)                    \
  X(ConvertToStandardType)            \
  X(DeInitialise)                     \
  X(FIFSupportsExportBPP)             \
  X(FIFSupportsExportType)            \
  X(FIFSupportsNoPixels)              \
  X(FIFSupportsWriting)               \
  X(GetBPP)                           \
  X(GetBits)                          \
  X(GetCopyrightMessage)              \
  X(GetFIFFromFilename)               \
  X(GetFileTypeFromHandle)            \
  X(GetHeight)                        \
  X(GetImageType)                     \
  X(GetInfo)                          \
  X(GetInfoHeader)                    \
  X(GetPalette)                       \
  X(GetPitch)                         \
  X(GetScanLine)                      \
  X(GetTransparencyCount)             \
  X(GetTransparencyTable)             \
  X(GetVersion)                       \
  X(GetWidth)                         \
  X(Initialise)                       \
  X(IsTransparent)                    \
  X(LoadFromHandle)                   \
  X(OpenMemory)                       \
  X(SaveToMemory)                     \
  X(Threshold)                        \
  X(Unload)

// One pointer per function, of the function's own type: g_freeimage.Load(...) is
// FreeImage_Load(...). A call through a pointer takes no default arguments; every call passes
// all of them.
struct FreeImageApi {
#define VELMOR_FREEIMAGE_POINTER(name) decltype(&FreeImage_##name) name;
  VELMOR_FREEIMAGE_FUNCTIONS(VELMOR_FREEIMAGE_POINTER)
#undef VELMOR_FREEIMAGE_POINTER
};

// The table (owned by freeimage_api.cpp). Until the library is opened, each entry opens it
// (OpenImageLibrary) and then calls the function found there. When the library or one of its
// functions cannot be found, every entry answers as the library does when it fails (a null
// bitmap, false, 0), so that every image operation fails without harm.
extern FreeImageApi g_freeimage;

// Opens the library by name and fills the table, once; later calls only repeat the first
// answer. Returns 0, or -1 when the library or a function is missing.
int LoadFreeImageApi();
// The same with the library's file named (tests name one that is missing).
int LoadFreeImageApiNamed(const char* file);
// True once the table holds the library's own functions.
bool FreeImageApiLoaded();
