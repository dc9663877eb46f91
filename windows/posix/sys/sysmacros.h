// Windows stand-in for <sys/sysmacros.h>: device numbers, which Windows' files have not.
#pragma once
#define makedev(major, minor) (((major) << 8) | (minor))
#define major(device) ((device) >> 8)
#define minor(device) ((device)&0xff)
