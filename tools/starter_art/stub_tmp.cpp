#include "tools/starter_art/item_parts.h"
const Design kWornDesigns[] = {{nullptr, nullptr}};
const Design kPetDesigns[] = {{nullptr, nullptr}};
