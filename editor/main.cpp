// Entry of Velmor.EX.
#include "editor/shell/editor_app.h"

int main(int argc, char** argv) { return RunEditor(argc, argv); }
