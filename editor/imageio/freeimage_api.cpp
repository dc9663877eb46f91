// Owns the table of FreeImage functions and the handle of the library opened by name.
#include "editor/imageio/freeimage_api.h"

#include <dlfcn.h>

#include <type_traits>

#include "editor/imageio/freeimage_binding.h"

namespace {

// The library's file, found through the system's usual search as a linked library would be.
constexpr const char* kLibraryName = "libfreeimage.so.3";

// -1 not tried yet, 0 loaded, 1 missing (the failing answers are in the table).
int g_load_state = -1;

template <typename F>
struct Failing;
// A failed library call's answer: nothing, a null pointer, false or 0.
template <typename R, typename... A>
struct Failing<R (*)(A...)> {
  static R Call(A...) {
    if constexpr (!std::is_void_v<R>) return R{};
  }
};

template <auto Member, typename F>
struct Opening;
// The entry before the library is opened: opens it (which fills the whole table, with the
// library's functions or the failing answers), then calls what the table holds now.
template <auto Member, typename R, typename... A>
struct Opening<Member, R (*)(A...)> {
  static R Call(A... args) {
    OpenImageLibrary();
    return (g_freeimage.*Member)(args...);
  }
};

void FillWithFailing() {
#define VELMOR_FREEIMAGE_FAILING(name) \
  g_freeimage.name = &Failing<decltype(FreeImageApi::name)>::Call;
  VELMOR_FREEIMAGE_FUNCTIONS(VELMOR_FREEIMAGE_FAILING)
#undef VELMOR_FREEIMAGE_FAILING
}

}  // namespace

FreeImageApi g_freeimage = {
#define VELMOR_FREEIMAGE_OPENING(name) \
  &Opening<&FreeImageApi::name, decltype(FreeImageApi::name)>::Call,
    VELMOR_FREEIMAGE_FUNCTIONS(VELMOR_FREEIMAGE_OPENING)
#undef VELMOR_FREEIMAGE_OPENING
};

int LoadFreeImageApi() {
  return LoadFreeImageApiNamed(kLibraryName);
}

int LoadFreeImageApiNamed(const char* file) {
  if (g_load_state >= 0) return g_load_state == 0 ? 0 : -1;
  // Kept open until the program ends, as a linked library would be.
  void* library = dlopen(file, RTLD_NOW | RTLD_LOCAL);
  FreeImageApi found = {};
  bool complete = library != nullptr;
#define VELMOR_FREEIMAGE_FIND(name)                                                          \
  if (complete) {                                                                            \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(library, "FreeImage_" #name)); \
    complete = found.name != nullptr;                                                        \
  }
  VELMOR_FREEIMAGE_FUNCTIONS(VELMOR_FREEIMAGE_FIND)
#undef VELMOR_FREEIMAGE_FIND
  if (complete) {
    g_freeimage = found;
    g_load_state = 0;
    return 0;
  }
  FillWithFailing();
  g_load_state = 1;
  return -1;
}

bool FreeImageApiLoaded() {
  return g_load_state == 0;
}
