// Building an update package from the differences between the tree and updatelist.ini.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <vector>

// Results of a build.
enum BuildResult {
  kBuildDone = 0,
  kBuildNoPackage = -1,  // the package file cannot be created or written
  kBuildNoScript = -2,   // update_todo.ini cannot be created
  kBuildNothingToDo = -3,
};

// Builds the package "<yy-mm-dd> <CRC>.update" dated by the local date of `now`.
int BuildPackage(std::time_t now);
