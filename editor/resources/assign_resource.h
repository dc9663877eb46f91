// Assigning a layer resource file to the current layer.
#pragma once

#include <string>

struct LayerRecord;

// Reads the resource silently into the transfer buffer and copies it, transposed, into the
// current layer: name, pixels, palette, groups, behind flags and default colours; a current
// colour the user had left at its default follows the new default, a colour the user picked
// stays. An empty path does nothing. Returns 0, or -1 (empty path, or the file could not be
// read: the reader has shown its message and the layer is unchanged).
int AssignResource(const std::string& path);

// The copy of AssignResource into any layer record, without the working copy and the hook; the
// randomizer fills layers that are not current with it. Returns 0, or -1 (layer unchanged).
int ReadResourceIntoLayer(const std::string& path, LayerRecord* layer);
