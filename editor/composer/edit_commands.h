// The commands of the composer's "Edit" menu and of the layer tabs' pop-up menu that need no
// window: randomizing the character with the layer locks, and the locks themselves, which the
// preferences keep ("lockedlayers").
#pragma once

#include <cstdint>
#include <string>

// The locked layers as a mask, bit l for layer l; bits beyond the seven layers are ignored.
uint32_t LockedLayers();
bool LayerLocked(int layer);
void ToggleLayerLock(int layer);
// The text of a layer tab: its label, in brackets while the layer is locked.
std::string LayerTabText(int layer);

// "Randomize": every unlocked layer a random resource of the current set and random colours
// (editor/resources/randomize.h), then the colour controls show the current layer and the
// character is composed. Returns 0, or -1 when the current set's folder cannot be listed
// (nothing changed).
int RandomizeCommand();
