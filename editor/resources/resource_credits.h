// The credits of a layer resource (authors, licence, source address, note): their block, which
// follows the thumbnail in a resource file, and reading and setting them in a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Who made a resource and under which licence. Every field is UTF-8 text; authors holds one
// author a line (joined by "\n"), licence an SPDX identifier such as CC0-1.0 or free text.
// All empty means the resource says nothing about its credits.
struct ResourceCredits {
  std::string authors;
  std::string licence;
  std::string source;
  std::string note;
};

// The credits block: "KFRC", a version byte (1), then authors, licence, source and note, each
// a 16-bit little-endian length and that many bytes. A reader of version 1 reads the four
// fields of any later version and ignores what follows them.
constexpr uint8_t kCreditsMagic[4] = {'K', 'F', 'R', 'C'};
constexpr uint8_t kCreditsVersion = 1;
// Longest field stored; longer text is refused by the writer, and by the reader as damage.
constexpr size_t kCreditsFieldMax = 1024;
// Largest credits block a reader decodes: the header and four fields at their longest.
constexpr size_t kCreditsBlockMax = 5 + 4 * (2 + kCreditsFieldMax);

// Whether the credits say nothing (no block is written for them).
bool CreditsEmpty(const ResourceCredits& credits);
// Whether the text may be stored in a field: at most kCreditsFieldMax bytes, no control
// characters, except line breaks where several lines are allowed (authors, note).
bool CreditsFieldFits(const std::string& text, bool lines);
// Whether every field of the credits may be stored.
bool CreditsFit(const ResourceCredits& credits);

// Writes the credits block into *out. Returns 0, or -1 when a field does not fit (out empty).
int EncodeCreditsBlock(const ResourceCredits& credits, std::vector<uint8_t>* out);
// Reads a credits block. Returns 0, or -1 for anything else (a thumbnail, a damaged block), with
// *credits untouched. Safety: reads only data[0, size).
int DecodeCreditsBlock(const uint8_t* data, size_t size, ResourceCredits* credits);

// The credits of a resource file, without messages: 0 when its resource block reads, with the
// credits it carries (all empty for a file without them, or with a damaged credits block), or
// -1 when the file is no readable resource (*credits cleared).
int ReadResourceCredits(const std::string& path, ResourceCredits* credits);
// The same, faster, for a reader of many files' credits (an export's pieces, the library's
// search): the resource block and the thumbnail are passed over unread, their headers checked
// only (the first block must claim a resource block's size), so a file whose resource block is
// damaged still gives the credits it stores. Returns 0, or -1 (*credits cleared).
int PeekResourceCredits(const std::string& path, ResourceCredits* credits);
// Gives a resource file new credits, keeping its resource block and thumbnail as they are;
// empty credits remove the block. Returns 0, or -1 when the file is no readable resource, the
// credits do not fit or the file cannot be written (BlockWriterError tells which; the previous
// file stays).
int SetResourceCredits(const std::string& path, const ResourceCredits& credits);

// Adds the credits block to the container being written, after the thumbnail; nothing for
// empty credits. Returns 0, or -1 when they do not fit or the block cannot be written.
int AddCreditsBlock(const ResourceCredits& credits);

// The authors as one line, joined by ", ".
std::string CreditsAuthorsLine(const ResourceCredits& credits);
// The authors of such a line, one a line: split at the commas, spaces around each name and
// empty names dropped.
std::string CreditsAuthorsFromLine(const std::string& line);
