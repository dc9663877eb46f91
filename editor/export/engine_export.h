// Export for engines: the files each game engine takes, built from composed cells (72 x 128,
// -1 empty) and written whole or not at all. The composer's and the CharSet generator's dialog
// and `velmor export` call it; nothing here touches a window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/animations.h"
#include "editor/image/layers.h"

enum EngineTarget {
  kEngineCharset = 0,  // the 288 x 256 8-bit sheet of the older engines
  kEngineRpgMaker,     // RPG Maker VX Ace / MV / MZ
  kEngineGodot,        // Godot 4 SpriteFrames
  kEngineAseprite,     // Aseprite JSON atlas (array form)
  kEngineTiled,        // Tiled tileset with animations
  kEngineGameMaker,    // GameMaker strips
  kEngineGif,          // animated GIF
  kEngineDefold,       // Defold tile source and atlas (after the others: the preferences keep
                       // the number)
  kEngineTargetCount,
};

struct EngineTargetInfo {
  const char* key;    // the word `velmor export --engine` takes
  int default_scale;  // 1 to 8
  bool has_sheets;    // several characters go into one picture
  bool scales;        // false: always written at its own size (the CharSet)
};
// By EngineTarget.
extern const EngineTargetInfo kEngineTargets[kEngineTargetCount];

constexpr int kExportMaxScale = 8;
constexpr int kExportMaxCharacters = 8;  // cells of a sheet
// The walk cycle: the columns shown one after the other, 300 ms each; column 1 stands.
constexpr int kWalkCycle[4] = {0, 1, 2, 1};
constexpr int kWalkStepMs = 300;

constexpr unsigned kExportWalkOnly = 1u << kAnimationWalk;
constexpr unsigned kExportAllAnimations = (1u << kAnimationCount) - 1;

// The target named by the word, or -1.
int EngineTargetByKey(const std::string& key);

// Whether the target can take the name: -1 when it can, else the UI text that says why (the
// name is never rewritten). Every target takes names of the portable file name set (letters A
// to Z and a to z, digits, "_", "-", "."), 1 to 64 characters, not beginning with "." or "-",
// neither a name Windows keeps for a device (CON, PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9,
// before any ".": "aux.txt" too) nor ending in "."; GameMaker asset names are identifiers
// (letters, digits, "_", no digit first).
int ExportNameRefusal(int target, const std::string& name);

// One file of an export: its name inside the folder and its bytes.
struct ExportFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// What one export takes: up to eight composed cells (null for a free cell of a sheet), the
// background colour (the CharSet's palette entry 0; elsewhere the colour of the transparent
// pixels), the whole scale factor and the name.
struct ExportSource {
  const Color* cells[kExportMaxCharacters] = {};
  int count = 0;       // cells given, 1 to 8
  bool sheet = false;  // a sheet: the cells keep their places, free ones included
  Color background = 0;
  int scale = 1;
  std::string name;
  // The name of each cell's character, "" for none: a sheet of single characters names each
  // cell's files after it.
  std::string cell_names[kExportMaxCharacters];
  // The CharSet's chunk of its cells' characters (MakeSheetChunk); empty for none.
  std::vector<uint8_t> charset_chunk;
  // The animations the engines' files describe, one bit per AnimationId (the CharSet, a sheet of
  // several characters for RPG Maker and Defold's tile source always hold the walk alone; Defold
  // gets an atlas of the chosen animations when any besides the walk is chosen).
  unsigned animations = kExportWalkOnly;
  // The merged credits of the layers used (MergedCreditsText): written beside the files as
  // NAME.credits.txt and carried by every PNG in a text chunk; empty for none.
  std::string credits_text;
  int credits_asks = 0;  // what their licences ask (CreditsAsks), said before writing
};

// Builds the files of the export: one set for a single cell; for a sheet, one picture of all
// cells where the target has sheets, else one set per used cell named after its character (the
// cell's name where the target takes it, else NAME_k after the cell k, 1 to 8); a name an earlier
// cell took, ignoring case, gets "_k" too (and "_2", "_3" ... on a further clash), so no two sets
// share a file. Returns 0, or -1 (bad target, scale or cell count, no used cell, the image
// library failed). NAME is not checked here. Credits text adds NAME.credits.txt last.
int BuildEngineExport(int target, const ExportSource& source, std::vector<ExportFile>* out);

// Writes the files into the folder (a native path, or "" for the current folder), all or none:
// each goes to a temporary file first, all are synced together, and the targets are replaced
// only when every temporary file is complete; if a replacement still fails, the files this
// export replaced are put back and those it created removed (AtomicCommitAll). Returns 0, or -1
// with errno and *failed the name of the file that could not be written.
int WriteExportFiles(const std::string& folder, const std::vector<ExportFile>& files,
                     std::string* failed);

// [SECTION] Pictures (export_pictures.cpp)
// A 32-bit picture, R G B A per pixel, rows from the top.
struct RgbaPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};
// A width x height picture, every pixel the background colour at alpha 0.
void StartRgbaPicture(RgbaPicture* picture, int width, int height, Color background);
// Draws frame (column, row) of the cell at (x, y) of the picture, each pixel as a scale x scale
// block: opaque, or left as it is where the cell is empty.
void DrawFrame(const Color* cell, int column, int row, int scale, RgbaPicture* picture, int x,
               int y);
// Draws `width` x 32 pixels (rows `stride` apart) the same way.
void DrawPixels(const Color* pixels, int stride, int width, int scale, RgbaPicture* picture, int x,
                int y);
// The bytes of a 32-bit PNG file of the picture. Returns 0, or -1.
int EncodeRgbaPng(const RgbaPicture& picture, std::vector<uint8_t>* out);
// The picture as a 32-bit PNG file of the name, appended to out. Returns 0, or -1.
int AddPngFile(const RgbaPicture& picture, const std::string& name, std::vector<ExportFile>* out);
// The bytes of the 8-bit CharSet PNG: the cells at their places on a 288 x 256 sheet, free cells
// and empty pixels in the background colour, which is palette entry 0. Returns 0, or -1.
int EncodeCharsetPng(const ExportSource& source, std::vector<uint8_t>* out);
// The bytes of the animated GIF: the four directions side by side, walking, looping for ever,
// the empty pixels transparent. Returns 0, or -1.
int EncodeWalkGif(const Color* cell, Color background, int scale, std::vector<uint8_t>* out);
// The same for another animation, its frames with their own delays; an animation played once
// stops on its last frame (no loop block).
int EncodeAnimationGif(const Color* cell, int animation, Color background, int scale,
                       std::vector<uint8_t>* out);

// [SECTION] The picture of the chosen animations (export_atlas.cpp)
// The one picture Godot, Aseprite and Tiled read: a grid of places cell_width x 32, four rows
// (back, right, front, left) per chosen animation in table order, one place per frame; the walk's
// rows hold the cell's three columns, so that the walk alone is the cell itself. With any other
// animation the places stand one transparent pixel (scaled) apart, so that a reader that samples
// past a frame's edge (a filtered texture, a renderer that rounds a frame's size up) finds
// nothing of the neighbour there. A frame narrower than its place is centred in it. Frames are
// numbered along each animation's rows.
struct AtlasLayout {
  int cell_width = kFrameWidth;
  int columns = 3;
  int rows = 0;
  int gap = 0;                       // unscaled pixels between two places, across and down
  int first_row[kAnimationCount];    // the grid row of the animation's back row; -1 not chosen
  int first_frame[kAnimationCount];  // the number of its first frame
  int frame_count = 0;
};
// Frames a direction of the animation has in the picture: the walk's three columns, else its
// poses.
int AtlasFrames(int animation);
void LayOutAtlas(unsigned animations, AtlasLayout* layout);
// The picture's size (unscaled).
int AtlasWidth(const AtlasLayout& layout);
int AtlasHeight(const AtlasLayout& layout);
// The frame's own rectangle (unscaled) in the picture.
void AtlasFrameRect(const AtlasLayout& layout, int animation, int row, int frame, int* x, int* y,
                    int* width);
// The picture at the scale. Returns 0, or -1.
int DrawAtlas(const Color* cell, const AtlasLayout& layout, int scale, Color background,
              RgbaPicture* picture);

// [SECTION] RPG Maker (export_rpgmaker.cpp)
// One character's files: "$NAME.png" walks (the cell's three columns, rows front, left, right,
// back); with more animations chosen, "NAME_animations.png", the eight-character sheet that the
// character-animation plugins read, and "$NAME_ANIMATION.png" for each chosen animation besides
// the walk. Every character is RPG Maker's three columns by four rows; each animation's frames
// go onto the three columns by RpgMakerColumnFrame. The sheet's frames are 32 x 32 (the lying
// pose fits), every narrower frame centred in its place, its feet on the place's bottom row; the
// slot of an animation not chosen stays transparent.
constexpr int kRpgMakerSlotCount = 8;
constexpr int kRpgMakerStandingPose = -1;  // the walk's standing frame in all three columns
constexpr int kRpgMakerSheetFrameWidth = kAnimationMaxFrameWidth;
// The sheet's slots, characters 0 to 3 on the top row: idle, walk, run, jump, hurt, collapse,
// spin, the standing pose.
extern const int kRpgMakerSlots[kRpgMakerSlotCount];
// The frame of the animation that RPG Maker's column 0, 1 or 2 shows: the walk's own columns;
// idle stands, breathes, stands (RPG Maker's step order 1, 2, 1, 0 then breathes evenly); run,
// jump and collapse their first three frames; hurt its flash, the knock-back and the standing
// frame; spin its quarter, half and three-quarter turn, so that columns 0, 1, 2 played once from
// the facing direction turn the character round. -1 for an animation or column out of range.
int RpgMakerColumnFrame(int animation, int column);
int BuildRpgMakerCharacter(const Color* cell, Color background, int scale, unsigned animations,
                           const std::string& name, std::vector<ExportFile>* out);

// [SECTION] Descriptions (export_formats.cpp): the text files beside the pictures.
// Each describes the animations chosen (one bit per AnimationId) in the picture LayOutAtlas
// makes of them; the walk alone gives the files the walk always had.
std::string GodotSpriteFrames(const std::string& name, int scale,
                              unsigned animations = kExportWalkOnly);
std::string AsepriteAtlas(const std::string& name, int scale,
                          unsigned animations = kExportWalkOnly);
std::string TiledTileset(const std::string& name, int scale, unsigned animations = kExportWalkOnly);
std::string DefoldTileSource(const std::string& name, int scale);
// Defold's atlas of the chosen animations (walk included where chosen): an animation group per
// animation and direction over the frames' own pictures, DefoldFrameName of each frame (the walk's
// columns 0 to 2, else the poses), at DefoldFramesPerSecond.
std::string DefoldAtlas(const std::string& name, unsigned animations);
// The pictures a direction of the animation has: the walk's three columns, else its poses.
int DefoldFrameCount(int animation);
// "NAME_ANIMATION_DIRECTION_FRAME.png", the direction up, right, down or left by the cell's row.
std::string DefoldFrameName(const std::string& name, int animation, int row, int frame);
// The whole frame rate of the animation's group: a second divided by the largest step that
// divides a second and every frame's duration.
int DefoldFramesPerSecond(int animation);
