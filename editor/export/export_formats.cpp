// The text files the engines read beside the pictures: Godot 4's SpriteFrames resource, the
// Aseprite JSON atlas (array form, written with nlohmann/json), Tiled's tileset, Defold's tile
// source and Defold's atlas. Each describes the picture NAME.png at its scale: the cell, or the
// grid of the chosen animations (export_atlas.cpp); Defold's atlas names a picture per frame.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "editor/export/engine_export.h"

namespace {

// The animation names by row of the cell: back, right, front, left.
constexpr const char* kDirectionNames[4] = {"up", "right", "down", "left"};

std::string Format(const char* format, int a, int b, int c, int d) {
  char text[160];
  std::snprintf(text, sizeof text, format, a, b, c, d);
  return text;
}

// A frame's duration in milliseconds as the files write seconds and such: 150 -> "0.15".
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  // Always a real number, as Godot writes one: "1.0", not "1".
  std::string decimal = text;
  if (decimal.find('.') == std::string::npos) decimal += ".0";
  return decimal;
}

}  // namespace

// Text resource format 3: one picture, an atlas region per frame, then the animations: the walk
// and its one-frame idle as they always were, each derived animation at 10 frames a second with
// each frame's duration in tenths of a second (a duration is a factor of the frame time). The
// picture is named without "res://": Godot's text loader takes such a path from the resource's
// own folder, so the pair may sit in any folder of the project.
std::string GodotSpriteFrames(const std::string& name, int scale, unsigned animations) {
  AtlasLayout layout;
  LayOutAtlas(animations, &layout);
  const int h = kFrameHeight * scale;
  std::string text =
      "[gd_resource type=\"SpriteFrames\" load_steps=" + std::to_string(layout.frame_count + 2) +
      " format=3]\n\n";
  text += "[ext_resource type=\"Texture2D\" path=\"" + name + ".png\" id=\"1_sheet\"]\n";
  for (int a = 0; a < kAnimationCount; ++a) {
    if (layout.first_row[a] < 0) continue;
    for (int row = 0; row < 4; ++row)
      for (int f = 0; f < AtlasFrames(a); ++f) {
        int x = 0, y = 0, w = 0;
        AtlasFrameRect(layout, a, row, f, &x, &y, &w);
        text += "\n[sub_resource type=\"AtlasTexture\" id=\"AtlasTexture_" +
                std::to_string(layout.first_frame[a] + row * AtlasFrames(a) + f) + "\"]\n";
        text += "atlas = ExtResource(\"1_sheet\")\n";
        text += Format("region = Rect2(%d, %d, %d, %d)\n", x * scale, y * scale, w * scale, h);
      }
  }
  auto frame = [](int number, const std::string& duration) {
    return "{\n\"duration\": " + duration + ",\n\"texture\": SubResource(\"AtlasTexture_" +
           std::to_string(number) + "\")\n}";
  };
  std::string list;
  auto add = [&list](const std::string& key, const std::string& frames, bool loop,
                     const char* speed) {
    if (!list.empty()) list += ", ";
    list += "{\n\"frames\": [" + frames + "],\n\"loop\": " + (loop ? "true" : "false") +
            ",\n\"name\": &\"" + key + "\",\n\"speed\": " + speed + "\n}";
  };
  const bool walk = layout.first_row[kAnimationWalk] >= 0;
  const bool idle = layout.first_row[kAnimationIdle] >= 0;
  for (int row = 0; walk && row < 4; ++row) {
    std::string frames;
    for (int step = 0; step < 4; ++step)
      frames += (step ? ", " : "") + frame(3 * row + kWalkCycle[step], "1.0");
    // One frame every 300 ms: 10/3 frames a second.
    add(std::string("walk_") + kDirectionNames[row], frames, true, "3.33333");
  }
  for (int row = 0; walk && !idle && row < 4; ++row)
    add(std::string("idle_") + kDirectionNames[row], frame(3 * row + 1, "1.0"), true, "3.33333");
  for (int a = kAnimationWalk + 1; a < kAnimationCount; ++a) {
    if (layout.first_row[a] < 0) continue;
    const AnimationInfo& info = kAnimations[a];
    for (int row = 0; row < 4; ++row) {
      std::string frames;
      for (int f = 0; f < info.frame_count; ++f)
        frames += (f ? ", " : "") + frame(layout.first_frame[a] + row * info.frame_count + f,
                                          Decimal(info.poses[f].duration_ms / 100.0));
      add(std::string(info.name) + "_" + kDirectionNames[row], frames, info.loop, "10.0");
    }
  }
  text += "\n[resource]\nanimations = [" + list + "]\n";
  return text;
}

// Phaser's createFromAseprite looks each tag's frames up by their index as a string ("Item
// Filename" {frame} in Aseprite), and pixi.js keys the frames of an array by their index too.
// pixi reads meta.scale as the picture's resolution: "1" keeps the exported pixels at their
// size, whatever the export's scale. pixi builds animations only from the "animations" map,
// which Phaser and Aseprite's readers pass over. A derived animation's tag runs forward over its
// row's frames; one played once says so as Aseprite does ("repeat": "1").
std::string AsepriteAtlas(const std::string& name, int scale, unsigned animations) {
  AtlasLayout layout;
  LayOutAtlas(animations, &layout);
  const int h = kFrameHeight * scale;
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  nlohmann::ordered_json tags = nlohmann::ordered_json::array();
  nlohmann::ordered_json cycles = nlohmann::ordered_json::object();
  for (int a = 0; a < kAnimationCount; ++a) {
    if (layout.first_row[a] < 0) continue;
    for (int row = 0; row < 4; ++row) {
      const int first = layout.first_frame[a] + row * AtlasFrames(a);
      for (int f = 0; f < AtlasFrames(a); ++f) {
        int x = 0, y = 0, w = 0;
        AtlasFrameRect(layout, a, row, f, &x, &y, &w);
        w *= scale;
        nlohmann::ordered_json entry;
        entry["filename"] = std::to_string(first + f);
        entry["frame"] = {{"x", x * scale}, {"y", y * scale}, {"w", w}, {"h", h}};
        entry["rotated"] = false;
        entry["trimmed"] = false;
        entry["spriteSourceSize"] = {{"x", 0}, {"y", 0}, {"w", w}, {"h", h}};
        entry["sourceSize"] = {{"w", w}, {"h", h}};
        entry["duration"] = a == kAnimationWalk ? kWalkStepMs : kAnimations[a].poses[f].duration_ms;
        frames.push_back(entry);
      }
      const std::string key = std::string(kAnimations[a].name) + "_" + kDirectionNames[row];
      nlohmann::ordered_json cycle = nlohmann::ordered_json::array();
      if (a == kAnimationWalk) {
        tags.push_back(
            {{"name", key}, {"from", first}, {"to", first + 2}, {"direction", "pingpong"}});
        for (int step = 0; step < 4; ++step)
          cycle.push_back(std::to_string(first + kWalkCycle[step]));
      } else {
        nlohmann::ordered_json tag = {{"name", key},
                                      {"from", first},
                                      {"to", first + AtlasFrames(a) - 1},
                                      {"direction", "forward"}};
        if (!kAnimations[a].loop) tag["repeat"] = "1";
        tags.push_back(tag);
        for (int f = 0; f < AtlasFrames(a); ++f) cycle.push_back(std::to_string(first + f));
      }
      cycles[key] = cycle;
    }
  }
  nlohmann::ordered_json atlas;
  atlas["frames"] = frames;
  atlas["animations"] = cycles;
  atlas["meta"] = {
      {"app", "Velmor.EX"},
      {"version", "1.0"},
      {"image", name + ".png"},
      {"format", "RGBA8888"},
      {"size", {{"w", AtlasWidth(layout) * scale}, {"h", AtlasHeight(layout) * scale}}},
      {"scale", "1"},
      {"frameTags", tags},
      {"layers", nlohmann::ordered_json::array()},
      {"slices", nlohmann::ordered_json::array()}};
  return atlas.dump(1) + "\n";
}

// The names a target takes need no escaping in XML: they hold letters, digits, "_", "-", ".".
// Tiles are the places of the picture's grid (their spacing the places' gap); each animation and
// direction is an animated tile (the walk's on its standing frame, the others' on their first),
// which Tiled plays in a loop: a property tells the game which ones play once.
std::string TiledTileset(const std::string& name, int scale, unsigned animations) {
  AtlasLayout layout;
  LayOutAtlas(animations, &layout);
  const int w = layout.cell_width * scale, h = kFrameHeight * scale;
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text += "<tileset version=\"1.8\" name=\"" + name + "\"" +
          Format(" tilewidth=\"%d\" tileheight=\"%d\"", w, h, 0, 0);
  if (layout.gap > 0) text += Format(" spacing=\"%d\"", layout.gap * scale, 0, 0, 0);
  text += Format(" tilecount=\"%d\" columns=\"%d\">\n", layout.columns * layout.rows,
                 layout.columns, 0, 0);
  text += " <image source=\"" + name + ".png\"" +
          Format(" width=\"%d\" height=\"%d\"/>\n", AtlasWidth(layout) * scale,
                 AtlasHeight(layout) * scale, 0, 0);
  for (int a = 0; a < kAnimationCount; ++a) {
    if (layout.first_row[a] < 0) continue;
    const AnimationInfo& info = kAnimations[a];
    for (int row = 0; row < 4; ++row) {
      const int first = (layout.first_row[a] + row) * layout.columns;
      const bool walk = a == kAnimationWalk;
      text += " <tile id=\"" + std::to_string(first + (walk ? 1 : 0)) + "\">\n";
      text += "  <properties>\n   <property name=\"animation\" value=\"" + std::string(info.name) +
              "_" + kDirectionNames[row] + "\"/>\n";
      if (!info.loop) text += "   <property name=\"loop\" type=\"bool\" value=\"false\"/>\n";
      text += "  </properties>\n  <animation>\n";
      for (int f = 0; f < info.frame_count; ++f)
        text += Format("   <frame tileid=\"%d\" duration=\"%d\"/>\n",
                       first + (walk ? kWalkCycle[f] : f), info.poses[f].duration_ms, 0, 0);
      text += "  </animation>\n </tile>\n";
    }
  }
  text += "</tileset>\n";
  return text;
}

// Protobuf text format of Defold's TileSet. Defold takes resource paths from the project's top
// folder only (a path without "/" is not taken from the tile source's folder), so the picture is
// "/NAME.png". Tiles count from 1, left to right and down; each row ping-pongs over its three
// frames, at a whole number of frames a second (3, the nearest to one frame every 300 ms).
std::string DefoldTileSource(const std::string& name, int scale) {
  std::string text = "image: \"/" + name + ".png\"\n";
  text += Format("tile_width: %d\ntile_height: %d\ntile_margin: %d\ntile_spacing: %d\n",
                 kFrameWidth * scale, kFrameHeight * scale, 0, 0);
  for (int row = 0; row < 4; ++row) {
    text += "animations {\n  id: \"walk_" + std::string(kDirectionNames[row]) + "\"\n";
    text += Format("  start_tile: %d\n  end_tile: %d\n", 3 * row + 1, 3 * row + 3, 0, 0);
    text +=
        Format("  playback: PLAYBACK_LOOP_PINGPONG\n  fps: %d\n}\n", 1000 / kWalkStepMs, 0, 0, 0);
  }
  return text;
}

// [SECTION] Defold's atlas
int DefoldFrameCount(int animation) {
  return animation == kAnimationWalk ? 3 : kAnimations[animation].frame_count;
}

std::string DefoldFrameName(const std::string& name, int animation, int row, int frame) {
  return name + "_" + kAnimations[animation].name + "_" + kDirectionNames[row] + "_" +
         std::to_string(frame) + ".png";
}

int DefoldFramesPerSecond(int animation) {
  int step = 1000;  // divides a second, so that the frame rate is a whole number
  const AnimationInfo& info = kAnimations[animation];
  for (int f = 0; f < info.frame_count; ++f) {
    int a = step, b = info.poses[f].duration_ms;
    while (b != 0) {
      const int r = a % b;
      a = b;
      b = r;
    }
    step = a;
  }
  return 1000 / step;
}

// Protobuf text format of Defold's Atlas: no single images, one animation group per chosen
// animation and direction, its frames' pictures named from the project's top folder as the tile
// source names its picture. A group has one frame rate; a frame that lasts longer than one frame
// of it is listed as many times as it lasts frames, so every duration is kept exactly (the walk's
// 300 ms are three frames at 10 a second). The walk's group plays the steps 0, 1, 2, 1. Defold
// packs the pictures itself; its own extrusion of their edges keeps a neighbour from bleeding
// into a frame where the game filters the texture.
std::string DefoldAtlas(const std::string& name, unsigned animations) {
  std::string text;
  for (int a = 0; a < kAnimationCount; ++a) {
    if (!(animations & (1u << a))) continue;
    const AnimationInfo& info = kAnimations[a];
    const int fps = DefoldFramesPerSecond(a);
    for (int row = 0; row < 4; ++row) {
      text +=
          "animations {\n  id: \"" + std::string(info.name) + "_" + kDirectionNames[row] + "\"\n";
      for (int f = 0; f < info.frame_count; ++f) {
        const int frame = a == kAnimationWalk ? kWalkCycle[f] : f;
        const std::string image =
            "  images {\n    image: \"/" + DefoldFrameName(name, a, row, frame) + "\"\n  }\n";
        for (int k = info.poses[f].duration_ms * fps / 1000; k > 0; --k) text += image;
      }
      text += std::string("  playback: ") +
              (info.loop ? "PLAYBACK_LOOP_FORWARD" : "PLAYBACK_ONCE_FORWARD") + "\n";
      text += Format("  fps: %d\n  flip_horizontal: 0\n  flip_vertical: 0\n}\n", fps, 0, 0, 0);
    }
  }
  text += "margin: 0\nextrude_borders: 2\ninner_padding: 0\n";
  return text;
}
