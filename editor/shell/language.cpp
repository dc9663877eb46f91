// Language folders: loading the UI texts, folder display names and tips; the user's language from
// the locale.
#include "editor/shell/language.h"

#include <cstdlib>
#include <cstring>

#include "common/files.h"
#include "editor/shell/names.h"
#include "editor/shell/preferences.h"
#include "editor/shell/shell_state.h"
#include "editor/shell/ui_text.h"

namespace {

// [SECTION] Line reading

// A line ends at CR, LF, CR LF, a zero byte or the end of the data; the end is not part of it.
// A line is kept up to kLongestTextLine bytes (cut before a character, not inside one); the
// rest is passed over: every control and message would measure and lay out a text of megabytes.
std::string ReadLine(const std::vector<uint8_t>& bytes, size_t* pos) {
  size_t start = *pos, end = start;
  while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n' && bytes[end] != 0) ++end;
  size_t kept = end - start;
  if (kept > kLongestTextLine) {
    kept = kLongestTextLine;
    while (kept > 0 && (bytes[start + kept] & 0xC0) == 0x80) --kept;
  }
  std::string line(reinterpret_cast<const char*>(bytes.data()) + start, kept);
  if (end < bytes.size()) {
    if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ++end;
    ++end;
  }
  *pos = end;
  return line;
}

bool IsComment(const std::string& line) {
  return !line.empty() && line[0] == ';';
}

// "main.lan" and "didyouknow.lan": each non-comment line is the next position 0 to last; an
// empty line keeps what the position holds. Lines after the last position are never read.
void ApplyTextLines(const std::vector<uint8_t>& bytes, std::string* table, int last) {
  size_t pos = 0;
  int counter = -1;
  while (pos < bytes.size() && counter < last) {
    std::string line = ReadLine(bytes, &pos);
    ++counter;
    if (IsComment(line)) {
      --counter;
    } else if (!line.empty()) {
      table[counter] = line;
    }
  }
}

// "folders.lan": "/"-lines are entries and, like comments, take no position; any other line
// takes one, so reading stops after as many other lines as there are UI texts.
void ApplyFolderLines(const std::vector<uint8_t>& bytes) {
  size_t pos = 0;
  int counter = -1;
  while (pos < bytes.size() && counter < kUiTextCount - 1) {
    std::string line = ReadLine(bytes, &pos);
    ++counter;
    if (IsComment(line)) {
      --counter;
    } else if (!line.empty() && line[0] == '/') {
      --counter;
      g_shell->folder_name_entries.push_back(line.substr(1));
    }
  }
}

// [SECTION] Folder names

// Bytes a-z and 224-255 lose 32; the rule of the 8-bit code page the files were written in.
std::string UpperBytes(std::string text) {
  for (char& ch : text) {
    unsigned char c = static_cast<unsigned char>(ch);
    if ((c >= 'a' && c <= 'z') || c >= 224) ch = static_cast<char>(c - 32);
  }
  return text;
}

// [SECTION] Locale tables

struct LocaleName {
  int id;
  const char* name;
};

// Primary language identifiers of the platform's locale identifiers and their English names.
const LocaleName kLocaleNames[] = {
    {0x00, "Neutral"},    {0x01, "Arabic"},    {0x02, "Bulgarian"},  {0x03, "Catalan"},
    {0x04, "Chinese"},    {0x05, "Czech"},     {0x06, "Danish"},     {0x07, "German"},
    {0x08, "Greek"},      {0x09, "English"},   {0x0A, "Spanish"},    {0x0B, "Finnish"},
    {0x0C, "French"},     {0x0D, "Hebrew"},    {0x0E, "Hungarian"},  {0x0F, "Icelandic"},
    {0x10, "Italian"},    {0x11, "Japanese"},  {0x12, "Korean"},     {0x13, "Dutch"},
    {0x14, "Norwegian"},  {0x15, "Polish"},    {0x16, "Portuguese"}, {0x18, "Romanian"},
    {0x19, "Russian"},    {0x1A, "Croatian"},  {0x1B, "Slovak"},     {0x1C, "Albanian"},
    {0x1D, "Swedish"},    {0x1E, "Thai"},      {0x1F, "Turkish"},    {0x20, "Urdu"},
    {0x21, "Indonesian"}, {0x22, "Ukrainian"}, {0x23, "Belarusian"}, {0x24, "Slovenian"},
    {0x25, "Estonian"},   {0x26, "Latvian"},   {0x27, "Lithuanian"}, {0x29, "Farsi"},
    {0x2A, "Vietnamese"}, {0x2B, "Armenian"},  {0x2C, "Azeri"},      {0x2D, "Basque"},
    {0x2F, "Macedonian"}, {0x36, "Afrikaans"}, {0x37, "Georgian"},   {0x38, "Faeroese"},
    {0x39, "Hindi"},      {0x3E, "Malay"},     {0x3F, "Kazak"},      {0x41, "Swahili"},
    {0x43, "Uzbek"},      {0x44, "Tatar"},     {0x45, "Bengali"},    {0x46, "Punjabi"},
    {0x47, "Gujarati"},   {0x48, "Oriya"},     {0x49, "Tamil"},      {0x4A, "Telugu"},
    {0x4B, "Kannada"},    {0x4C, "Malayalam"}, {0x4D, "Assamese"},   {0x4E, "Marathi"},
    {0x4F, "Sanskrit"},   {0x57, "Konkani"},   {0x58, "Manipuri"},   {0x59, "Sindhi"},
    {0x60, "Kashmiri"},   {0x61, "Nepali"},
};

struct LanguageCode {
  const char* code;
  int id;
};

// ISO 639 codes of POSIX locale names and the primary language identifier the platform gives
// the same language; Serbian and Bosnian share Croatian's, as there.
const LanguageCode kLanguageCodes[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05},  {"da", 0x06},
    {"de", 0x07}, {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B},  {"fr", 0x0C},
    {"he", 0x0D}, {"iw", 0x0D}, {"hu", 0x0E}, {"is", 0x0F}, {"it", 0x10},  {"ja", 0x11},
    {"ko", 0x12}, {"nl", 0x13}, {"no", 0x14}, {"nb", 0x14}, {"nn", 0x14},  {"pl", 0x15},
    {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sr", 0x1A},  {"bs", 0x1A},
    {"sk", 0x1B}, {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F},  {"ur", 0x20},
    {"id", 0x21}, {"in", 0x21}, {"uk", 0x22}, {"be", 0x23}, {"sl", 0x24},  {"et", 0x25},
    {"lv", 0x26}, {"lt", 0x27}, {"fa", 0x29}, {"vi", 0x2A}, {"hy", 0x2B},  {"az", 0x2C},
    {"eu", 0x2D}, {"mk", 0x2F}, {"af", 0x36}, {"ka", 0x37}, {"fo", 0x38},  {"hi", 0x39},
    {"ms", 0x3E}, {"kk", 0x3F}, {"sw", 0x41}, {"uz", 0x43}, {"tt", 0x44},  {"bn", 0x45},
    {"pa", 0x46}, {"gu", 0x47}, {"or", 0x48}, {"ta", 0x49}, {"te", 0x4A},  {"kn", 0x4B},
    {"ml", 0x4C}, {"as", 0x4D}, {"mr", 0x4E}, {"sa", 0x4F}, {"kok", 0x57}, {"mni", 0x58},
    {"sd", 0x59}, {"ks", 0x60}, {"ne", 0x61},
};

}  // namespace

// [SECTION] Loading

bool IsPlainFolderName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of(std::string("\\/\0", 3)) == std::string::npos;
}

void LoadLanguageFromBytes(const std::vector<uint8_t>* main_lan,
                           const std::vector<uint8_t>* folders_lan,
                           const std::vector<uint8_t>* didyouknow_lan) {
  g_shell->folder_name_entries.clear();
  for (int i = 0; i < kUiTextCount; ++i) g_shell->ui_text[i] = kBuiltInUiText[i];
  g_shell->ui_text[kUiTextCount].clear();
  if (main_lan) ApplyTextLines(*main_lan, g_shell->ui_text, kUiTextCount - 1);
  for (int i = 0; i < kUiTextCount; ++i) ReplaceLineBreaks(&g_shell->ui_text[i]);
  if (folders_lan) ApplyFolderLines(*folders_lan);
  for (int i = 0; i < kTipCount; ++i) g_shell->tip_text[i] = BuiltInTip(i);
  g_shell->tip_text[kTipCount].clear();
  if (didyouknow_lan) ApplyTextLines(*didyouknow_lan, g_shell->tip_text, kTipCount - 1);
  for (int i = 0; i < kTipCount; ++i) {
    g_shell->tip_text[i] = TipWithAddress(g_shell->tip_text[i], kProjectWebAddress);
    ReplaceLineBreaks(&g_shell->tip_text[i]);
  }
}

int LoadLanguage(const std::string& name) {
  if (!IsPlainFolderName(name)) {
    LoadLanguageFromBytes(nullptr, nullptr, nullptr);
    return 0;
  }
  std::string folder = "language\\" + name + "\\";
  std::vector<uint8_t> files[3];
  const char* const names[3] = {"main.lan", "folders.lan", "didyouknow.lan"};
  const std::vector<uint8_t>* found[3] = {nullptr, nullptr, nullptr};
  for (int i = 0; i < 3; ++i)
    if (ReadTextFile(folder + names[i], kTextFileMax, &files[i]) == 0) found[i] = &files[i];
  LoadLanguageFromBytes(found[0], found[1], found[2]);
  return 0;
}

int SelectLanguage(int index) {
  if (index < 0 || index >= g_shell->language_count) return -1;
  g_shell->prefs.language = g_shell->language_names[index];
  return LoadLanguage(g_shell->prefs.language);
}

// [SECTION] Set folder names

std::string FolderDisplayName(const std::string& folder) {
  std::string result;
  std::string wanted = UpperBytes(folder);
  for (const std::string& entry : g_shell->folder_name_entries) {
    size_t first = entry.find('/');
    std::string field0 = entry.substr(0, first);
    if (UpperBytes(field0) != wanted) continue;
    if (first == std::string::npos) {
      result.clear();
    } else {
      size_t second = entry.find('/', first + 1);
      result = entry.substr(first + 1,
                            second == std::string::npos ? std::string::npos : second - first - 1);
    }
  }
  return result.empty() ? folder : result;
}

// [SECTION] User's language

const char* LocaleLanguageName(int primary_language) {
  for (const LocaleName& entry : kLocaleNames)
    if (entry.id == primary_language) return entry.name;
  return "";
}

std::string IsoLanguageCode(const std::string& language) {
  const std::string lower = LowerAscii(language);
  for (const LocaleName& name : kLocaleNames) {
    if (name.id == 0 || LowerAscii(name.name) != lower) continue;
    for (const LanguageCode& entry : kLanguageCodes)
      if (entry.id == name.id) return entry.code;
  }
  return "";
}

int PrimaryLanguageOfLocale(const std::string& locale) {
  std::string code = LowerAscii(locale.substr(0, locale.find_first_of("_.@-")));
  for (const LanguageCode& entry : kLanguageCodes)
    if (code == entry.code) return entry.id;
  return -1;
}

std::string DetectLanguageName() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return LocaleLanguageName(PrimaryLanguageOfLocale(value));
  }
  return "";
}
