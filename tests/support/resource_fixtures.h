// Test fixtures of the resource and character file tests: sample resources, pictures and
// containers made in memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "editor/image/layers.h"

// Readies what a resource test works on: the picture library, a reset image model and import
// state, and recording hooks (ResetHooks undoes the last).
void StartResourceTest();
// A resource of 20 colours using every group code (-2, -1, 0 to 4), a pattern over all frames,
// defaults set and behind flags 0x0009. The seed varies colours and pattern.
void MakeSampleResource(int seed, ResourceBuffer* buffer);
// A layer record filled from the seed (colours, method, pixels, palette, groups, behind, name).
void MakeSampleLayer(int seed, const std::string& name, LayerRecord* layer);
// Saves MakeSampleResource(seed) as a resource file with its thumbnail (system path, its folders
// created first). Returns 0, or -1.
int WriteSampleResourceFile(const std::string& path, int seed);
// Writes a container with the given blocks (level 9); returns 0, or -1.
int WriteContainer(const std::string& path, const std::vector<std::vector<uint8_t>>& blocks);
// Bytes of a stored container block: sizes n, n and the bytes, so a test can damage them.
std::vector<uint8_t> StoredBlock(const std::vector<uint8_t>& data);
bool SameResource(const ResourceBuffer& a, const ResourceBuffer& b);
bool SameLayer(const LayerRecord& a, const LayerRecord& b);
