// Fuzz target: reading any bytes as a pack ends quickly in bounded memory, and when it hands on
// a resource, the resource's name is a plain name of a category folder listed by a manifest that
// reads back as written, and its bytes read as a resource within the entry limit; the reader of
// a file agrees with the reader of the same bytes in memory. The same bytes read as a manifest
// alone and as the record a set keeps give only what their writers would write back the same.
#include <cstring>

#include "editor/image/image_slots.h"
#include "editor/imageio/freeimage_binding.h"
#include "editor/import/import_state.h"
#include "editor/resources/pack_archive.h"
#include "editor/resources/pack_install.h"
#include "editor/resources/resource_file.h"
#include "fuzz/file_fuzz_support.h"
#include "tests/support/pack_fixtures.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// The seeds: packs as velmor writes them and as plain tar, and packs whose headers claim far
// more than they hold (an entry, the manifest, an extended header and a long name claiming a
// terabyte, a gzip stream that unpacks to 16 MiB of nothing), a manifest and a record alone.
void WriteSeeds() {
  OpenImageLibrary();
  std::memset(&g_import->buffer, 0, sizeof g_import->buffer);
  for (int i = 0; i < kCellPixels; ++i) g_import->buffer.pixels[i] = static_cast<uint8_t>(i % 5);
  for (int i = 0; i < 5; ++i) g_import->buffer.groups[i] = static_cast<ColorGroup>(i);
  const std::string res_path = std::string(g_fuzz_folder) + "/hair/a.kfr";
  CreateFolder(std::string(g_fuzz_folder) + "/hair");
  if (SaveResource(g_import->buffer, res_path) != 0) std::abort();
  std::vector<uint8_t> res;
  if (ReadWholeFile(res_path, &res) != 0) std::abort();
  const std::string r(res.begin(), res.end());
  std::vector<std::vector<uint8_t>> seeds;
  PackFailure failure;
  const std::string pack = std::string(g_fuzz_folder) + "/seed.pack";
  if (WritePackFile(pack, {"Seed", "1.0", "Ada", "CC0-1.0", {}}, {{"hair/a.kfr", res_path}},
                    &failure) != 0)
    std::abort();
  std::vector<uint8_t> bytes;
  if (ReadWholeFile(pack, &bytes) != 0) std::abort();
  seeds.push_back(bytes);
  const std::vector<uint8_t> manifest =
      TarEntry("manifest.json", '0', ManifestText({"hair/a.kfr", "item/b.kfr"}));
  const std::vector<uint8_t> plain =
      Joined({manifest, TarEntry("hair/a.kfr", '0', r), TarEntry("item/b.kfr", '0', r), TarEnd()});
  seeds.push_back(plain);
  const int64_t tera = int64_t{1} << 40;
  seeds.push_back(Joined({manifest, TarEntry("hair/a.kfr", '0', r, tera), TarEnd()}));
  seeds.push_back(Joined({TarEntry("manifest.json", '0', "{}", tera), TarEnd()}));
  seeds.push_back(
      Joined({manifest, TarEntry("PaxHeader", 'x', "30 path=hair/a.kfr\n", tera), TarEnd()}));
  seeds.push_back(Joined({manifest, TarEntry("././@LongLink", 'L', "hair/a.kfr", tera), TarEnd()}));
  seeds.push_back(Gzipped(Joined({manifest, std::vector<uint8_t>(size_t{16} << 20, 0)})));
  seeds.push_back(Joined({manifest, TarEntry("hair/b.kfr", '2', "", 0, "../../etc/passwd"),
                          TarEntry("hair/a.kfr", '1', "", 0, "item/b.kfr"), TarEnd()}));
  seeds.push_back(Bytes(ManifestText({"hair/a.kfr"})));
  PackRecord record;
  record.manifest = {"Seed", "1.0", "Ada", "CC0-1.0", {}};
  record.files.push_back({"Hair/a-2.kfr", "hair/a.kfr", res.size(), 1234});
  seeds.push_back(Bytes(EncodePackRecord(record)));
  FuzzWriteSeedsAndExit(seeds);
}

struct Taken {
  const PackManifest* manifest = nullptr;
  size_t count = 0;
};

int CheckTaken(void* context, const PackItem& item, const uint8_t* data, size_t size,
               PackFailure*) {
  Taken* t = static_cast<Taken*>(context);
  int category = -1;
  std::string file;
  if (CheckPackEntryName(item.entry, &category, &file) != kPackOk || category != item.category ||
      file != item.file_name)
    std::abort();
  bool listed = false;
  for (const std::string& c : t->manifest->contents) listed = listed || c == item.entry;
  if (!listed || size > kPackEntryMax || !ResourceBytesReadable(data, size)) std::abort();
  ++t->count;
  return 0;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzSetUp();
  if (std::getenv("VELMOR_MAKE_SEEDS")) WriteSeeds();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PackManifest manifest;
  Taken taken;
  taken.manifest = &manifest;
  PackFailure failure;
  const int read = ReadPackMemory(data, size, &manifest, CheckTaken, &taken, &failure);
  if (read == 0) {
    if (failure.error != kPackOk || taken.count != manifest.contents.size()) std::abort();
  } else if (failure.error == kPackOk) {
    std::abort();
  }
  if (read == 0 || taken.count > 0) {
    // The manifest the pack gave reads back as written.
    const std::string text = EncodePackManifest(manifest);
    PackManifest again;
    if (ParsePackManifest(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &again) !=
            0 ||
        EncodePackManifest(again) != text)
      std::abort();
  }
  if (WriteFileAtomic(g_fuzz_input, data, size) != 0) std::abort();
  PackManifest from_file;
  PackFailure file_failure;
  if (ReadPackFile(g_fuzz_input, &from_file, nullptr, nullptr, &file_failure) != read ||
      file_failure.error != failure.error || file_failure.entry != failure.entry)
    std::abort();

  PackManifest alone;
  if (ParsePackManifest(data, size, &alone) == 0) {
    const std::string text = EncodePackManifest(alone);
    PackManifest again;
    if (ParsePackManifest(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &again) !=
            0 ||
        EncodePackManifest(again) != text)
      std::abort();
  }
  PackRecord record;
  if (ParsePackRecord(data, size, &record) == 0) {
    const std::string text = EncodePackRecord(record);
    PackRecord again;
    if (ParsePackRecord(reinterpret_cast<const uint8_t*>(text.data()), text.size(), &again) != 0 ||
        EncodePackRecord(again) != text)
      std::abort();
  }
  return 0;
}
