// Assigning a layer resource file to the current layer.
#pragma once

#include <map>
#include <string>

#include "editor/image/layers.h"

// Reads the resource silently into the transfer buffer and copies it, transposed, into the
// current layer: name, pixels, palette, groups, behind flags and default colours; a current
// colour the user had left at its default follows the new default, a colour the user picked
// stays. An empty path does nothing. Returns 0, or -1 (empty path, or the file could not be
// read: the reader has shown its message and the layer is unchanged).
int AssignResource(const std::string& path);

// The copy of AssignResource into any layer record, without the working copy; the
// randomizer fills layers that are not current with it. Returns 0, or -1 (layer unchanged).
int ReadResourceIntoLayer(const std::string& path, LayerRecord* layer);

// Resources read once for many characters (velmor random makes thousands from one set): each
// file's resource block as read, its pixels already in the layers' row-major order. A file that
// cannot be read is not kept, so it is read, and reported, every time it is chosen.
struct CachedResource {
  ResourceBuffer buffer;
  uint8_t rows[kCellPixels];
};
struct ResourceCache {
  std::map<std::string, CachedResource> files;
};
// ReadResourceIntoLayer through the cache: a file read before is taken from it.
int ReadResourceIntoLayerCached(const std::string& path, LayerRecord* layer, ResourceCache* cache);
