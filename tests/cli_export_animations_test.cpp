// velmor export of every animation, read back by each target's own reader where there is one:
// Tiled's tmxrasterizer plays the animated tiles, ImageMagick reads the pictures and GIFs, the
// Godot resource is read section by section. The character has seven layers of a colour each and
// a mark that moves with every frame and direction, so a wrong row, frame or order shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "editor/export/engine_export.h"
#include "editor/image/animations.h"
#include "editor/image/compose.h"
#include "editor/image/composer_state.h"
#include "common/files.h"
#include "editor/resources/character_file.h"
#include "tests/support/test_support.h"
#include "tests/support/x11_harness.h"

namespace {

constexpr const char* kDirections[4] = {"up", "right", "down", "left"};

struct Picture {
  int width = 0, height = 0, frames = 0;
  std::vector<uint8_t> rgba;  // every frame, one after the other, disposal applied
  const uint8_t* At(int frame, int x, int y) const {
    return &rgba[((static_cast<size_t>(frame) * height + y) * width + x) * 4];
  }
};

Picture ReadPicture(const std::string& path) {
  Picture p;
  std::string size, pixels;
  EXPECT_EQ(RunCommand("identify -format '%w %h\\n' '" + path + "[0]' 2>/dev/null", &size), 0)
      << path;
  if (std::sscanf(size.c_str(), "%d %d", &p.width, &p.height) != 2) return p;
  EXPECT_EQ(RunCommand("convert '" + path + "' -coalesce -depth 8 rgba:- 2>/dev/null", &pixels), 0);
  p.rgba.assign(pixels.begin(), pixels.end());
  p.frames = static_cast<int>(p.rgba.size() / (static_cast<size_t>(p.width) * p.height * 4));
  return p;
}

// Pixels of the picture's area at (x0, y0), `width` x 32 scaled by s, that do not show the
// frame: an empty pixel transparent, any other opaque and equal.
int PoseMismatches(const Picture& p, int frame, int x0, int y0, int s, const Color* pose,
                   int width) {
  if (x0 + width * s > p.width || y0 + kFrameHeight * s > p.height || frame >= p.frames)
    return width * kFrameHeight * s * s;
  int wrong = 0;
  for (int y = 0; y < kFrameHeight * s; ++y)
    for (int x = 0; x < width * s; ++x) {
      const uint8_t* px = p.At(frame, x0 + x, y0 + y);
      const Color c = pose[(y / s) * width + x / s];
      wrong += c == kNoColor ? px[3] != 0
                             : px[3] != 255 || px[0] != ColorRed(c) || px[1] != ColorGreen(c) ||
                                   px[2] != ColorBlue(c);
    }
  return wrong;
}

// Seven layers, one colour each, in bands from the hair down to the feet; the third item is a
// mark whose place names the frame (column and row).
constexpr int kBandTop[6] = {2, 6, 10, 16, 20, 26};  // layers 2, 1, 3, 4, 5, 0
constexpr int kBandLayer[6] = {2, 1, 3, 4, 5, 0};
std::vector<Color> WriteSevenLayers(const std::string& path) {
  InitImageModel();
  for (int l = 0; l < kLayerCount; ++l) {
    LayerRecord& layer = g_composer->layers[l];
    layer.palette[1] = MakeColor(20 + 33 * l, 220 - 29 * l, 60 + 21 * l);
    layer.groups[1] = kGroupFixed;
  }
  for (int y = 0; y < kCellHeight; ++y)
    for (int x = 0; x < kCellWidth; ++x) {
      const int fx = x % kFrameWidth, fy = y % kFrameHeight;
      const int column = x / kFrameWidth, row = y / kFrameHeight;
      for (int b = 0; b < 6; ++b) {
        const int bottom = b < 5 ? kBandTop[b + 1] : kFrameHeight;
        if (fx >= 6 && fx <= 17 && fy >= kBandTop[b] && fy < bottom)
          g_composer->layers[kBandLayer[b]].pixels[RowMajorIndex(x, y)] = 1;
      }
      if (fx == 1 + column + 3 * row && fy >= 12 && fy < 30)
        g_composer->layers[6].pixels[RowMajorIndex(x, y)] = 1;
    }
  g_composer->current_layer = 0;
  LoadWorkingCopy();
  EXPECT_EQ(WriteCharacterFile(path), 0);
  g_composer->auto_background = true;
  Compose();
  return std::vector<Color>(g_composer->composite, g_composer->composite + kCellPixels);
}

class CliExportAnimationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordHooks();
    cell = WriteSevenLayers(dir.path + "seven.char");
  }
  int Export(const std::string& args) { return RunVelmor(dir.path, "export " + args); }
  std::string Out(const std::string& name) const { return dir.path + "out/" + name; }
  // The pose as DeriveAnimationFrame makes it.
  std::vector<Color> Pose(int animation, int row, int frame) const {
    std::vector<Color> pose(kAnimationMaxFrameWidth * kFrameHeight);
    EXPECT_EQ(DeriveAnimationFrame(cell.data(), animation, row, frame, pose.data()), 0);
    return pose;
  }

  TempProgramFolder dir;
  std::vector<Color> cell;
};

}  // namespace

// Every layer that shows in the walk frame a pose is made from shows in the pose: the seven
// colours (the flash frames: the flash colour alone), so that the exports below carry them all.
TEST_F(CliExportAnimationsTest, EveryLayerShowsInEveryPose) {
  for (int a = 0; a < kAnimationCount; ++a)
    for (int row = 0; row < 4; ++row)
      for (int f = 0; f < kAnimations[a].frame_count; ++f) {
        const std::vector<Color> pose = Pose(a, row, f);
        for (int l = 0; l < kLayerCount; ++l) {
          const Color want = kAnimations[a].poses[f].flash ? kAnimationFlashColor
                                                           : g_composer->layers[l].palette[1];
          EXPECT_NE(std::find(pose.begin(), pose.end(), want), pose.end())
              << kAnimations[a].name << " " << row << " " << f << " layer " << l;
        }
      }
}

// A strip per animation and direction, named as GameMaker cuts it: NAME_ANIMATION_DIR_stripN.
TEST_F(CliExportAnimationsTest, GameMakerHasAStripPerAnimationAndDirection) {
  ASSERT_EQ(Export("--engine gamemaker --scale 2 --out out seven.char"), 0);
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a)
    for (int row = 0; row < 4; ++row) {
      const AnimationInfo& info = kAnimations[a];
      const std::string file = std::string("seven_") + info.name + "_" + kDirections[row] +
                               "_strip" + std::to_string(info.frame_count) + ".png";
      const Picture p = ReadPicture(Out(file));
      ASSERT_EQ(p.width, info.frame_count * info.frame_width * 2) << file;
      for (int f = 0; f < info.frame_count; ++f)
        EXPECT_EQ(PoseMismatches(p, 0, f * info.frame_width * 2, 0, 2, Pose(a, row, f).data(),
                                 info.frame_width),
                  0)
            << file << " frame " << f;
    }
  // The walk's strips are as they were; only the walk chosen, nothing else is written.
  EXPECT_TRUE(FileExists(Out("seven_walk_up_strip4.png")));
  ASSERT_EQ(Export("--engine gamemaker --animations walk --out only seven.char"), 0);
  EXPECT_FALSE(FileExists(dir.path + "only/seven_idle_up_strip2.png"));
}

// One GIF per animation: the four directions side by side, frame by frame with the frames'
// delays; the looping ones loop for ever, the others stop on their last frame.
TEST_F(CliExportAnimationsTest, GifPerAnimationPlaysItsFramesWithTheirDelays) {
  ASSERT_EQ(Export("--engine gif --scale 1 --out out seven.char"), 0);
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a) {
    const AnimationInfo& info = kAnimations[a];
    const std::string file = Out(std::string("seven_") + info.name + ".gif");
    const Picture p = ReadPicture(file);
    ASSERT_EQ(p.frames, info.frame_count) << file;
    ASSERT_EQ(p.width, 4 * info.frame_width) << file;
    std::string delays;
    ASSERT_EQ(RunCommand("identify -format '%T ' '" + file + "'", &delays), 0);
    std::string want;
    for (int f = 0; f < info.frame_count; ++f)
      want += std::to_string(info.poses[f].duration_ms / 10) + " ";
    EXPECT_EQ(delays, want) << file;
    EXPECT_EQ(ReadFileText(file).find("NETSCAPE2.0") != std::string::npos, info.loop) << file;
    for (int f = 0; f < info.frame_count; ++f)
      for (int row = 0; row < 4; ++row)
        EXPECT_EQ(PoseMismatches(p, f, row * info.frame_width, 0, 1, Pose(a, row, f).data(),
                                 info.frame_width),
                  0)
            << file << " frame " << f << " row " << row;
  }
}

// Godot's SpriteFrames: an animation per animation and direction, its frames' regions showing the
// poses, durations in tenths of a second at 10 frames a second, looping or not.
TEST_F(CliExportAnimationsTest, GodotAnimationsShowTheirPosesWithDurationsAndLoops) {
  ASSERT_EQ(Export("--engine godot --scale 2 --out out seven.char"), 0);
  const Picture p = ReadPicture(Out("seven.png"));
  const std::string text = ReadFileText(Out("seven.tres"));
  std::map<std::string, std::vector<int>> regions;
  size_t at = 0;
  while ((at = text.find("[sub_resource type=\"AtlasTexture\" id=\"", at)) != std::string::npos) {
    at += 38;
    const std::string id = text.substr(at, text.find('"', at) - at);
    int x = 0, y = 0, w = 0, h = 0;
    const size_t region = text.find("region = Rect2(", at);
    ASSERT_EQ(std::sscanf(text.c_str() + region, "region = Rect2(%d, %d, %d, %d)", &x, &y, &w, &h),
              4);
    regions[id] = {x, y, w, h};
  }
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a)
    for (int row = 0; row < 4; ++row) {
      const AnimationInfo& info = kAnimations[a];
      const std::string key = std::string(info.name) + "_" + kDirections[row];
      const size_t name = text.find("\"name\": &\"" + key + "\"");
      ASSERT_NE(name, std::string::npos) << key;
      const size_t start = text.rfind("\"frames\": [", name);
      EXPECT_EQ(text.compare(text.rfind("\"loop\": ", name) + 8, 4, info.loop ? "true" : "fals"), 0)
          << key;
      EXPECT_EQ(text.compare(text.find("\"speed\": ", name) + 9, 4, "10.0"), 0) << key;
      size_t pos = start;
      for (int f = 0; f < info.frame_count; ++f) {
        pos = text.find("\"duration\": ", pos) + 12;
        ASSERT_LT(pos, name) << key << " has too few frames";
        EXPECT_DOUBLE_EQ(std::stod(text.substr(pos)), info.poses[f].duration_ms / 100.0) << key;
        pos = text.find("SubResource(\"", pos) + 13;
        const std::vector<int>& r = regions[text.substr(pos, text.find('"', pos) - pos)];
        ASSERT_EQ(r.size(), 4u) << key;
        EXPECT_EQ(r[2], info.frame_width * 2) << key;
        EXPECT_EQ(PoseMismatches(p, 0, r[0], r[1], 2, Pose(a, row, f).data(), info.frame_width), 0)
            << key << " frame " << f;
      }
      EXPECT_EQ(text.find("\"duration\": ", pos), text.find("\"duration\": ", name)) << key;
    }
}

// Tiled plays each animated tile: a map of one tile per animation (rows) and direction
// (columns), advanced to moments inside different frames, shows each tile's frame at that moment
// (Tiled loops every animation).
TEST_F(CliExportAnimationsTest, TiledPlaysAnAnimatedTilePerAnimationAndDirection) {
  ASSERT_EQ(Export("--engine tiled --scale 2 --out out seven.char"), 0);
  const std::string tsx = ReadFileText(Out("seven.tsx"));
  std::map<std::string, int> tile_of;  // animation_direction -> tile id
  size_t at = 0;
  while ((at = tsx.find("<tile id=\"", at)) != std::string::npos) {
    const int id = std::atoi(tsx.c_str() + at + 10);
    const size_t value = tsx.find("name=\"animation\" value=\"", at) + 24;
    tile_of[tsx.substr(value, tsx.find('"', value) - value)] = id;
    at = value;
  }
  const int place = kAnimationMaxFrameWidth * 2, h = kFrameHeight * 2;
  std::string csv;
  for (int a = 0; a < kAnimationCount; ++a)
    for (int row = 0; row < 4; ++row) {
      const std::string key = std::string(kAnimations[a].name) + "_" + kDirections[row];
      ASSERT_EQ(tile_of.count(key), 1u) << key;
      csv += std::to_string(tile_of[key] + 1) + (a + 1 < kAnimationCount || row < 3 ? "," : "");
      if (row == 3) csv += "\n";
    }
  const std::string map =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"4\" "
      "height=\"7\" tilewidth=\"64\" tileheight=\"64\" infinite=\"0\" nextlayerid=\"2\" "
      "nextobjectid=\"1\">\n <tileset firstgid=\"1\" source=\"seven.tsx\"/>\n"
      " <layer id=\"1\" name=\"all\" width=\"4\" height=\"7\">\n  <data encoding=\"csv\">\n" +
      csv + "</data>\n </layer>\n</map>\n";
  ASSERT_EQ(WriteFileAtomic(Out("map.tmx"), map.data(), map.size()), 0);
  for (int moment : {0, 130, 370, 1010}) {
    const std::string png = Out("map" + std::to_string(moment) + ".png");
    const std::string advance = moment ? " --advance-animations " + std::to_string(moment) : "";
    ASSERT_EQ(RunCommand("cd '" + dir.path + "out' && QT_QPA_PLATFORM=offscreen tmxrasterizer " +
                         "--no-smoothing" + advance + " map.tmx '" + png + "' >/dev/null 2>&1"),
              0);
    const Picture p = ReadPicture(png);
    ASSERT_EQ(p.width, 4 * place);
    for (int a = 0; a < kAnimationCount; ++a) {
      const AnimationInfo& info = kAnimations[a];
      int total = 0;
      for (int f = 0; f < info.frame_count; ++f) total += info.poses[f].duration_ms;
      int t = moment % total, f = 0;
      while (t >= info.poses[f].duration_ms) t -= info.poses[f].duration_ms, ++f;
      for (int row = 0; row < 4; ++row) {
        const std::vector<Color> pose = Pose(a, row, f);
        const int x0 = row * place + (place - info.frame_width * 2) / 2;
        EXPECT_EQ(PoseMismatches(p, 0, x0, a * h, 2, pose.data(), info.frame_width), 0)
            << info.name << "_" << kDirections[row] << " at " << moment << " ms (frame " << f
            << ")";
      }
    }
  }
}

// RPG Maker's rows are front, left, right, back: the cell's rows 2, 3, 1, 0. Each animation's
// frames on the three columns, as the manual gives them; -1 is the standing pose (the walk's
// column 1 in all three).
constexpr int kRpgMakerRows[4] = {2, 3, 1, 0};
constexpr int kSlotAnimation[8] = {
    kAnimationIdle, kAnimationWalk,     kAnimationRun,  kAnimationJump,
    kAnimationHurt, kAnimationCollapse, kAnimationSpin, -1};
constexpr int kColumnFrame[kAnimationCount][3] = {{0, 1, 2}, {0, 1, 0}, {0, 1, 2}, {0, 1, 2},
                                                  {0, 1, 4}, {0, 1, 2}, {1, 2, 3}};

// The pose of a column of an RPG Maker character, centred in a place `place` wide.
std::vector<Color> PlacedPose(const std::vector<Color>& cell, int animation, int row, int column,
                              int place) {
  const int a = animation < 0 ? kAnimationWalk : animation;
  const int frame = animation < 0 ? 1 : kColumnFrame[a][column];
  const int width = kAnimations[a].frame_width;
  std::vector<Color> pose(kAnimationMaxFrameWidth * kFrameHeight);
  EXPECT_EQ(DeriveAnimationFrame(cell.data(), a, kRpgMakerRows[row], frame, pose.data()), 0);
  std::vector<Color> placed(static_cast<size_t>(place) * kFrameHeight, kNoColor);
  for (int y = 0; y < kFrameHeight; ++y)
    for (int x = 0; x < width; ++x)
      placed[y * place + (place - width) / 2 + x] = pose[y * width + x];
  return placed;
}

// The character at (x0, y0) of the picture, three columns by four rows of places `place` wide:
// the screen pixels that do not show its poses, the space beside a narrower frame transparent.
int CharacterMismatches(const Picture& p, const std::vector<Color>& cell, int animation, int place,
                        int x0, int y0, int s) {
  int wrong = 0;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      wrong += PoseMismatches(p, 0, x0 + column * place * s, y0 + row * kFrameHeight * s, s,
                              PlacedPose(cell, animation, row, column, place).data(), place);
  return wrong;
}

// Besides the walking file, the eight-character sheet in the plugins' slots (idle, walk, run,
// jump; hurt, collapse, spin, standing), its frames 32 x 32 so that the lying pose fits, and a
// "$" file per animation in frames of the animation's own width.
TEST_F(CliExportAnimationsTest, RpgMakerSheetHoldsEachAnimationInItsSlotAndOneFileEach) {
  std::string listed;
  ASSERT_EQ(RunVelmor(dir.path, "export --engine rpgmaker --scale 2 --out out seven.char", &listed),
            0);
  std::string expected = "$seven.png\nseven_animations.png\n";
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a)
    expected += std::string("$seven_") + kAnimations[a].name + ".png\n";
  EXPECT_EQ(listed, expected);
  const Picture walk = ReadPicture(Out("$seven.png"));
  ASSERT_EQ(walk.width, 144);
  EXPECT_EQ(CharacterMismatches(walk, cell, kAnimationWalk, kFrameWidth, 0, 0, 2), 0);
  const Picture sheet = ReadPicture(Out("seven_animations.png"));
  ASSERT_EQ(sheet.width, 4 * 3 * 32 * 2);
  ASSERT_EQ(sheet.height, 2 * 4 * 32 * 2);
  for (int slot = 0; slot < 8; ++slot)
    EXPECT_EQ(CharacterMismatches(sheet, cell, kSlotAnimation[slot], 32, (slot % 4) * 192,
                                  (slot / 4) * 256, 2),
              0)
        << "slot " << slot;
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a) {
    const AnimationInfo& info = kAnimations[a];
    const Picture one = ReadPicture(Out(std::string("$seven_") + info.name + ".png"));
    ASSERT_EQ(one.width, 3 * info.frame_width * 2) << info.name;
    ASSERT_EQ(one.height, 256) << info.name;
    EXPECT_EQ(CharacterMismatches(one, cell, a, info.frame_width, 0, 0, 2), 0) << info.name;
  }
}

// The animations chosen decide the files and the slots filled: the others stay transparent, and
// the walk alone is the walking file as it always was.
TEST_F(CliExportAnimationsTest, RpgMakerWritesTheChosenAnimationsOnly) {
  std::string listed;
  ASSERT_EQ(RunVelmor(dir.path,
                      "export --engine rpgmaker --scale 1 --animations jump,idle --out out "
                      "seven.char",
                      &listed),
            0);
  EXPECT_EQ(listed, "seven_animations.png\n$seven_idle.png\n$seven_jump.png\n");
  const Picture sheet = ReadPicture(Out("seven_animations.png"));
  ASSERT_EQ(sheet.width, 4 * 3 * 32);
  for (int slot = 0; slot < 8; ++slot) {
    const int a = kSlotAnimation[slot];
    const int x0 = (slot % 4) * 96, y0 = (slot / 4) * 128;
    if (a == kAnimationIdle || a == kAnimationJump) {
      EXPECT_EQ(CharacterMismatches(sheet, cell, a, 32, x0, y0, 1), 0) << "slot " << slot;
      continue;
    }
    int opaque = 0;
    for (int y = 0; y < 128; ++y)
      for (int x = 0; x < 96; ++x) opaque += sheet.At(0, x0 + x, y0 + y)[3] != 0;
    EXPECT_EQ(opaque, 0) << "slot " << slot;
  }
  ASSERT_EQ(RunVelmor(dir.path, "export --engine rpgmaker --animations walk --out walk seven.char",
                      &listed),
            0);
  EXPECT_EQ(listed, "$seven.png\n");
}

// Wrong lists are wrong usage.
TEST_F(CliExportAnimationsTest, AnimationListsNameKnownAnimations) {
  EXPECT_EQ(Export("--engine godot --animations walk,dance --out out seven.char"), 2);
  EXPECT_EQ(Export("--engine godot --animations walk, --out out seven.char"), 2);
  EXPECT_EQ(Export("--engine godot --animations --out out seven.char"), 2);
  ASSERT_EQ(Export("--engine aseprite --animations spin,idle --out out seven.char"), 0);
  const std::string json = ReadFileText(Out("seven.json"));
  EXPECT_NE(json.find("\"spin_left\""), std::string::npos);
  EXPECT_NE(json.find("\"idle_up\""), std::string::npos);
  EXPECT_EQ(json.find("\"walk_up\""), std::string::npos);
}

// protoc reads Defold's atlas strictly by Defold's Atlas message and prints it back. Each chosen
// animation and direction is a group; run by run, its pictures are the frames in order (the
// walk's steps 0, 1, 2, 1), each listed as often as its duration lasts frames of the group's
// whole frame rate, so the durations are exact; looping groups loop, the others play once.
// The tile source comes with the walk, the atlas with any other animation.
TEST_F(CliExportAnimationsTest, DefoldAtlasGroupsEachAnimationAndDirectionWithExactDurations) {
  const struct {
    const char* rule;
    const char* animations;  // --animations
    unsigned chosen;
  } kCases[] = {
      {"every animation", "walk,idle,run,jump,hurt,collapse,spin", kExportAllAnimations},
      {"the walk alone keeps the tile source alone", "walk", kExportWalkOnly},
      {"animations without the walk", "collapse,idle",
       (1u << kAnimationCollapse) | (1u << kAnimationIdle)},
  };
  const std::string proto = VELMOR_SOURCE_DIR "/tests/support";
  for (const auto& c : kCases) {
    const std::string out = dir.path + c.rule;
    std::string listed;
    ASSERT_EQ(RunVelmor(dir.path,
                        std::string("export --engine defold --scale 2 --animations ") +
                            c.animations + " --out '" + c.rule + "' seven.char",
                        &listed),
              0)
        << c.rule;
    const bool walk = c.chosen & kExportWalkOnly;
    EXPECT_EQ(FileExists(out + "/seven.tilesource"), walk) << c.rule;
    EXPECT_EQ(FileExists(out + "/seven.png"), walk) << c.rule;
    if (c.chosen == kExportWalkOnly) {
      EXPECT_EQ(listed, "seven.png\nseven.tilesource\n") << c.rule;
      continue;
    }
    std::string said, text;
    ASSERT_EQ(RunCommand("cd '" + out + "' && protoc --proto_path='" + proto +
                             "' --encode=dmGameSystemDDF.Atlas defold_atlas.proto < seven.atlas " +
                             "2>&1 > seven.bin",
                         &said),
              0)
        << said;
    EXPECT_EQ(said, "") << "protoc's warnings";
    ASSERT_EQ(RunCommand("cd '" + out + "' && protoc --proto_path='" + proto +
                             "' --decode=dmGameSystemDDF.Atlas defold_atlas.proto < seven.bin",
                         &text),
              0);
    // The groups as protoc prints them: id, pictures in order, playback, frame rate.
    struct Group {
      std::vector<std::string> images;
      std::string playback;
      int fps = 0;
    };
    std::map<std::string, Group> groups;
    std::string id;
    size_t at = 0;
    while (at < text.size()) {
      const size_t end = text.find('\n', at);
      std::string line = text.substr(at, end - at);
      at = end == std::string::npos ? text.size() : end + 1;
      line.erase(0, line.find_first_not_of(' '));
      auto value = [&line](const char* key) {
        return line.rfind(key, 0) == 0 ? line.substr(std::string(key).size()) : std::string();
      };
      if (!value("id: \"").empty()) id = value("id: \"").substr(0, value("id: \"").size() - 1);
      if (!value("image: \"/").empty())
        groups[id].images.push_back(value("image: \"/").substr(0, value("image: \"/").size() - 1));
      if (!value("playback: ").empty()) groups[id].playback = value("playback: ");
      if (!value("fps: ").empty()) groups[id].fps = std::stoi(value("fps: "));
    }
    int expected_groups = 0;
    for (int a = 0; a < kAnimationCount; ++a) {
      if (!(c.chosen & (1u << a))) continue;
      const AnimationInfo& info = kAnimations[a];
      for (int row = 0; row < 4; ++row) {
        ++expected_groups;
        const std::string key = std::string(info.name) + "_" + kDirections[row];
        ASSERT_TRUE(groups.count(key)) << c.rule << " lacks " << key << "\n" << text;
        const Group& g = groups[key];
        EXPECT_EQ(g.playback, info.loop ? "PLAYBACK_LOOP_FORWARD" : "PLAYBACK_ONCE_FORWARD") << key;
        ASSERT_GT(g.fps, 0) << key;
        // Runs of the same picture, one per frame.
        std::vector<std::pair<std::string, int>> runs;
        for (const std::string& image : g.images)
          if (!runs.empty() && runs.back().first == image)
            ++runs.back().second;
          else
            runs.push_back({image, 1});
        ASSERT_EQ(runs.size(), static_cast<size_t>(info.frame_count)) << key;
        for (int f = 0; f < info.frame_count; ++f) {
          EXPECT_EQ(runs[f].second * 1000, info.poses[f].duration_ms * g.fps)
              << key << " frame " << f << " at " << g.fps << " a second";
          const int frame = a == kAnimationWalk ? kWalkCycle[f] : f;
          EXPECT_EQ(runs[f].first, "seven_" + key + "_" + std::to_string(frame) + ".png") << key;
          std::vector<Color> pose(kAnimationMaxFrameWidth * kFrameHeight);
          if (a != kAnimationWalk) pose = Pose(a, row, frame);
          if (a == kAnimationWalk)
            for (int y = 0; y < kFrameHeight; ++y)
              for (int x = 0; x < kFrameWidth; ++x)
                pose[y * kFrameWidth + x] =
                    cell[RowMajorIndex(frame * kFrameWidth + x, row * kFrameHeight + y)];
          const Picture p = ReadPicture(out + "/" + runs[f].first);
          EXPECT_EQ(p.width, info.frame_width * 2) << runs[f].first;
          EXPECT_EQ(p.height, kFrameHeight * 2) << runs[f].first;
          EXPECT_EQ(PoseMismatches(p, 0, 0, 0, 2, pose.data(), info.frame_width), 0)
              << runs[f].first;
        }
      }
    }
    EXPECT_EQ(groups.size(), static_cast<size_t>(expected_groups)) << c.rule;
  }
}

// The atlas of every animation keeps its frames apart: one pixel past any frame's edge, at every
// scale, lies no other frame, so a renderer that samples there (a filtered texture, a frame
// drawn half a pixel larger) shows nothing of a neighbour; the walk alone stays the cell.
TEST_F(CliExportAnimationsTest, AtlasFramesStandApartSoNoNeighbourIsSampled) {
  const struct {
    const char* rule;
    const char* animations;
    int scale;
    bool apart;
  } kCases[] = {
      {"every animation at scale 1", "walk,idle,run,jump,hurt,collapse,spin", 1, true},
      {"every animation at scale 3", "walk,idle,run,jump,hurt,collapse,spin", 3, true},
      {"idle and spin alone", "idle,spin", 2, true},
      {"the walk alone is the cell", "walk", 1, false},
  };
  for (const auto& c : kCases) {
    const std::string out = std::string("out") + std::to_string(&c - kCases);
    ASSERT_EQ(Export(std::string("--engine aseprite --animations ") + c.animations + " --scale " +
                     std::to_string(c.scale) + " --out " + out + " seven.char"),
              0)
        << c.rule;
    const std::string json = ReadFileText(dir.path + out + "/seven.json");
    // Each frame's rectangle as the atlas gives it.
    struct Rect {
      int x, y, w, h;
    };
    std::vector<Rect> rects;
    for (size_t at = 0; (at = json.find("\"frame\": {", at)) != std::string::npos; ++at) {
      Rect r{};
      auto number = [&](const char* key) {
        const size_t k = json.find(std::string("\"") + key + "\": ", at);
        return std::atoi(json.c_str() + k + std::strlen(key) + 4);
      };
      r.x = number("x"), r.y = number("y"), r.w = number("w"), r.h = number("h");
      rects.push_back(r);
    }
    ASSERT_FALSE(rects.empty()) << c.rule;
    const Picture p = ReadPicture(dir.path + out + "/seven.png");
    int touching = 0, stray = 0;
    for (size_t i = 0; i < rects.size(); ++i) {
      const Rect& a = rects[i];
      for (size_t j = 0; j < rects.size(); ++j) {
        const Rect& b = rects[j];
        // One pixel larger to the right and down, as a rounding renderer draws it.
        if (i != j && a.x < b.x + b.w && b.x < a.x + a.w + 1 && a.y < b.y + b.h &&
            b.y < a.y + a.h + 1)
          ++touching;
      }
    }
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x) {
        if (p.At(0, x, y)[3] == 0) continue;
        bool inside = false;
        for (const Rect& r : rects)
          inside |= x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
        stray += !inside;
      }
    EXPECT_EQ(stray, 0) << c.rule << ": opaque pixels outside every frame";
    if (c.apart) {
      EXPECT_EQ(touching, 0) << c.rule;
    } else {
      EXPECT_GT(touching, 0) << c.rule;
      EXPECT_EQ(p.width, kCellWidth) << c.rule;
      EXPECT_EQ(p.height, kCellHeight) << c.rule;
    }
  }
}
