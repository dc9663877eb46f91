// The import buffer as a picture for the world outside: rendering it, exporting it to an image
// file or the clipboard, and battle images with their three poses.
#pragma once

#include <string>

#include "editor/import/picture_convert.h"

// [SECTION] Plain picture
// Draws the buffer into the slot as a 72 x 128 picture, every pixel in its palette colour
// (background and delete entries too). Returns 0, or -1 (out of memory).
int RenderImportPicture(int slot);
// Renders into the temporary slot and saves it; "Can't save file." when that fails. Returns 0,
// or -1.
int ExportImportPicture(const std::string& path);
// Puts a slot's picture on the clipboard.
using PutPictureFn = void (*)(int slot);
// Renders into the temporary slot and hands it to the clipboard. Returns 0, or -1.
int ExportImportPictureToClipboard(PutPictureFn put_picture);

// [SECTION] Battle images
constexpr int kBattleImageWidth = 144;
constexpr int kBattleImageHeight = 384;
constexpr int kPoseCount = 3;

// Where the frames of pose 1 to 3 lie in a battle image; they serve as frame layouts for reading
// one back. Pose 1 for any other number.
const FrameLayout& PoseLayout(int pose);

// Pastes the buffer's frames at the pose's places into the battle image at the path: an existing
// non-empty file is extended (its other pixels and its size stay), otherwise a new white
// 144 x 384 image is made. Shows "Can't open file." and the file name when the existing file
// cannot be loaded, "Can't save file." when saving fails. Returns 0, or -1.
int ExportBattleImage(int pose, const std::string& path);
