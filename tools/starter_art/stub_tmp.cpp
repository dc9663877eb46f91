#include "tools/starter_art/item_parts.h"
const Design kPetDesigns[] = {{nullptr, nullptr}};
