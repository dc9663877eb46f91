#!/usr/bin/env bash
# Runs the core tests (core_tests.exe) under Wine, less the cases that test what only POSIX
# systems have, each named below with its reason. The cases run in one process first; one that
# fails there runs again alone, as CTest runs every case in a process of its own, and only a case
# that fails alone too counts as failed.
# Usage: check_tests.sh WINDOWS_BUILD_DIR WORK_DIR
set -uo pipefail
build="$(cd "$1" && pwd)" work="$2"
wine_run="$(cd "$(dirname "$0")" && pwd)/wine_run.sh"
rm -rf "$work" && mkdir -p "$work"

skips=(
  "AtomicTargets.*|FIFOs, devices, symbolic links and permission bits"
  "BuildTest.LinksAreNeverFollowedOutOfTheTree|symbolic links"
  "BuildTest.ZeroByteFileIsAnEmptyBlockAndUnreadableFileIsLeftOut|a file made unreadable by its permission bits"
  "CommitJournal.AnExportKilledAtEachRenameIsCompletedByTheNextExportThere|fork"
  "Container.WriteErrorKeepsThePreviousFile|a process's file size limit (setrlimit)"
  "DateValue.FileDatesRoundTripAndNeedReadWriteAccess|permission bits"
  "EngineExport.AGifOfMoreColoursThanAPaletteHoldsKeepsItsShapeAndNearlyItsColours|ImageMagick's convert as a process"
  "Files.BatchCommitIsAllOrNothing|permission bits and a process's file size limit"
  "Files.BatchCommitLeavesOtherLinksToTheOldFile|hard links"
  "Files.ComponentsResolveIgnoringCase|names that differ only in letter case"
  "Files.EveryReaderRefusesWhatIsNoRegularFile|FIFOs and devices"
  "Files.ListingOrderIsThePlainSortOfTheCapitals|names of any bytes, differing only in case"
  "Files.UserPathsAreTakenAsTheyAre|a folder named with \\, which the core gives back with /"
  "FolderNames.CachedResolutionIsThePlainOne|names that differ only in letter case"
  "FolderNames.NewFilesReadTheirFolderOnce|inotify"
  "HelpFiles.ViewersAreFoundOnPathAndChosenPerFormat|viewer programs on a POSIX PATH"
  "HostileTest.*|symbolic links"
  "ImageFilesTest.SaveThatCannotBeWrittenCompletelyFailsAndKeepsTheOldFile|a process's file size limit"
  "PackTest.AnInstallKilledAtEachStepLeavesTheOldSetOrIsCompletedToTheNew|fork and SIGKILL"
  "PackTest.ARemovalKilledAtEachStepIsCompleted|fork and SIGKILL"
  "PicturesFolder.TheXdgPicturesFolderWhenItExistsElseHome|the XDG user folders"
  "PreferencesTest.FailedWriteKeepsThePreviousFile|a process's file size limit"
  "ResourceLibraryTest.ListsStartWithTheEmptyResourceAndSortByBytes|names that differ only in letter case"
  "ResourceLibraryTest.NamesHoldingABackslashAreNotListed|\\ inside a file name"
  "SessionBus.*|the desktop bus over local sockets"
  "UpdateList.ListThatCannotBeWrittenLeavesTheOldListAndBackup|a folder made read-only by its permission bits"
  "UserFolder.*|symbolic links"
)
filter=""
for s in "${skips[@]}"; do
  echo "  skipped: ${s%%|*} (${s#*|})"
  filter+="${filter:+:}${s%%|*}"
done
cd "$build"
"$wine_run" core_tests.exe --gtest_filter="-$filter" --gtest_brief=1 >"$work/all.log" 2>&1
ran=$(grep -oE '^\[==========\] [0-9]+ tests? from' "$work/all.log" | grep -oE '[0-9]+' | head -1)
passed=$(grep -oE '^\[  PASSED  \] [0-9]+' "$work/all.log" | grep -oE '[0-9]+$')
failed=0
for t in $(grep -E '^\[  FAILED  \] [A-Za-z0-9_]+\.[A-Za-z0-9_/]+' "$work/all.log" |
           awk '{print $4}' | sort -u); do
  if "$wine_run" core_tests.exe --gtest_filter="$t" >"$work/$t.log" 2>&1; then
    echo "  passed alone: $t (fails after others in one process)"
    passed=$((${passed:-0} + 1))
  else
    echo "  FAILED: $t (see $work/$t.log)"
    failed=$((failed + 1))
  fi
done
echo "core tests under Wine: ${passed:-0} passed, $failed failed of ${ran:-0} run;" \
  "${#skips[@]} names skipped (POSIX only)"
[ "$failed" -eq 0 ] && [ "${ran:-0}" -gt 0 ]
