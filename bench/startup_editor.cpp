// The editor the start-up benchmark measures (bench/gui_startup_bench.cpp): a program of its own
// that links what the editor's program links and nothing of the benchmark's, so that it loads the
// libraries the editor loads. "--child=editor <folder>" starts the editor in that program folder;
// "--child=tree <folder> <file>" also writes the window tree to the file. Once the loop first
// waits, it writes its resident size in kilobytes to descriptor 3 and ends.
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/startup_child.h"
#include "editor/app/editor_app.h"

namespace {

std::string g_tree_path;  // where a tree child writes the window tree

void WriteTreeAndEnd() {
  if (WriteWidgetTree(g_tree_path) != 0) _exit(3);
  ReportAndEnd();
}

int RunEditorChild(const std::string& folder, char* arg0, const char* tree = nullptr) {
  if (tree != nullptr) g_tree_path = tree;
  CallWhenIdle(tree != nullptr ? WriteTreeAndEnd : ReportAndEnd);
  char* args[] = {arg0, nullptr};
  return RunEditorIn(folder, 1, args);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 3 && std::strcmp(argv[1], "--child=editor") == 0)
    return RunEditorChild(argv[2], argv[0]);
  if (argc >= 4 && std::strcmp(argv[1], "--child=tree") == 0)
    return RunEditorChild(argv[2], argv[0], argv[3]);
  return 1;
}
