// The UI text table, the tips of the tips window and the folder display name entries of the
// current language, with the built-in English wording.
#pragma once

#include <string>
#include <vector>

// The project's web address, as the build sets it (VELMOR_PROJECT_ADDRESS); empty when it has
// none. Named by tip 0 and opened by the about window's link, both of which leave it out then.
extern const char* const kProjectWebAddress;

// A tip as shown: its "||"-separated paragraphs that name the address by "%1" take `address`,
// or are left out when it is empty.
std::string TipWithAddress(const std::string& tip, const std::string& address);

// Texts 0 to 102 are the ones every language file has; later texts are appended after them, so
// that every position of an older language file keeps its meaning and a file without them shows
// English.
constexpr int kUiTextCount = 204;  // language files address the texts by position
constexpr int kTipCount = 8;       // built-in tips; "didyouknow.lan" replaces at most these

// Index of each UI text, named after its English wording. Texts 7, 58, 91 and 102 are shown by
// no window but keep their places.
enum UiTextIndex : int {
  kTextBackground = 0,
  kTextGroup1 = 1,
  kTextGroup2 = 2,
  kTextGroup3 = 3,
  kTextGroup4 = 4,
  kTextBackgroundUsedWarning = 5,
  kTextDeleteGroup = 6,
  kTextCantOpenWindow = 7,
  kTextImportImage = 8,
  kTextSaveResource = 9,
  kTextLoadResource = 10,
  kTextExit = 11,
  kTextCantOpenFile = 12,
  kTextCantSaveFile = 13,
  kTextOutOfMemory = 14,
  kTextFileDestroyed = 15,
  kTextOpen = 16,
  kTextSave = 17,
  kTextCreatePictures = 18,
  kTextOverwriteFile = 19,
  kTextChangesLost = 20,
  kTextLineBehindChar = 21,
  kTextMove = 22,
  kTextRed = 23,
  kTextGreen = 24,
  kTextBlue = 25,
  kTextLinkSpin = 26,
  kTextSavePicture = 27,
  kTextReset = 28,
  kTextSchemeBlue = 29,
  kTextSchemeYellow = 30,
  kTextSchemeGreen = 31,
  kTextSchemeViolet = 32,
  kTextSchemeOrange = 33,
  kTextSchemePink = 34,
  kTextSchemeRed = 35,
  kTextSchemeCyan = 36,
  kTextSchemeBlack = 37,
  kTextSchemeGray = 38,
  kTextSchemeWhite = 39,
  kTextSchemeCustom = 40,
  kTextDefault = 41,
  kTextBody = 42,
  kTextHead = 43,
  kTextHair = 44,
  kTextSuit = 45,
  kTextItem1 = 46,
  kTextItem2 = 47,
  kTextItem3 = 48,
  kTextLeft = 49,
  kTextMid = 50,
  kTextRight = 51,
  kTextMethod1Max = 52,
  kTextMethod1Mid = 53,
  kTextMethod2Max = 54,
  kTextMethod2Mid = 55,
  kTextItem = 56,
  kTextOpenSet = 57,
  kTextFileSaved = 58,
  kTextClose = 59,
  kTextHelp = 60,
  kTextFile = 61,
  kTextImportNewResource = 62,
  kTextAbout = 63,
  kTextSets = 64,
  kTextLanguage = 65,
  kTextVelmorTeam = 66,
  kTextManual = 67,
  kTextWorkInProgress = 68,
  kTextPreview = 69,
  kTextZoom = 70,
  kTextExportToClipboard = 71,
  kTextImportFromClipboard = 72,
  kTextCantImportFromClipboard = 73,
  kTextExportToImage = 74,
  kTextThanksgiving = 75,
  kTextLoadChar = 76,
  kTextSaveChar = 77,
  kTextCharsetGenerator = 78,
  kTextCopyToCharset = 79,
  kTextCharsetFull = 80,
  kTextClickInBackground = 81,
  kTextMultiSelectRange = 82,
  kTextAutoBackground = 83,
  kTextBlink = 84,
  kTextDirectionBack = 85,
  kTextDirectionRight = 86,
  kTextDirectionFront = 87,
  kTextDirectionLeft = 88,
  kTextSmallFeetCorrection = 89,
  kTextImportFromClipboardGrouped = 90,
  kTextImportBattleImage = 91,
  kTextPose1 = 92,
  kTextPose2 = 93,
  kTextPose3 = 94,
  kTextExportToBattleImage = 95,
  kTextConvertCharToActiveSet = 96,
  kTextZoomFactor = 97,
  kTextDidYouKnow = 98,
  kTextPrevious = 99,
  kTextNext = 100,
  kTextDontShowAgain = 101,
  kTextPreferences = 102,
  kTextEdit = 103,
  kTextUndo = 104,
  kTextRedo = 105,
  kTextRandomize = 106,
  kTextLockLayer = 107,
  kTextCantStartUpdater = 108,
  kTextPictureColorsReduced = 109,   // "%1": how many colours the picture had
  kTextPaletteColorsReplaced = 110,  // "%1": how many colours
  kTextGroupAutomatically = 111,
  kTextImportImageGrouped = 112,
  // Export for engines.
  kTextExportForEngines = 113,
  kTextExportNameRefused = 114,
  kTextExportGameMakerName = 115,
  kTextExportEngine = 116,
  kTextExportScale = 117,
  kTextExportName = 118,
  kTextExportFolder = 119,
  kTextExportChoose = 120,
  kTextExportButton = 121,
  kTextCancel = 122,
  kTextEngineCharset = 123,
  kTextEngineRpgMaker = 124,
  kTextEngineGodot = 125,
  kTextEngineAseprite = 126,
  kTextEngineTiled = 127,
  kTextEngineGameMaker = 128,
  kTextEngineGif = 129,
  kTextExportSheetEmpty = 130,
  // Tool tips of the composer's four direction pictures, by row: back, right, front, left.
  kTextDirectionTipBack = 131,
  kTextDirectionTipRight = 132,
  kTextDirectionTipFront = 133,
  kTextDirectionTipLeft = 134,
  kTextEngineDefold = 135,  // the engine list's entry of the Defold tile source
  kTextOwnFileRefused = 136,
  // A file given to the window that does not open its kind.
  kTextPictureHoldsNoCharacter = 137,
  kTextOpenCharacterInComposer = 138,
  // An imported picture that is no 72 x 128 cell ("%1" its size).
  kTextPictureIsMultipleOfCell = 139,
  kTextPictureIsLoneFrame = 140,
  kTextPictureIsNotACell = 141,
  kTextSecondEditor = 142,  // said at start by an editor that found another on its folder
  kTextExportNameReserved = 143,
  // The last line of a message that names the first few of many files.
  kTextAndMore = 144,  // "%1": how many files more
  // The CharSet generator's menu entry, and the export's reports of several files.
  kTextExportSheetForEngines = 145,
  kTextFilesSaved = 146,           // followed by the files, one a line
  kTextOverwriteFiles = 147,       // followed by the files, one a line
  kTextResetSheetQuestion = 148,   // asked before the generator's "Reset" empties filled cells
  kTextExportAllAnimations = 149,  // the export dialog's check box: idle, run ... besides the walk
  // The about window's line on the starter library's licence.
  kTextStarterLicence = 150,
  // The labels of a resource's credits in the import window.
  kTextCreditsAuthors = 151,  // one author a line
  kTextCreditsLicence = 152,
  kTextCreditsSource = 153,
  kTextCreditsNote = 154,
  // The "Animations" window: its menu command and title, its list of the animations (in the
  // order of AnimationId, walk first), and its frame timing.
  kTextAnimations = 155,
  kTextAnimationWalk = 156,
  kTextAnimationIdle = 157,
  kTextAnimationRun = 158,
  kTextAnimationJump = 159,
  kTextAnimationHurt = 160,
  kTextAnimationCollapse = 161,
  kTextAnimationSpin = 162,
  kTextFrameTiming = 163,  // before the frames' durations in milliseconds
  kTextLooping = 164,
  kTextPlayedOnce = 165,
  // Said once after an automatic grouping that found more materials than groups ("%1": how
  // many).
  kTextMaterialsLeftFixed = 166,
  // The library search field's hint while it is empty.
  kTextSearchHint = 167,
  // The button beside it that opens the list of accepted licences.
  kTextLicencesButton = 168,
  // The list's entry that accepts every licence.
  kTextEveryLicence = 169,
  // The entry for resources that state no licence.
  kTextNoLicenceStated = 170,
  // The credits text's first line, followed by the export's name.
  kTextCreditsOf = 171,
  // In the credits text: a piece without an author.
  kTextCreditsNoAuthor = 172,
  // The credits text's labels: licence, none, source, note.
  kTextCreditsLicenceLine = 173,
  kTextCreditsNoLicence = 174,
  kTextCreditsSourceLine = 175,
  kTextCreditsNoteLine = 176,
  // The heading of the pieces without credits.
  kTextCreditsWithout = 177,
  // Said before an export whose pieces' licences ask for it; %1 is the credits file.
  kTextAttributionNotice = 178,
  kTextShareAlikeNotice = 179,
  // The credits text's label of the pieces an author and licence cover.
  kTextCreditsPiecesLine = 180,
  // Packs of resources: the composer's menu entries and what installing and removing say.
  kTextInstallPack = 181,
  kTextRemovePack = 182,
  kTextPackInstalled = 183,
  kTextPackRemoved = 184,
  kTextPackInstalledAs = 185,
  kTextPackNothingChanged = 186,
  kTextPackDamaged = 187,
  kTextPackEntryOutside = 188,
  kTextPackEntryLink = 189,
  kTextPackEntryKind = 190,
  kTextPackNotResource = 191,
  kTextPackTooLarge = 192,
  kTextPackBadManifest = 193,
  kTextPackEntryTwice = 194,
  kTextPackNotListed = 195,
  kTextPackAlreadyInstalled = 196,
  kTextPackDuplicatesQuestion = 197,
  kTextPackDuplicatesRefused = 198,
  kTextPackNotInstalled = 199,
  kTextPackKeptChanged = 200,
  kTextPackCantWrite = 201,
  kTextNoPackInstalled = 202,
  kTextRemovePackQuestion = 203,
};

// The current UI texts, tips and folder display name entries live in the shell's state
// (shell_state.h: ui_text, tip_text, folder_name_entries); they hold the built-in texts from
// program start until LoadLanguage changes them. Folder name entries are normally
// folder "/" display name.

// The built-in English texts as written, "|" not yet replaced.
extern const char* const kBuiltInUiText[kUiTextCount];
// Built-in tip i (0 to kTipCount - 1) as written; tip 0 names the address by "%1".
std::string BuiltInTip(int index);

// Text n of the current table; the empty end entry for any n outside it.
const std::string& UiTextAt(int index);
// Tip n; the empty end entry for any n outside the tips (a stored tip index may be out of range).
const std::string& TipTextAt(int index);

// Puts the built-in texts and tips back ("|" replaced) and empties g_shell->folder_name_entries.
void ResetUiTexts();
// Replaces every "|" by a carriage return.
void ReplaceLineBreaks(std::string* text);
