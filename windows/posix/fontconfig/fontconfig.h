// Windows stand-in for <fontconfig/fontconfig.h>: Windows' fonts need no configuration loaded.
#pragma once
inline int FcInit() {
  return 1;
}
