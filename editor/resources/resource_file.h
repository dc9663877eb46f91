// Layer resource files (*.kfr): a block container with the resource block and a BMP thumbnail.
// Saving writes the buffer it is given; reading fills the transfer buffer and, on request, a slot
// with the thumbnail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "editor/image/layers.h"

struct ResourceCredits;

// Size of the resource block: defaults (16), column-major pixels (9216), groups (256),
// palette (1024), behind flags (2).
constexpr size_t kResourceBlockSize = 10514;
constexpr int kThumbnailWidth = 48;
constexpr int kThumbnailHeight = 64;

// Thumbnail requests of ReadResource; a value of 0 or more names the image slot that receives
// the thumbnail (no progress window then).
constexpr int kReadWithProgress = -2;  // no thumbnail, progress window shown
constexpr int kReadSilent = -1;        // no thumbnail, no progress window

// Saves the buffer (the import window's) to the file, with progress window and the messages "Out of
// memory.", "Can't save file." + CR + file name. A thumbnail that cannot be made leaves a file with
// the resource block only. Credits that say something follow as a third block, which readers
// that know only the first two never look at. Returns 0, or -1 (the message has been shown; a
// previous file of that name stays as it was).
int SaveResource(const ResourceBuffer& buffer, const std::string& path,
                 const ResourceCredits* credits = nullptr);

// Reads the file's resource block into the transfer buffer. Shows "Can't open file." or
// "File is destroyed." + CR + file name on failure, leaving the transfer buffer untouched.
// With a slot request the slot gets the thumbnail; a missing or unreadable thumbnail frees the
// slot and still counts as read. Returns 0 when the resource block was read, or -1.
int ReadResource(const std::string& path, int thumbnail_request);
// The transfer buffer (the library state's) as the last resource block read left it, for a
// reader that needs no more of the library's state.
const ResourceBuffer& TransferBuffer();
// ReadResource without its message: on failure *failure_text (when given) gets the UI text the
// message would begin with, kTextCantOpenFile or kTextFileDestroyed, for a caller that names
// many files in one message.
int ReadResourceQuietly(const std::string& path, int thumbnail_request, int* failure_text);

// Reads only the thumbnail of a file into the slot, without messages and without touching the
// transfer buffer or decoding the resource block: for a file whose resource block was read
// before. Returns 0, or -1 (the slot is then freed).
int ReadResourceThumbnail(const std::string& path, int slot);

// Whether the file's resource block reads (0) or not (-1), as ReadResource decides, from one read
// of the file's bytes, without messages and without touching the transfer buffer; with a slot of
// 0 or more the slot gets the thumbnail of a readable file, as ReadResource gives it (freed
// otherwise). The library checks its files with it, where a message box must not open; the
// message comes later from ReadResource.
int ProbeResource(const std::string& path, int slot);
// What ProbeResource finds in a file, for a check made on the background worker: whether the
// resource block reads, and the thumbnail's pixels (malloc'd R G B rows from the top, as
// RgbFromBmpBytes makes them; null for none, and for a file whose resource block does not read).
struct ResourceCheck {
  bool readable = false;
  uint8_t* rgb = nullptr;
  int width = 0, height = 0;
};
// ProbeResource for a file at a system path, with buffers of its own and no other state, so
// that a second thread may call it. Returns 0 with the result, or -1 when it decides nothing: a
// file it cannot read in one piece (missing, unreadable or too large) is left to ProbeResource.
int CheckResourceFile(const std::string& native_path, ResourceCheck* out);
// Gives the slot (when 0 or more) what the check found, as ProbeResource gives it: the
// thumbnail's pixels, which the slot then owns, or no picture; without a slot the pixels are
// freed. Returns 0 for a readable file, or -1.
int UseResourceCheck(ResourceCheck* check, int slot);
// Whether the bytes of a whole file hold a resource block that reads, as ProbeResource decides,
// without any state of the program: a file that comes from outside is checked before it is kept.
// Safety: reads only data[0, size).
bool ResourceBytesReadable(const uint8_t* data, size_t size);

// ReadResource with the progress window, then copies the transfer buffer into the buffer (the
// import window's). Returns 0, or -1 (buffer unchanged).
int LoadResourceIntoBuffer(const std::string& path, ResourceBuffer* buffer);

// [SECTION] In-core helpers
// Writes the resource block of the buffer (little-endian, pixels column-major) into out,
// which holds kResourceBlockSize bytes.
void EncodeResourceBlock(const ResourceBuffer& buffer, uint8_t* out);
// Reads a resource block into the buffer. Returns 0, or -1 unless size is exactly
// kResourceBlockSize (buffer untouched). Safety: reads only data[0, size).
int DecodeResourceBlock(const uint8_t* data, size_t size, ResourceBuffer* buffer);
// Draws the 48 x 64 thumbnail of the buffer into the slot: the standing front frame at twice
// its size, background and delete pixels white. Returns 0, or -1 (slot not created).
int DrawResourceThumbnail(const ResourceBuffer& buffer, int slot);
