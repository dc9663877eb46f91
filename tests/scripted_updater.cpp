// A stand-in for Velmor.Updater.exe in the end-to-end tests: the real updater, its questions
// answered from VELMOR_UPDATER_TEST ("newer=<answers>;box=<answers>;exit", each part optional)
// instead of by a user. The shipped program reads no such variable.
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/testing.h"
#include "updater/updater_app.h"

namespace {

std::vector<int> ParseNumbers(const std::string& text) {
  std::vector<int> numbers;
  size_t start = 0;
  while (start < text.size()) {
    size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    numbers.push_back(std::atoi(text.substr(start, comma - start).c_str()));
    start = comma + 1;
  }
  return numbers;
}

}  // namespace

int main(int argc, char** argv) {
  UpdaterTestHooks hooks;
  std::vector<int> box_answers;  // message boxes are answered, never shown
  const char* value = std::getenv("VELMOR_UPDATER_TEST");
  std::string text = value ? value : "";
  size_t start = 0;
  while (start < text.size()) {
    size_t semicolon = text.find(';', start);
    if (semicolon == std::string::npos) semicolon = text.size();
    std::string part = text.substr(start, semicolon - start);
    if (part.rfind("newer=", 0) == 0) hooks.newer_answers = ParseNumbers(part.substr(6));
    if (part.rfind("box=", 0) == 0) box_answers = ParseNumbers(part.substr(4));
    if (part == "exit") hooks.press_exit = true;
    start = semicolon + 1;
  }
  ScriptMessageBoxes(box_answers);
  SetUpdaterTestHooks(hooks);
  return RunUpdater(argc, argv);
}
