// The block container: a file of blocks, each stored as is or compressed with the "JC" codec.
// One container is open at a time, program-wide, either being written or being read; opening or
// creating one first closes the one that is open. Relative names resolve against the program
// folder (common/files.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// [SECTION] Writer
// Creates the container. The bytes go to a temporary file in the same folder, which replaces
// the target only at a successful close, so a failed write never destroys the previous file.
// Returns 0, or -1 with errno set (nothing open).
int BlockWriterCreate(const std::string& path);
// The same for a file the program names itself (CheckOwnFileTarget, common/files.h): a link or
// anything but a regular file at the name is refused, never followed or written through.
int BlockWriterCreateOwn(const std::string& path);
// Adds a block compressed with the window of the level (or stored when that does not pay).
// Returns 0 when a block was written, -1 when the data is empty, memory runs out or writing
// fails.
int BlockWriterAddBlock(const uint8_t* data, size_t length, int level);
// Adds a block of no bytes (both sizes 0), which add block refuses: packages carry zero-byte
// files this way so that their blocks stay in step with the script's lines. Returns 0, or -1.
int BlockWriterAddEmptyBlock();
// Reads a whole file and adds it as one block. Returns 0, or -1 when it cannot be read
// completely, is empty or the block cannot be written.
int BlockWriterAddFile(const std::string& path, int level);
// Finishes the file. Returns 0, or -1 when any write failed (the previous file stays).
int BlockWriterClose();
// Drops the container being written; the previous file of that name stays as it was.
void BlockWriterAbort();
// Why writing the container failed: the errno of its first failed create, write, flush or
// rename, kept after close or abort until the next create; 0 when nothing failed. It tells a
// failed output from an input that cannot be read.
int BlockWriterError();

// [SECTION] Reader
// Opens the container for reading. It is read block by block: a block's bytes are read only
// when it is taken, after its header was checked against the bytes the file still holds.
int BlockReaderOpen(const std::string& path);  // 0, or -1
// The unpacked size the next block claims in its header, without reading or decoding it; -1 at
// the end of the file, when the header is cut short or no container is open for reading. A few
// stored bytes may rightly claim gigabytes, so a reader that knows its sizes asks this first.
int64_t BlockReaderNextSize();
// The bytes of the next block, or null at the end of the file or on failure (a block whose
// stored size exceeds its unpacked size, which no writer makes, is passed over as none). They
// stay valid until the next call or close.
const uint8_t* BlockReaderNext();
// Passes over the next block without reading or unpacking its bytes. Returns 0, or -1 at the end
// of the file or when the block is cut short (nothing more is read then).
int BlockReaderSkip();
// Unpacked size of the block returned last; -1 when the last call returned none or no
// container is open for reading.
int64_t BlockReaderBlockSize();
void BlockReaderClose();
