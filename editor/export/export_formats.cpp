// The text files the engines read beside the pictures: Godot 4's SpriteFrames resource, the
// Aseprite JSON atlas (array form, written with nlohmann/json), Tiled's tileset and Defold's tile
// source. Each describes the cell picture NAME.png at its scale, frames in the cell's row order.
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

}  // namespace

// Text resource format 3: one picture, twelve atlas regions, then the walk and idle animations.
// The picture is named without "res://": Godot's text loader takes such a path from the
// resource's own folder, so the pair may sit in any folder of the project.
std::string GodotSpriteFrames(const std::string& name, int scale) {
  const int w = kFrameWidth * scale, h = kFrameHeight * scale;
  std::string text = "[gd_resource type=\"SpriteFrames\" load_steps=14 format=3]\n\n";
  text += "[ext_resource type=\"Texture2D\" path=\"" + name + ".png\" id=\"1_sheet\"]\n";
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      text += "\n[sub_resource type=\"AtlasTexture\" id=\"AtlasTexture_" +
              std::to_string(3 * row + column) + "\"]\n";
      text += "atlas = ExtResource(\"1_sheet\")\n";
      text += Format("region = Rect2(%d, %d, %d, %d)\n", column * w, row * h, w, h);
    }
  auto frame = [](int row, int column) {
    return "{\n\"duration\": 1.0,\n\"texture\": SubResource(\"AtlasTexture_" +
           std::to_string(3 * row + column) + "\")\n}";
  };
  std::string animations;
  for (int idle = 0; idle < 2; ++idle)
    for (int row = 0; row < 4; ++row) {
      std::string frames;
      if (idle) {
        frames = frame(row, 1);
      } else {
        for (int step = 0; step < 4; ++step)
          frames += (step ? ", " : "") + frame(row, kWalkCycle[step]);
      }
      if (!animations.empty()) animations += ", ";
      // One frame every 300 ms: 10/3 frames a second.
      animations += "{\n\"frames\": [" + frames + "],\n\"loop\": true,\n\"name\": &\"" +
                    (idle ? "idle_" : "walk_") + kDirectionNames[row] +
                    "\",\n\"speed\": 3.33333\n}";
    }
  text += "\n[resource]\nanimations = [" + animations + "]\n";
  return text;
}

// Phaser's createFromAseprite looks each tag's frames up by their index as a string ("Item
// Filename" {frame} in Aseprite), and pixi.js keys the frames of an array by their index too.
// pixi reads meta.scale as the picture's resolution: "1" keeps the exported pixels at their
// size, whatever the export's scale. pixi builds animations only from the "animations" map,
// which Phaser and Aseprite's readers pass over.
std::string AsepriteAtlas(const std::string& name, int scale) {
  const int w = kFrameWidth * scale, h = kFrameHeight * scale;
  nlohmann::ordered_json frames = nlohmann::ordered_json::array();
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column) {
      nlohmann::ordered_json entry;
      entry["filename"] = std::to_string(3 * row + column);
      entry["frame"] = {{"x", column * w}, {"y", row * h}, {"w", w}, {"h", h}};
      entry["rotated"] = false;
      entry["trimmed"] = false;
      entry["spriteSourceSize"] = {{"x", 0}, {"y", 0}, {"w", w}, {"h", h}};
      entry["sourceSize"] = {{"w", w}, {"h", h}};
      entry["duration"] = kWalkStepMs;
      frames.push_back(entry);
    }
  nlohmann::ordered_json tags = nlohmann::ordered_json::array();
  nlohmann::ordered_json animations = nlohmann::ordered_json::object();
  for (int row = 0; row < 4; ++row) {
    const std::string walk = std::string("walk_") + kDirectionNames[row];
    tags.push_back(
        {{"name", walk}, {"from", 3 * row}, {"to", 3 * row + 2}, {"direction", "pingpong"}});
    nlohmann::ordered_json cycle = nlohmann::ordered_json::array();
    for (int step = 0; step < 4; ++step)
      cycle.push_back(std::to_string(3 * row + kWalkCycle[step]));
    animations[walk] = cycle;
  }
  nlohmann::ordered_json atlas;
  atlas["frames"] = frames;
  atlas["animations"] = animations;
  atlas["meta"] = {{"app", "Velmor.EX"},
                   {"version", "1.0"},
                   {"image", name + ".png"},
                   {"format", "RGBA8888"},
                   {"size", {{"w", 3 * w}, {"h", 4 * h}}},
                   {"scale", "1"},
                   {"frameTags", tags},
                   {"layers", nlohmann::ordered_json::array()},
                   {"slices", nlohmann::ordered_json::array()}};
  return atlas.dump(1) + "\n";
}

// The names a target takes need no escaping in XML: they hold letters, digits, "_", "-", ".".
std::string TiledTileset(const std::string& name, int scale) {
  const int w = kFrameWidth * scale, h = kFrameHeight * scale;
  std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  text +=
      "<tileset version=\"1.8\" name=\"" + name + "\"" +
      Format(" tilewidth=\"%d\" tileheight=\"%d\" tilecount=\"%d\" columns=\"%d\">\n", w, h, 12, 3);
  text += " <image source=\"" + name + ".png\"" +
          Format(" width=\"%d\" height=\"%d\"/>\n", 3 * w, 4 * h, 0, 0);
  for (int row = 0; row < 4; ++row) {
    // The standing tile of the row walks; its property names the walk, for the map maker.
    text += " <tile id=\"" + std::to_string(3 * row + 1) + "\">\n";
    text += "  <properties>\n   <property name=\"animation\" value=\"walk_" +
            std::string(kDirectionNames[row]) + "\"/>\n  </properties>\n  <animation>\n";
    for (int step = 0; step < 4; ++step)
      text += Format("   <frame tileid=\"%d\" duration=\"%d\"/>\n", 3 * row + kWalkCycle[step],
                     kWalkStepMs, 0, 0);
    text += "  </animation>\n </tile>\n";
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
