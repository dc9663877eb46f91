// Entry of Velmor.Updater.
#include "updater/updater_app.h"

int main(int argc, char** argv) { return RunUpdater(argc, argv); }
