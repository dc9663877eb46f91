; The Windows installer of Velmor.EX: the program folder into the user's own programs folder
; (which the user can write, so the editor keeps its data there as in any program folder), Start
; menu entries, .char and .kfr opening in the editor, and an uninstaller that removes all of it.
; makensis -DSOURCE=FOLDER -DOUT=SETUP.exe -DVERSION=V -DICON=PROGRAM.ico installer.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

Name "Velmor.EX"
OutFile "${OUT}"
InstallDir "$LOCALAPPDATA\Programs\Velmor.EX"
BrandingText "Velmor.EX ${VERSION}"
Icon "${ICON}"
UninstallIcon "${ICON}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velmor.EX"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; A file type of the editor: its extension, its class and the command that opens it.
!macro FileType EXT CLASS TEXT
  WriteRegStr HKCU "Software\Classes\${EXT}" "" "${CLASS}"
  WriteRegStr HKCU "Software\Classes\${CLASS}" "" "${TEXT}"
  WriteRegStr HKCU "Software\Classes\${CLASS}\DefaultIcon" "" "$INSTDIR\Velmor.EX.exe,0"
  WriteRegStr HKCU "Software\Classes\${CLASS}\shell\open\command" "" '"$INSTDIR\Velmor.EX.exe" "%1"'
!macroend

; Removes the extension's entry only while it still names the editor's class.
!macro RemoveFileType EXT CLASS
  ReadRegStr $0 HKCU "Software\Classes\${EXT}" ""
  StrCmp $0 "${CLASS}" 0 +2
  DeleteRegKey HKCU "Software\Classes\${EXT}"
  DeleteRegKey HKCU "Software\Classes\${CLASS}"
!macroend

Section "Velmor.EX"
  SetOutPath "$INSTDIR"
  File /r "${SOURCE}\*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"

  CreateDirectory "$SMPROGRAMS\Velmor.EX"
  CreateShortcut "$SMPROGRAMS\Velmor.EX\Velmor.EX.lnk" "$INSTDIR\Velmor.EX.exe"
  CreateShortcut "$SMPROGRAMS\Velmor.EX\Velmor.Updater.lnk" "$INSTDIR\Velmor.Updater.exe"
  CreateShortcut "$SMPROGRAMS\Velmor.EX\Uninstall Velmor.EX.lnk" "$INSTDIR\Uninstall.exe"

  !insertmacro FileType ".char" "Velmor.EX.Character" "Velmor.EX character"
  !insertmacro FileType ".kfr" "Velmor.EX.Resource" "Velmor.EX layer resource"
  ; SHCNE_ASSOCCHANGED: the desktop shows the new file types at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Velmor.EX"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Velmor.EX.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  RMDir /r "$SMPROGRAMS\Velmor.EX"
  !insertmacro RemoveFileType ".char" "Velmor.EX.Character"
  !insertmacro RemoveFileType ".kfr" "Velmor.EX.Resource"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  ; The program folder with all it keeps: preferences, imported resources, saved characters;
  ; only a folder that holds the editor (the uninstaller is never run from another).
  IfFileExists "$INSTDIR\Velmor.EX.exe" 0 +2
  RMDir /r "$INSTDIR"
  ; The folders and keys the installer made to hold its own go too, while nothing else is in them.
  RMDir "$LOCALAPPDATA\Programs"
  DeleteRegKey /ifempty HKCU "Software\Microsoft\Windows\CurrentVersion\Uninstall"
  DeleteRegKey /ifempty HKCU "Software\Classes"
SectionEnd
