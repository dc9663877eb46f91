// velmor export read back by software of others: ImageMagick reads the pictures and the GIF,
// Tiled's tmxrasterizer renders a map through the exported tileset and Tiled itself reads the
// tileset's properties, nlohmann/json parses the atlas, protoc reads the Defold tile source by
// Defold's message, and the Godot resource is parsed as a text resource. The character's rows and
// columns each have colours of their own, so a frame in the wrong place fails.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "common/files.h"
#include "editor/export/engine_export.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "editor/import/import_state.h"
#include "editor/resources/character_file.h"
#include "editor/resources/character_picture.h"
#include "editor/resources/resource_credits.h"
#include "editor/resources/resource_file.h"
#include "tests/support/resource_fixtures.h"
#include "editor/shell/ui_text.h"
#include "tests/support/test_support.h"

namespace {

// [SECTION] Readers
// Runs a shell command; its standard output, bytes as they come. Returns the exit status.
int Shell(const std::string& command, std::string* out = nullptr) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return -1;
  std::string text;
  char buffer[65536];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  if (out) *out = text;
  return pclose(pipe);
}

struct Picture {
  int width = 0, height = 0, frames = 0;
  std::vector<uint8_t> rgba;  // every frame, one after the other
  const uint8_t* At(int frame, int x, int y) const {
    return &rgba[((static_cast<size_t>(frame) * height + y) * width + x) * 4];
  }
};

// ImageMagick's reading of a picture file: size, frames (a GIF's frames as shown, disposal
// applied) and 8-bit RGBA pixels.
Picture ReadPicture(const std::string& path) {
  Picture p;
  std::string size, pixels;
  EXPECT_EQ(Shell("identify -format '%w %h\\n' '" + path + "[0]' 2>/dev/null", &size), 0) << path;
  if (std::sscanf(size.c_str(), "%d %d", &p.width, &p.height) != 2) return p;
  EXPECT_EQ(Shell("convert '" + path + "' -coalesce -depth 8 rgba:- 2>/dev/null", &pixels), 0);
  p.rgba.assign(pixels.begin(), pixels.end());
  p.frames = static_cast<int>(p.rgba.size() / (static_cast<size_t>(p.width) * p.height * 4));
  return p;
}

// The text between `open` and the next `close` at or after `from`; "" when either is missing.
std::string Between(const std::string& text, const std::string& open, const std::string& close,
                    size_t from = 0, size_t* end = nullptr) {
  const size_t start = text.find(open, from);
  if (start == std::string::npos) return "";
  const size_t stop = text.find(close, start + open.size());
  if (stop == std::string::npos) return "";
  if (end) *end = stop + close.size();
  return text.substr(start + open.size(), stop - start - open.size());
}

// Godot 4's text resource loader: an ext_resource path without "://" that is relative is taken
// from the resource's own folder, then "." and ".." are resolved.
std::string GodotResolvedPath(const std::string& resource, const std::string& path) {
  if (path.find("://") != std::string::npos || path[0] == '/') return path;
  const std::string joined = resource.substr(0, resource.rfind('/') + 1) + path;
  const size_t root = joined.find("://") + 3;
  std::vector<std::string> parts;
  for (size_t at = root; at <= joined.size();) {
    size_t end = joined.find('/', at);
    if (end == std::string::npos) end = joined.size();
    const std::string part = joined.substr(at, end - at);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    at = end + 1;
  }
  std::string resolved = joined.substr(0, root);
  for (size_t i = 0; i < parts.size(); ++i) resolved += (i ? "/" : "") + parts[i];
  return resolved;
}

// [SECTION] The test character
// Frame (column, row) is filled with a colour of its own, framed by two empty pixels, and
// crossed by a diagonal of one shared colour.
Color FrameColour(int column, int row) {
  static const int kRowBase[4][3] = {{20, 40, 200}, {200, 30, 30}, {30, 190, 40}, {210, 200, 20}};
  return MakeColor(kRowBase[row][0] + 15 * column, kRowBase[row][1] + 15 * column,
                   kRowBase[row][2] + 15 * column);
}

// Writes the character (colours shifted by `shift`) and returns what the composer draws of it.
std::vector<Color> WriteCharacter(const std::string& path, int shift) {
  InitImageModel();
  LayerRecord& layer = g_composer->layers[0];
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      const int entry = 1 + 3 * row + column;
      layer.palette[entry] = FrameColour(column, row) + shift;
      layer.groups[entry] = kGroupFixed;
    }
  layer.palette[13] = MakeColor(5, 5, 5);
  layer.groups[13] = kGroupFixed;
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const int fx = x % kFrameWidth, fy = y % kFrameHeight;
      const bool inside = fx >= 2 && fx < kFrameWidth - 2 && fy >= 2 && fy < kFrameHeight - 2;
      layer.pixels[RowMajorIndex(x, y)] = !inside    ? 0
                                          : fx == fy ? 13
                                                     : 1 + 3 * (y / kFrameHeight) + x / kFrameWidth;
    }
  EXPECT_EQ(WriteCharacterFile(path), 0);
  g_composer->auto_background = true;
  Compose();
  return std::vector<Color>(g_composer->composite, g_composer->composite + kCellPixels);
}

// Pixels of frame (column, row) of the cell that the picture shows wrongly when the frame is
// drawn at (x0, y0) scaled by s: an empty pixel must be transparent, any other opaque and equal.
int FrameMismatches(const Picture& p, int frame, int x0, int y0, int s,
                    const std::vector<Color>& cell, int column, int row) {
  int wrong = 0;
  for (int y = 0; y < kFrameHeight * s; ++y)
    for (int x = 0; x < kFrameWidth * s; ++x) {
      if (x0 + x >= p.width || y0 + y >= p.height) return kFrameWidth * kFrameHeight * s * s;
      const uint8_t* px = p.At(frame, x0 + x, y0 + y);
      const Color c = cell[RowMajorIndex(kFrameWidth * column + x / s, kFrameHeight * row + y / s)];
      if (c == kNoColor)
        wrong += px[3] != 0;
      else
        wrong +=
            px[3] != 255 || px[0] != ColorRed(c) || px[1] != ColorGreen(c) || px[2] != ColorBlue(c);
    }
  return wrong;
}

// Every pixel of the area transparent.
bool AllTransparent(const Picture& p, int x0, int y0, int w, int h) {
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      if (p.At(0, x, y)[3] != 0) return false;
  return true;
}

class CliExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    hero = WriteCharacter(dir.path + "hero.char", 0);
    hero_background = g_composer->background_color;
  }
  int Export(const std::string& args, std::string* out = nullptr, std::string* err = nullptr) {
    return RunVelmor(dir.path, "export " + args, out, err);
  }
  std::string Out(const std::string& name) const { return dir.path + "out/" + name; }

  TempProgramFolder dir;
  std::vector<Color> hero;
  Color hero_background = 0;
};

constexpr int kRpgMakerRows[4] = {2, 3, 1, 0};

}  // namespace

// Beside the files, NAME.credits.txt: the credits of the layers' resources, found in the sets of
// the current folder; a sheet's of all its characters, each character's of its own.
TEST_F(CliExportTest, CreditsTravelBesideTheExportedFiles) {
  dir.MakeFolder("mine/body");
  dir.MakeFolder("mine/suit");
  MakeSampleResource(1, &g_import->buffer);
  const ResourceCredits ada = {"Ada", "CC-BY-4.0", "https://a.org", ""};
  const ResourceCredits bo = {"Bo", "CC0-1.0", "", ""};
  ASSERT_EQ(0, SaveResource(g_import->buffer, "mine\\body\\slim.kfr", &ada));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "mine\\suit\\robe.kfr", &bo));
  InitImageModel();
  g_composer->layers[0].name = "slim.kfr";
  ASSERT_EQ(0, WriteCharacterFile(dir.path + "one.char"));
  g_composer->layers[3].name = "robe.kfr";
  ASSERT_EQ(0, WriteCharacterFile(dir.path + "two.char"));
  std::string out;
  ASSERT_EQ(Export("--engine godot --out out one.char two.char", &out), 0);
  EXPECT_NE(out.find("one.credits.txt\n"), std::string::npos) << out;
  EXPECT_EQ(ReadFileText(Out("one.credits.txt")),
            "Credits of one\n\nAda\n  licence: CC-BY-4.0\n  pieces: body/slim.kfr\n"
            "  source: https://a.org\n");
  EXPECT_EQ(ReadFileText(Out("two.credits.txt")),
            "Credits of two\n\nAda\n  licence: CC-BY-4.0\n  pieces: body/slim.kfr\n"
            "  source: https://a.org\n\nBo\n  licence: CC0-1.0\n  pieces: suit/robe.kfr\n");
  ASSERT_EQ(Export("--engine rpgmaker --name party --out sheet one.char two.char hero.char"), 0);
  EXPECT_EQ(ReadFileText(dir.path + "sheet/party.credits.txt"),
            "Credits of party\n\nAda\n  licence: CC-BY-4.0\n  pieces: body/slim.kfr\n"
            "  source: https://a.org\n\nBo\n  licence: CC0-1.0\n  pieces: suit/robe.kfr\n");
}

// Every PNG velmor writes carries the credits of its pieces in a text chunk that ImageMagick
// reads back as the picture's "Credits" property: the credits text without its title line, UTF-8
// names as they are. Pieces whose licences ask for attribution or share-alike make velmor say so
// on stderr, naming the credits file; pieces that ask nothing leave stderr quiet.
TEST_F(CliExportTest, EveryPngCarriesTheCreditsAndTheLicencesAsksAreSaid) {
  dir.MakeFolder("mine/body");
  dir.MakeFolder("mine/head");
  dir.MakeFolder("mine/suit");
  MakeSampleResource(1, &g_import->buffer);
  const ResourceCredits zoe = {"Zo\xc3\xab Quill", "CC-BY-SA-4.0", "", ""};
  const ResourceCredits bo = {"Bo", "CC0-1.0", "", ""};
  ASSERT_EQ(0, SaveResource(g_import->buffer, "mine\\body\\slim.kfr", &zoe));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "mine\\suit\\robe.kfr", &bo));
  ASSERT_EQ(0, SaveResource(g_import->buffer, "mine\\head\\plain.kfr", &bo));
  InitImageModel();
  g_composer->layers[3].name = "robe.kfr";
  ASSERT_EQ(0, WriteCharacterFile(dir.path + "free.char"));
  g_composer->layers[0].name = "slim.kfr";
  ASSERT_EQ(0, WriteCharacterFile(dir.path + "shared.char"));
  // ImageMagick gives the tEXt chunk's Latin-1 bytes as they are.
  const std::string free_text = "Bo\n  licence: CC0-1.0\n  pieces: suit/robe.kfr\n";
  const std::string shared_text =
      "Zo\xeb Quill\n  licence: CC-BY-SA-4.0\n  pieces: body/slim.kfr\n\nBo\n  licence: "
      "CC0-1.0\n  pieces: suit/robe.kfr\n";
  // A sheet's pieces in the order of its cells.
  const std::string sheet_text =
      "Bo\n  licence: CC0-1.0\n  pieces: suit/robe.kfr\n\nZo\xeb Quill\n  licence: "
      "CC-BY-SA-4.0\n  pieces: body/slim.kfr\n";
  const std::string asks_shared =
      "velmor: The licences of these pieces ask you to name their authors where you ship them: "
      "see %1. Some of these licences also ask that what is made from the pieces is shared "
      "under the same licence.\n";
  const struct {
    const char* name;
    std::string args;
    std::vector<std::string> pngs;
    std::string text;
    std::string notice_file;  // "" when nothing is asked
  } kCases[] = {
      {"render, free pieces", "render free.char r.png", {"r.png"}, free_text, ""},
      {"render, shared pieces",
       "render shared.char s.png",
       {"s.png"},
       shared_text,
       "s.credits.txt"},
      {"an animation's frames",
       "render shared.char walk.png --animation idle",
       {"walk.png"},
       shared_text,
       "walk.credits.txt"},
      {"a CharSet sheet",
       "charset c.png free.char shared.char",
       {"c.png"},
       sheet_text,
       "c.credits.txt"},
      {"an engine's files",
       "export --engine godot --out out shared.char",
       {"out/shared.png"},
       shared_text,
       "shared.credits.txt"},
      {"a CharSet for the engines",
       "export --engine charset --out cs free.char",
       {"cs/free.png"},
       free_text,
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string err;
    ASSERT_EQ(RunVelmor(dir.path, c.args, nullptr, &err), 0) << err;
    std::string expected_err;
    if (!c.notice_file.empty()) {
      expected_err = asks_shared;
      expected_err.replace(expected_err.find("%1"), 2, c.notice_file);
    }
    EXPECT_EQ(err, expected_err);
    // The file the notice names is there, beside the pictures.
    if (!c.notice_file.empty()) {
      const std::string folder = c.pngs[0].find('/') == std::string::npos
                                     ? std::string()
                                     : c.pngs[0].substr(0, c.pngs[0].find('/') + 1);
      EXPECT_TRUE(FileExists(dir.path + folder + c.notice_file)) << c.notice_file;
    }
    for (const std::string& png : c.pngs) {
      std::string property, verbose;
      ASSERT_EQ(Shell("identify -format '%[Credits]' '" + dir.path + png + "'", &property), 0);
      EXPECT_EQ(property, c.text) << png;
      ASSERT_EQ(Shell("identify -verbose '" + dir.path + png + "'", &verbose), 0);
      EXPECT_NE(verbose.find("Credits: "), std::string::npos) << png << ": " << verbose;
    }
  }
}

TEST_F(CliExportTest, RpgMakerCharacterTakesRowsFrontLeftRightBackAtTwiceTheSize) {
  std::string out;
  ASSERT_EQ(Export("--engine rpgmaker --out out hero.char", &out), 0);
  // The walking file first; the animations' sheet and files follow it.
  EXPECT_EQ(out.rfind("$hero.png\nhero_animations.png\n", 0), 0u) << out;
  const Picture p = ReadPicture(Out("$hero.png"));
  ASSERT_EQ(p.width, 144);
  ASSERT_EQ(p.height, 256);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(FrameMismatches(p, 0, 48 * column, 64 * row, 2, hero, column, kRpgMakerRows[row]),
                0)
          << "frame " << column << "," << row;
}

TEST_F(CliExportTest, RpgMakerSheetPlacesCharactersFourARowAndLeavesFreePlacesTransparent) {
  const std::vector<Color> second = WriteCharacter(dir.path + "mage.char", 3);
  ASSERT_EQ(Export("--engine rpgmaker --scale 1 --name party --out out hero.char mage.char"), 0);
  EXPECT_FALSE(FileExists(Out("$party.png")));
  const Picture p = ReadPicture(Out("party.png"));
  ASSERT_EQ(p.width, 288);
  ASSERT_EQ(p.height, 256);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      EXPECT_EQ(FrameMismatches(p, 0, 24 * column, 32 * row, 1, hero, column, kRpgMakerRows[row]),
                0);
      EXPECT_EQ(
          FrameMismatches(p, 0, 72 + 24 * column, 32 * row, 1, second, column, kRpgMakerRows[row]),
          0);
    }
  EXPECT_TRUE(AllTransparent(p, 144, 0, 144, 128));
  EXPECT_TRUE(AllTransparent(p, 0, 128, 288, 128));
}

// The CharSet keeps its characters, each in its cell, as the CharSet generator's sheet does; the
// characters may come from character files or from pictures that carry them.
TEST_F(CliExportTest, CharsetCarriesItsCharactersInTheirCells) {
  WriteCharacter(dir.path + "second.char", 3);
  ASSERT_EQ(RunVelmor(dir.path, "render second.char second.png"), 0);
  ASSERT_EQ(Export("--engine charset --name party --out out hero.char second.png"), 0);
  std::vector<uint8_t> blocks[kSheetChunkCells];
  ASSERT_EQ(ReadSheetCharacters(Out("party.png"), blocks), 0);
  for (const char* file : {"hero.char", "second.char"}) {
    ASSERT_EQ(ReadCharacterFile(dir.path + file), 0);
    std::vector<uint8_t> block(kCharBlockSize);
    EncodeCharacterBlock(g_composer->layers, block.data());
    EXPECT_EQ(blocks[file[0] == 'h' ? 0 : 1], block) << file;
  }
  for (int cell = 2; cell < kSheetChunkCells; ++cell) EXPECT_TRUE(blocks[cell].empty()) << cell;
  // Targets other than the CharSet write no such chunk.
  ASSERT_EQ(Export("--engine rpgmaker --name party --out rm hero.char second.char"), 0);
  EXPECT_EQ(ReadSheetCharacters(dir.path + "rm/party.png", blocks), -1);
}

TEST_F(CliExportTest, CharsetIsTheOlderEnginesEightBitSheetWithTheBackgroundFirst) {
  ASSERT_EQ(Export("--engine charset --out out hero.char"), 0);
  std::string verbose;
  ASSERT_EQ(Shell("identify -verbose '" + Out("hero.png") + "'", &verbose), 0);
  EXPECT_NE(verbose.find("Type: Palette"), std::string::npos) << verbose.substr(0, 600);
  // The colour map's first entry is the background, which the older engines key out.
  int r = -1, g = -1, b = -1;
  const size_t colormap = verbose.find("Colormap:");
  ASSERT_NE(colormap, std::string::npos);
  ASSERT_EQ(
      std::sscanf(verbose.c_str() + verbose.find("0: (", colormap), "0: (%d,%d,%d)", &r, &g, &b),
      3);
  EXPECT_EQ(MakeColor(r, g, b), hero_background);
  const Picture p = ReadPicture(Out("hero.png"));
  ASSERT_EQ(p.width, 288);
  ASSERT_EQ(p.height, 256);
  int wrong = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 288; ++x) {
      Color c = x < 72 && y < 128 ? hero[RowMajorIndex(x, y)] : kNoColor;
      if (c == kNoColor) c = hero_background;
      const uint8_t* px = p.At(0, x, y);
      wrong += MakeColor(px[0], px[1], px[2]) != c || px[3] != 255;
    }
  EXPECT_EQ(wrong, 0);
  // The sheet the CharSet generator saves, pixel for pixel.
  ASSERT_EQ(RunVelmor(dir.path, "charset generator.png hero.char"), 0);
  const Picture saved = ReadPicture(dir.path + "generator.png");
  EXPECT_EQ(saved.rgba, p.rgba);
  EXPECT_EQ(Export("--engine charset --scale 2 --out out hero.char"), 2);
}

// The pair goes into a subfolder of the project, as projects keep their sprites; the folders on
// the way are made by the export.
TEST_F(CliExportTest, GodotResourceParsesWithWalkAnimationsOverRegionsOfTheRightFrames) {
  const std::string project = dir.path + "project/";
  ASSERT_EQ(
      Export("--engine godot --animations walk --scale 3 --out project/characters/hero hero.char"),
      0);
  const Picture p = ReadPicture(project + "characters/hero/hero.png");
  ASSERT_EQ(p.width, 216);
  ASSERT_EQ(p.height, 384);
  const std::string text = ReadFileText(project + "characters/hero/hero.tres");
  std::string picture_path;
  // Text resource format 3: a header section, then sections of "key = value" lines.
  std::vector<std::string> sections;
  std::map<std::string, std::vector<int>> regions;  // atlas id -> x, y, w, h
  std::string current_id, animations;
  bool in_resource = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    int x = 0, y = 0, w = 0, h = 0;
    if (!line.empty() && line[0] == '[' && !in_resource) {
      ASSERT_EQ(line.back(), ']') << line;
      sections.push_back(line.substr(
          1, line.find(' ') == std::string::npos ? line.size() - 2 : line.find(' ') - 1));
      in_resource = line == "[resource]";
      current_id = Between(line, "id=\"", "\"");
      if (sections.size() == 1) {
        EXPECT_NE(line.find("type=\"SpriteFrames\""), std::string::npos);
        EXPECT_NE(line.find("format=3"), std::string::npos);
      }
      if (sections.back() == "ext_resource") {
        picture_path = Between(line, "path=\"", "\"");
      }
    } else if (std::sscanf(line.c_str(), "region = Rect2(%d, %d, %d, %d)", &x, &y, &w, &h) == 4) {
      regions[current_id] = {x, y, w, h};
    } else if (in_resource) {
      animations += line + "\n";
    }
  }
  // Godot finds the picture beside the resource, wherever in the project the pair lies.
  const std::string resolved = GodotResolvedPath("res://characters/hero/hero.tres", picture_path);
  EXPECT_EQ(resolved, "res://characters/hero/hero.png") << picture_path;
  EXPECT_TRUE(FileExists(project + resolved.substr(6))) << resolved;
  ASSERT_GE(sections.size(), 15u);
  EXPECT_EQ(sections[0], "gd_resource");
  EXPECT_EQ(sections[1], "ext_resource");
  EXPECT_EQ(sections.back(), "resource");
  EXPECT_EQ(regions.size(), 12u);
  for (const auto& [id, r] : regions) {
    EXPECT_TRUE(r[0] >= 0 && r[1] >= 0 && r[0] + r[2] <= p.width && r[1] + r[3] <= p.height) << id;
    EXPECT_EQ(r[2], 72);
    EXPECT_EQ(r[3], 96);
  }
  // Each animation: its name, loop, speed and the frames' atlas regions in order.
  const char* const kDirections[4] = {"up", "right", "down", "left"};
  // Each animation: its frames' atlas regions in order, then loop, name and speed.
  std::map<std::string, std::vector<std::string>> frames_of;
  size_t at = 0;
  for (;;) {
    size_t end = 0;
    const std::string frames = Between(animations, "\"frames\": [", "],\n", at, &end);
    if (frames.empty()) break;
    const std::string rest = animations.substr(end, animations.find('}', end) - end);
    EXPECT_NE(rest.find("\"loop\": true"), std::string::npos) << rest;
    EXPECT_NE(rest.find("\"speed\": 3.333"), std::string::npos) << rest;
    std::vector<std::string> ids;
    for (size_t f = 0;;) {
      const std::string id = Between(frames, "SubResource(\"", "\")", f, &f);
      if (id.empty()) break;
      ids.push_back(id);
    }
    frames_of[Between(rest, "\"name\": &\"", "\"")] = ids;
    at = end;
  }
  EXPECT_EQ(frames_of.size(), 8u);
  for (int row = 0; row < 4; ++row) {
    const std::vector<std::string>& walk = frames_of[std::string("walk_") + kDirections[row]];
    ASSERT_EQ(walk.size(), 4u) << kDirections[row];
    for (int step = 0; step < 4; ++step) {
      const std::vector<int>& r = regions[walk[step]];
      ASSERT_EQ(r.size(), 4u);
      EXPECT_EQ(FrameMismatches(p, 0, r[0], r[1], 3, hero, kWalkCycle[step], row), 0)
          << kDirections[row] << " step " << step;
    }
    const std::vector<std::string>& idle = frames_of[std::string("idle_") + kDirections[row]];
    ASSERT_EQ(idle.size(), 1u);
    EXPECT_EQ(FrameMismatches(p, 0, regions[idle[0]][0], regions[idle[0]][1], 3, hero, 1, row), 0);
  }
}

TEST_F(CliExportTest, AsepriteAtlasFramesLandOnTheirFramesAndTagsWalkEachRow) {
  ASSERT_EQ(Export("--engine aseprite --animations walk --scale 2 --out out hero.char"), 0);
  const Picture p = ReadPicture(Out("hero.png"));
  const nlohmann::json atlas = nlohmann::json::parse(ReadFileText(Out("hero.json")));
  ASSERT_TRUE(atlas["frames"].is_array());
  ASSERT_EQ(atlas["frames"].size(), 12u);
  for (int i = 0; i < 12; ++i) {
    const nlohmann::json& f = atlas["frames"][i];
    EXPECT_EQ(f["duration"], 300);
    EXPECT_EQ(f["sourceSize"]["w"], 48);
    EXPECT_EQ(f["sourceSize"]["h"], 64);
    EXPECT_EQ(FrameMismatches(p, 0, f["frame"]["x"], f["frame"]["y"], 2, hero, i % 3, i / 3), 0)
        << "frame " << i;
  }
  const nlohmann::json& meta = atlas["meta"];
  EXPECT_EQ(meta["size"]["w"], p.width);
  EXPECT_EQ(meta["size"]["h"], p.height);
  // pixi.js takes the scale for the picture's resolution: "1" keeps its pixels at their size.
  EXPECT_EQ(meta["scale"], "1");
  EXPECT_EQ(meta["image"], "hero.png");
  EXPECT_TRUE(meta["app"].is_string());
  const char* const kTags[4] = {"walk_up", "walk_right", "walk_down", "walk_left"};
  ASSERT_EQ(meta["frameTags"].size(), 4u);
  for (int row = 0; row < 4; ++row) {
    const nlohmann::json& tag = meta["frameTags"][row];
    EXPECT_EQ(tag["name"], kTags[row]);
    EXPECT_EQ(tag["from"], 3 * row);
    EXPECT_EQ(tag["to"], 3 * row + 2);
    EXPECT_EQ(tag["direction"], "pingpong");
  }
}

TEST_F(CliExportTest, TiledRendersAMapThroughTheTilesetAndItsWalkingTiles) {
  ASSERT_EQ(Export("--engine tiled --animations walk --scale 2 --out out hero.char"), 0);
  // A map of the twelve tiles in the cell's places.
  const std::string map =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"3\" "
      "height=\"4\" tilewidth=\"48\" tileheight=\"64\" infinite=\"0\" nextlayerid=\"2\" "
      "nextobjectid=\"1\">\n <tileset firstgid=\"1\" source=\"hero.tsx\"/>\n"
      " <layer id=\"1\" name=\"cell\" width=\"3\" height=\"4\">\n  <data encoding=\"csv\">\n"
      "1,2,3,\n4,5,6,\n7,8,9,\n10,11,12\n</data>\n </layer>\n</map>\n";
  ASSERT_EQ(WriteFileAtomic(Out("map.tmx"), map.data(), map.size()), 0);
  // Unadvanced, an animated tile shows its first frame; advanced into the middle of step k, the
  // standing tile shows step k of 0, 1, 2, 1 (300 ms each) and the others stay.
  for (int step = 0; step < 4; ++step) {
    const std::string png = Out("map" + std::to_string(step) + ".png");
    const std::string advance =
        step ? " --advance-animations " + std::to_string(300 * step + 150) : "";
    ASSERT_EQ(Shell("cd '" + dir.path + "out' && QT_QPA_PLATFORM=offscreen tmxrasterizer " +
                    "--no-smoothing" + advance + " map.tmx '" + png + "' >/dev/null 2>&1"),
              0);
    const Picture p = ReadPicture(png);
    ASSERT_EQ(p.width, 144);
    ASSERT_EQ(p.height, 256);
    for (int row = 0; row < 4; ++row)
      for (int column = 0; column < 3; ++column) {
        const int shown = column == 1 ? kWalkCycle[step] : column;
        EXPECT_EQ(FrameMismatches(p, 0, 48 * column, 64 * row, 2, hero, shown, row), 0)
            << "step " << step << " tile " << column << "," << row;
      }
  }
  // Tiled reads the tileset and writes it again as JSON: exactly the walking tiles carry a
  // property that names their walk.
  ASSERT_EQ(Shell("cd '" + dir.path + "out' && QT_QPA_PLATFORM=offscreen tiled --export-tileset " +
                  "json hero.tsx read.json >/dev/null 2>&1"),
            0);
  const nlohmann::json read = nlohmann::json::parse(ReadFileText(Out("read.json")));
  const char* const kWalks[4] = {"walk_up", "walk_right", "walk_down", "walk_left"};
  std::map<int, std::string> walk_of;  // tile id -> its property "animation"
  for (const nlohmann::json& tile : read["tiles"]) {
    ASSERT_TRUE(tile["properties"].is_array()) << tile.dump();
    ASSERT_EQ(tile["properties"].size(), 1u) << tile.dump();
    EXPECT_EQ(tile["properties"][0]["name"], "animation");
    EXPECT_EQ(tile["properties"][0]["type"], "string");
    EXPECT_EQ(tile["animation"].size(), 4u);
    walk_of[tile["id"]] = tile["properties"][0]["value"];
  }
  EXPECT_EQ(walk_of.size(), 4u);
  for (int row = 0; row < 4; ++row) EXPECT_EQ(walk_of[3 * row + 1], kWalks[row]) << row;
}

// protoc parses the tile source strictly by Defold's TileSet message (no unknown field, no
// missing required one) and prints it back; its tiles, counted from 1 along the rows of the
// picture Defold names from the project's top folder, are the row's frames.
TEST_F(CliExportTest, DefoldTileSourceReadsAsDefoldsMessageAndEachWalkPingPongsOverItsRow) {
  ASSERT_EQ(Export("--engine defold --scale 2 --out out hero.char"), 0);
  const std::string proto = VELMOR_SOURCE_DIR "/tests/support";
  std::string said, text;
  ASSERT_EQ(Shell("cd '" + dir.path + "out' && protoc --proto_path='" + proto +
                      "' --encode=dmGameSystemDDF.TileSet defold_tile.proto < hero.tilesource " +
                      "2>&1 > hero.bin",
                  &said),
            0);
  EXPECT_EQ(said, "") << "protoc's warnings";
  ASSERT_EQ(Shell("cd '" + dir.path + "out' && protoc --proto_path='" + proto +
                      "' --decode=dmGameSystemDDF.TileSet defold_tile.proto < hero.bin",
                  &text),
            0);
  const std::string image = Between(text, "image: \"", "\"");
  ASSERT_EQ(image, "/hero.png") << text;
  const Picture p = ReadPicture(Out(image.substr(1)));
  int tile_width = 0, tile_height = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + text.find("tile_width:"), "tile_width: %d", &tile_width), 1);
  ASSERT_EQ(std::sscanf(text.c_str() + text.find("tile_height:"), "tile_height: %d", &tile_height),
            1);
  ASSERT_EQ(tile_width, 48);
  ASSERT_EQ(tile_height, 64);
  const int columns = p.width / tile_width;
  const char* const kWalks[4] = {"walk_up", "walk_right", "walk_down", "walk_left"};
  std::map<std::string, std::string> animation_of;
  for (size_t at = 0;;) {
    const std::string body = Between(text, "animations {", "}", at, &at);
    if (body.empty()) break;
    animation_of[Between(body, "id: \"", "\"")] = body;
  }
  ASSERT_EQ(animation_of.size(), 4u) << text;
  for (int row = 0; row < 4; ++row) {
    const std::string& body = animation_of[kWalks[row]];
    int start = 0, end = 0, fps = 0;
    ASSERT_EQ(std::sscanf(body.c_str() + body.find("start_tile:"), "start_tile: %d", &start), 1);
    ASSERT_EQ(std::sscanf(body.c_str() + body.find("end_tile:"), "end_tile: %d", &end), 1);
    ASSERT_EQ(std::sscanf(body.c_str() + body.find("fps:"), "fps: %d", &fps), 1);
    EXPECT_NE(body.find("playback: PLAYBACK_LOOP_PINGPONG"), std::string::npos) << body;
    EXPECT_EQ(fps, 3);  // a whole number, near one frame every 300 ms
    ASSERT_EQ(end - start, 2) << kWalks[row];
    for (int tile = start; tile <= end; ++tile)
      EXPECT_EQ(FrameMismatches(p, 0, (tile - 1) % columns * tile_width,
                                (tile - 1) / columns * tile_height, 2, hero, tile - start, row),
                0)
          << kWalks[row] << " tile " << tile;
  }
}

TEST_F(CliExportTest, GameMakerStripsWalkEachDirection) {
  std::string out;
  ASSERT_EQ(Export("--engine gamemaker --scale 2 --out out hero.char", &out), 0);
  const char* const kDirections[4] = {"up", "right", "down", "left"};
  for (int row = 0; row < 4; ++row) {
    const Picture p =
        ReadPicture(Out(std::string("hero_walk_") + kDirections[row] + "_strip4.png"));
    ASSERT_EQ(p.width, 192);
    ASSERT_EQ(p.height, 64);
    for (int step = 0; step < 4; ++step)
      EXPECT_EQ(FrameMismatches(p, 0, 48 * step, 0, 2, hero, kWalkCycle[step], row), 0)
          << kDirections[row] << " step " << step;
  }
  EXPECT_EQ(Export("--engine gamemaker --name 2hero --out out hero.char"), 2);
  EXPECT_EQ(Export("--engine gamemaker --name my-hero --out out hero.char"), 2);
}

TEST_F(CliExportTest, GifWalksTheFourDirectionsLoopingForEverOnATransparentBackground) {
  ASSERT_EQ(Export("--engine gif --out out hero.char"), 0);
  std::string verbose;
  ASSERT_EQ(Shell("identify -verbose '" + Out("hero.gif") + "'", &verbose), 0);
  auto count = [&](const std::string& line) {
    int n = 0;
    for (size_t at = verbose.find(line); at != std::string::npos; at = verbose.find(line, at + 1))
      ++n;
    return n;
  };
  // Every one of the four frames: 30 hundredths, drawn over a cleared area, looping for ever.
  EXPECT_EQ(count("Delay: 30x100"), 4);
  EXPECT_EQ(count("Dispose: Background"), 4);
  EXPECT_EQ(count("Iterations: 0"), 4);
  const Picture p = ReadPicture(Out("hero.gif"));
  ASSERT_EQ(p.frames, 4);
  ASSERT_EQ(p.width, 4 * 72);  // four directions of 24 x 3
  ASSERT_EQ(p.height, 96);
  for (int step = 0; step < 4; ++step)
    for (int row = 0; row < 4; ++row)
      EXPECT_EQ(FrameMismatches(p, step, 72 * row, 0, 3, hero, kWalkCycle[step], row), 0)
          << "step " << step << " direction " << row;
}

TEST_F(CliExportTest, RefusedNamesAndWrongUsageWriteNothing) {
  struct Case {
    const char* rule;
    const char* args;
    int code;
  };
  const Case kCases[] = {
      {"an engine is needed", "--out out hero.char", 2},
      {"an unknown engine", "--engine unity --out out hero.char", 2},
      {"a folder is needed", "--engine godot hero.char", 2},
      {"scale 1 to 8", "--engine godot --scale 9 --out out hero.char", 2},
      {"scale is a number", "--engine godot --scale x --out out hero.char", 2},
      {"no path in a name", "--engine godot --name a/b --out out hero.char", 2},
      {"no name outside the portable set",
       "--engine godot --name 'h\xc3\xa9ros' --out out hero.char", 2},
      {"no hidden name", "--engine godot --name .hero --out out hero.char", 2},
      {"a file that is no character", "--engine godot --out out missing.char", 1},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(Export(c.args), c.code) << c.rule;
    EXPECT_FALSE(FolderExists(Out(""))) << c.rule;
  }
  std::string many = "--engine rpgmaker --out out";
  for (int i = 0; i < 9; ++i) many += " hero.char";
  EXPECT_EQ(Export(many), 2) << "a sheet takes eight characters";
  // A file's own name that a target cannot take is refused, not rewritten.
  ASSERT_EQ(RenameFile(dir.path + "hero.char", dir.path + "my hero.char"), 0);
  std::string err;
  EXPECT_EQ(Export("--engine godot --out out 'my hero.char'", nullptr, &err), 1);
  EXPECT_NE(err.find("my hero"), std::string::npos) << err;
  EXPECT_FALSE(FolderExists(Out("")));
}

// Only the CharSet keys its background colour out, so only there does a character pixel of that
// colour lose itself, and velmor says so as the editor does; the export is written all the same.
TEST_F(CliExportTest, ACharsetWhoseBackgroundACharacterUsesIsWrittenWithTheEditorsWarning) {
  WriteCharacter(dir.path + "second.char", 3);
  auto hex = [](Color c) {
    char text[8];
    std::snprintf(text, sizeof text, "%02X%02X%02X", ColorRed(c), ColorGreen(c), ColorBlue(c));
    return std::string(text);
  };
  const std::string used = hex(FrameColour(1, 2)), used_by_second = hex(FrameColour(1, 2) + 3);
  std::string warning = UiTextAt(kTextBackgroundUsedWarning);
  std::replace(warning.begin(), warning.end(), '\r', ' ');
  const struct {
    const char* rule;
    std::string args;
    bool warns;
  } kCases[] = {
      {"a colour of the character", "--engine charset --background " + used + " hero.char", true},
      {"a colour of the sheet's second character",
       "--engine charset --name party --background " + used_by_second + " hero.char second.char",
       true},
      {"a colour no character has", "--engine charset --background 010203 hero.char", false},
      {"the automatic background", "--engine charset --background auto hero.char", false},
      {"a target whose background is transparent",
       "--engine rpgmaker --background " + used + " hero.char", false},
  };
  for (const auto& c : kCases) {
    std::string out, err;
    EXPECT_EQ(Export("--out out " + c.args, &out, &err), 0) << c.rule << "\n" << err;
    EXPECT_FALSE(out.empty()) << c.rule;
    EXPECT_EQ(err, c.warns ? "velmor: " + warning + "\n" : "") << c.rule;
  }
}

TEST_F(CliExportTest, AFileThatCannotBeWrittenLeavesNoneOfTheExportBehind) {
  ASSERT_EQ(CreateFolder(dir.path + "out"), 0);
  // The resource's place is taken by a folder: the picture is complete by then and must go again.
  ASSERT_EQ(CreateFolder(Out("hero.tres")), 0);
  std::string err;
  EXPECT_EQ(Export("--engine godot --out out hero.char", nullptr, &err), 1);
  EXPECT_NE(err.find("hero.tres"), std::string::npos) << err;
  EXPECT_FALSE(FileExists(Out("hero.png")));
  std::vector<FolderEntry> entries;
  ASSERT_EQ(ListFolder(Out(""), "*", &entries), 0);
  ASSERT_EQ(entries.size(), 1u);  // the folder alone, no temporary file
  // A file that was there before is replaced only with the whole export.
  ASSERT_EQ(WriteFileAtomic(Out("hero.png"), "old", 3), 0);
  EXPECT_EQ(Export("--engine godot --out out hero.char"), 1);
  EXPECT_EQ(ReadFileText(Out("hero.png")), "old");
  // A file where a folder of the way should be.
  EXPECT_EQ(Export("--engine godot --out out/hero.png/more hero.char", nullptr, &err), 1);
  EXPECT_NE(err.find("out/hero.png/more"), std::string::npos) << err;
  EXPECT_EQ(ReadFileText(Out("hero.png")), "old");
}

// Paths from the command line are the system's own: letters are not matched ignoring case and
// "\" is part of a name. Export names are compared with each other ignoring case, so two
// characters whose names differ in case only are refused rather than one replacing the other.
TEST_F(CliExportTest, CommandLinePathsAreTheSystemsOwnAndExportNamesDifferInMoreThanCase) {
  struct Case {
    const char* rule;
    const char* old_file;  // written "old" before the run, and still so after it
    const char* args;
    int code;
    const char* made;  // a file the run makes, or ""
  };
  const Case kCases[] = {
      {"names differing in case only are refused", "out/HERO.png",
       "export --engine godot --out out Hero.char d2/hero.char", 1, ""},
      {"an output differing in case is another file", "Other.png", "render hero.char other.png", 0,
       "other.png"},
      {"a backslash is part of the folder's name", "",
       "export --engine gif --out '..\\..\\x' hero.char", 0, "..\\..\\x/hero.gif"},
  };
  const std::string character = ReadFileText(dir.path + "hero.char");
  for (const Case& c : kCases) {
    TempProgramFolder run;
    run.Write("hero.char", character);
    run.Write("Hero.char", character);
    run.Write("d2/hero.char", character);
    if (*c.old_file) run.Write(c.old_file, "old");
    std::string err;
    EXPECT_EQ(RunVelmor(run.path, c.args, nullptr, &err), c.code) << c.rule << ": " << err;
    if (*c.old_file) {
      EXPECT_EQ(ReadFileText(run.path + c.old_file), "old") << c.rule;
    }
    if (*c.made) {
      EXPECT_TRUE(FileExists(run.path + c.made)) << c.rule;
    }
    EXPECT_FALSE(FolderExists(run.path + "../../x")) << c.rule;
    if (c.code != 0 && *c.old_file) {
      std::vector<FolderEntry> entries;
      ASSERT_EQ(ListFolder(run.path + "out", "*", &entries), 0);
      EXPECT_EQ(entries.size(), 1u) << c.rule;
    }
  }
}
