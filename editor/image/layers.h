// The image model: colours, the character cell, the seven layer records, the resource buffer
// layout, the composite buffer and the working copy of the current layer's colours.
#pragma once

#include <cstdint>
#include <string>

// [SECTION] Colour
// R + 256*G + 65536*B, red in the low byte; -1 is transparent or empty (reads as white).
using Color = int32_t;
constexpr Color kNoColor = -1;
inline int ColorRed(Color c) {
  return c & 255;
}
inline int ColorGreen(Color c) {
  return (c >> 8) & 255;
}
inline int ColorBlue(Color c) {
  return (c >> 16) & 255;
}
constexpr Color MakeColor(int r, int g, int b) {
  return r + 256 * g + 65536 * b;
}
// R + G + B, 0 to 765.
inline int ColorBrightness(Color c) {
  return ColorRed(c) + ColorGreen(c) + ColorBlue(c);
}

// [SECTION] Character cell
constexpr int kCellWidth = 72;
constexpr int kCellHeight = 128;
constexpr int kCellPixels = kCellWidth * kCellHeight;  // 9216
constexpr int kFrameWidth = 24;
constexpr int kFrameHeight = 32;
constexpr int kLayerCount = 7;
constexpr int kGroupCount = 4;  // recolourable groups 1 to 4
constexpr int kPaletteSize = 256;

// Codes attached to palette entries.
using ColorGroup = int8_t;
constexpr ColorGroup kGroupDelete = -2;     // hole in the composite
constexpr ColorGroup kGroupFixed = -1;      // drawn as is, never recoloured
constexpr ColorGroup kGroupBackground = 0;  // not drawn

// Bit r set: in direction row r the layer is drawn behind the character (item layers only).
using BehindFlags = uint16_t;
// 0 "Methode 1 (max)", 1 "Methode 1 (mid)", 2 "Methode 2 (max)", 3 "Methode 2 (mid)".
using RecolorMethod = uint16_t;

// [SECTION] Records and buffers
// One layer of the character; pixels are row-major (72*y + x).
struct LayerRecord {
  Color current[kGroupCount];
  Color defaults[kGroupCount];
  RecolorMethod method;
  uint8_t pixels[kCellPixels];
  Color palette[kPaletteSize];
  ColorGroup groups[kPaletteSize];
  BehindFlags behind;
  std::string name;  // file name of the assigned resource, "" for an empty layer
};

// A layer resource as edited and read from a file; pixels are column-major (128*x + y).
struct ResourceBuffer {
  Color defaults[kGroupCount];
  uint8_t pixels[kCellPixels];
  ColorGroup groups[kPaletteSize];
  Color palette[kPaletteSize];
  BehindFlags behind;
};

// The working copy of the current layer's colours and method that the colour controls edit.
struct WorkingCopy {
  Color current[kGroupCount];
  Color defaults[kGroupCount];
  RecolorMethod method;
};

inline int RowMajorIndex(int x, int y) {
  return kCellWidth * y + x;
}
inline int ColumnMajorIndex(int x, int y) {
  return kCellHeight * x + y;
}

// The transfer buffer, which the resource reader fills, is the library state's
// (editor/resources/library_state.h); the import buffer is the import window's
// (editor/import/import_state.h).

// [SECTION] Operations
// Resets the composer's layers, composite and working copy to their start-up state (every layer
// cleared, layer 0 current).
void InitImageModel();
// Clears a layer: colours black, method 0, pixels 0, palette all background colour, groups 0,
// behind 0, name "".
void ClearLayer(LayerRecord* layer);
void LoadWorkingCopy();   // current layer -> working copy
void StoreWorkingCopy();  // working copy -> current layer
