// Linked into the programs of sanitizer builds only: what fontconfig (under Qt's font database)
// and the desktop bus library keep until exit is not ours to free, so it is not reported as a
// leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libdbus-1\n";
}
