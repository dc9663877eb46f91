// The velmor command "pack": making a pack of resources from a folder of category folders, and
// installing, listing and removing packs in a set.
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "common/files.h"
#include "editor/resources/pack_archive.h"
#include "editor/resources/pack_install.h"

namespace {

constexpr char kUsage[] =
    "pack create OUT.pack DIR --name NAME --version V [--author A] [--licence L] | pack install "
    "PACK --set SETDIR [--rename] | pack list --set SETDIR | pack remove NAME --set SETDIR";

// A message's lines as the terminal shows them.
std::string TerminalText(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

int Fail(const std::string& text) {
  std::fprintf(stderr, "velmor: %s\n", TerminalText(text).c_str());
  return kExitFailed;
}

// Reads "--key value" pairs from argv[from] on into the named values; a key given that is not
// among them, or one without a value, is wrong usage. Flags (no value) are set to "1".
int ParseOptions(int argc, char** argv, int from, const std::vector<const char*>& keys,
                 const std::vector<const char*>& flags, std::vector<std::string>* values) {
  values->assign(keys.size() + flags.size(), "");
  for (int i = from; i < argc; ++i) {
    const std::string option = argv[i];
    bool known = false;
    for (size_t k = 0; k < flags.size(); ++k)
      if (option == flags[k]) {
        (*values)[keys.size() + k].assign(1, '1');
        known = true;
      }
    for (size_t k = 0; !known && k < keys.size(); ++k) {
      if (option != keys[k]) continue;
      if (i + 1 >= argc) return -1;
      (*values)[k] = argv[++i];
      known = true;
    }
    if (!known) return -1;
  }
  return 0;
}

// [SECTION] create
int PackCreate(int argc, char** argv) {
  std::vector<std::string> v;
  if (argc < 3 ||
      ParseOptions(argc, argv, 3, {"--name", "--version", "--author", "--licence"}, {}, &v) != 0 ||
      v[0].empty() || v[1].empty())
    return CliUsageError(kUsage);
  PackManifest manifest;
  manifest.name = v[0];
  manifest.version = v[1];
  manifest.author = v[2];
  manifest.licence = v[3];
  if (!PackNameFits(manifest.name))
    return CliUsageError(
        "pack create: the name is 1 to 64 letters, digits, spaces, \".\", \"-\", \"_\", not "
        "beginning with \".\" or a space");
  if (!PackVersionFits(manifest.version))
    return CliUsageError(
        "pack create: the version is 1 to 32 letters, digits, \".\", \"-\", "
        "\"_\", \"+\"");
  if (!PackTextFits(manifest.author) || !PackTextFits(manifest.licence))
    return CliUsageError("pack create: author and licence are one line of at most 1024 bytes");
  const std::string out = UserPath(argv[1]), folder = UserPath(argv[2]);
  std::vector<PackSource> sources;
  PackFailure failure;
  if (CollectPackSources(folder, &sources, &failure) != 0) {
    if (failure.error == kPackCantOpen)
      return Fail("no resources in the category folders of " + std::string(argv[2]));
    return Fail(PackFailureText(failure));
  }
  if (WritePackFile(out, manifest, sources, &failure) != 0) {
    if (failure.error == kPackCantOpen) return Fail(PackFailureText(failure));
    return CliCantSave(out, errno);
  }
  std::printf("%s %s: %zu resources\n", manifest.name.c_str(), manifest.version.c_str(),
              sources.size());
  return kExitOk;
}

// [SECTION] install, list, remove
int Report(int result, const PackOutcome& outcome, bool removed) {
  const std::string text = PackOutcomeText(outcome, removed);
  if (result != 0) {
    std::string hint;
    if (!outcome.duplicates.empty() && outcome.done.empty())
      hint = "\n(velmor pack install --rename installs them under new names)";
    return Fail(text + hint);
  }
  std::printf("%s\n", TerminalText(text).c_str());
  return kExitOk;
}

int PackList(const std::string& set) {
  std::vector<PackRecord> records;
  if (ListInstalledPacks(set, &records) != 0) return Fail("Can't open the set: " + set);
  for (const PackRecord& r : records) {
    std::printf("%s %s: %zu resources", r.manifest.name.c_str(), r.manifest.version.c_str(),
                r.files.size());
    if (!r.manifest.author.empty()) std::printf(", author %s", r.manifest.author.c_str());
    if (!r.manifest.licence.empty()) std::printf(", licence %s", r.manifest.licence.c_str());
    std::printf("\n");
  }
  return kExitOk;
}

}  // namespace

int CliPack(int argc, char** argv) {
  if (argc < 1) return CliUsageError(kUsage);
  const std::string what = argv[0];
  if (what == "create") return PackCreate(argc, argv);
  std::vector<std::string> v;
  const bool install = what == "install", remove = what == "remove", list = what == "list";
  const int from = list ? 1 : 2;
  if ((!install && !remove && !list) || argc < from ||
      ParseOptions(argc, argv, from, {"--set"},
                   install ? std::vector<const char*>{"--rename"} : std::vector<const char*>{},
                   &v) != 0 ||
      v[0].empty())
    return CliUsageError(kUsage);
  const std::string set = UserPath(v[0]);
  if (!FolderExists(set)) return Fail("Can't open the set: " + v[0]);
  if (list) return PackList(set);
  PackOutcome outcome;
  if (install) {
    const int duplicates = v[1].empty() ? kPackRefuseDuplicates : kPackRenameDuplicates;
    return Report(InstallPack(set, UserPath(argv[1]), duplicates, &outcome), outcome, false);
  }
  return Report(RemovePack(set, argv[1], &outcome), outcome, true);
}
