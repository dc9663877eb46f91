// Loading a language folder, the display names of set folders and the user's language from the
// locale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// [SECTION] Loading
// Rebuilds g_shell->ui_text, g_shell->folder_name_entries and g_shell->tip_text for the language:
// the built-in texts, then "language\<name>\main.lan", "folders.lan" and "didyouknow.lan" as far as
// they exist. "" gives the built-in texts and no folder entries; so does a name that is not a plain
// folder name (one holding "\" or "/", or "." or ".."). Missing files, and files above
// kTextFileMax, are skipped silently. Returns 0. Called at start-up with g_shell->prefs.language
// (ReadPreferences must have run) and by SelectLanguage.
int LoadLanguage(const std::string& name);

// The longest line of the three files that is kept, in bytes; the rest of a longer line is
// passed over.
constexpr size_t kLongestTextLine = 4096;

// The same from files already in memory; a null pointer stands for a missing file.
void LoadLanguageFromBytes(const std::vector<uint8_t>* main_lan,
                           const std::vector<uint8_t>* folders_lan,
                           const std::vector<uint8_t>* didyouknow_lan);

// True when the name can only mean a folder directly inside "language\".
bool IsPlainFolderName(const std::string& name);

// The "Language" menu's entry: g_shell->prefs.language becomes g_shell->language_names[index], then
// LoadLanguage. Returns 0, or -1 (nothing changed) when the index lies outside the languages found.
// The caller relabels the controls afterwards (see the [SECTION] Relabelling below).
int SelectLanguage(int index);

// [SECTION] Set folder names
// The text the "Sets" menu shows for a set folder: the display name of the last entry of
// g_shell->folder_name_entries whose folder matches ignoring case (bytes a-z and 224-255 compared
// as upper case), or the folder name itself when there is none or it is empty.
std::string FolderDisplayName(const std::string& folder);

// [SECTION] User's language
// English name of a primary language identifier (0x07 "German", 0x1A "Croatian", ...), or ""
// for a value the table does not hold.
const char* LocaleLanguageName(int primary_language);
// The ISO 639 code of a language named in English, in any letter case ("german" -> "de",
// "Croatian" -> "hr"), as the language folders are named; "" for a name the table does not hold.
std::string IsoLanguageCode(const std::string& language);
// Primary language identifier of a POSIX locale name ("de_DE.UTF-8" -> 0x07), or -1.
int PrimaryLanguageOfLocale(const std::string& locale);
// The locale name of the user's language: the first non-empty of LC_ALL, LC_MESSAGES and LANG,
// its language code mapped to the table; "" when nothing matches. The default of "sprache".
std::string DetectLanguageName();

// Entries of each of the four colour scheme lists and of the method list, in list order; after
// a switch the lists are filled again and keep the selected entry number.
constexpr int kColorSchemeFirstText = 29;  // "Blue" ... "White", "Costom", "Default"
constexpr int kColorSchemeEntryCount = 13;
constexpr int kMethodFirstText = 52;  // "Methode 1 (max)" ... "Methode 2 (mid)"
constexpr int kMethodEntryCount = 4;
