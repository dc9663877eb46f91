// The starter library of a program folder: the empty resource "leer.kfr", the sets "normal" and
// "chibi" with their category folders, and the example characters in "examples".
#pragma once

#include <string>

#include "editor/image/layers.h"

// Category folders of a set, in the order of the layers that draw from them.
constexpr int kCategoryCount = 5;
extern const char* const kCategoryFolders[kCategoryCount];  // "body" ... "item"

// Names of the starter sets (folders of the program folder) and of the example characters.
constexpr int kStarterSetCount = 2;
extern const char* const kStarterSets[kStarterSetCount];
constexpr int kExampleCount = 8;
extern const char* const kExampleNames[kExampleCount];  // file names without ".char"
// The credits every starter piece carries: the project as author, a licence without
// conditions (public domain dedication).
extern const char* const kStarterAuthors;  // "The Velmor.EX authors"
extern const char* const kStarterLicence;  // "CC0-1.0"

// Fills the seven layers with example character `index` (of kExampleNames) as the composer
// would: its resources from the folder's set (or from `set` when it is not ""), its colours
// picked. Returns 0, or -1 when a resource cannot be read.
int LoadExample(const std::string& folder, int index, const std::string& set);

// Writes the whole library into the folder (a native path ending in "/"), creating the folders
// it needs; existing files of the same names are replaced, other files are left alone. Messages
// go through the hooks. Returns 0, or -1 when a file could not be written.
int WriteStarterLibrary(const std::string& folder);
