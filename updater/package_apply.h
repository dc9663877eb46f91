// Applying update packages: finding them in date order, verifying their checksum, running the
// script update_todo.ini item by item, and the closing question that deletes them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct FoundPackage {
  std::string name;  // file name in the installation directory
  int64_t key;       // date value of the name's date; -1 when the name holds no valid date
};

// The "*.update" files of the installation directory, by ascending key; equal keys keep the
// listing order.
void FindPackages(std::vector<FoundPackage>* packages);

// The choice "answer for all" of the newer-file question; it holds for the rest of the run.
enum AnswerForAll { kAnswerForAllNone = 0, kAnswerForAllYes = 1, kAnswerForAllNo = 2 };
void ResetAnswerForAll();

// Applies one package. Returns 0 when its script was run (whatever the single items gave), -1
// when the container cannot be opened, -2 when the checksum did not match (nothing applied).
int ApplyPackage(const std::string& name, int64_t key_date);

// Reads the script text and carries out each item at once; the blocks of the update items come
// from the open container, one per line.
void RunScript(const std::string& text, int64_t key_date);

// Asks "Delete old Updatefile(s)?" and deletes every found package on "Yes".
void RemoveAppliedPackages(const std::vector<FoundPackage>& packages);
void DeletePackages(const std::vector<FoundPackage>& packages);
