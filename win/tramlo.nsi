; The Windows installer: both programs into Program Files\Tramlo, one Start
; menu entry for the window, and an uninstaller in Windows' list of
; installed programs. Russian first, English second; /S installs silently,
; in the system's language. The uninstaller speaks the language of the
; install without asking, and never says it is done while files are left:
; a running window is to be closed first, or its files go at the next
; restart (the uninstaller then ends with 3010: a restart is needed).
; makensis is given VERSION, BINDIR (the built programs), SRCDIR (the
; sources) and OUTFILE.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define APPNAME "Tramlo"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tramlo"
; The Start menu entry has one name in every language.
!define SHORTCUT "$SMPROGRAMS\${APPNAME}.lnk"

Name "${APPNAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${APPNAME}"
RequestExecutionLevel admin
BrandingText "${APPNAME} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${APPNAME}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${APPNAME} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "LegalCopyright" "MIT licence; see LICENSE"

!define MUI_ICON "${SRCDIR}\win\tramlo.ico"
!define MUI_UNICON "${SRCDIR}\win\tramlo.ico"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tramlo.exe"
; The language of the install is kept beside the uninstall entry; an
; install that asks offers it first.
!define MUI_LANGDLL_REGISTRY_ROOT HKLM
!define MUI_LANGDLL_REGISTRY_KEY "${UNINSTKEY}"
!define MUI_LANGDLL_REGISTRY_VALUENAME "Installer Language"
!define MUI_LANGDLL_ALWAYSSHOW

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SRCDIR}\LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; It offers the restart when files wait for one.
!insertmacro MUI_UNPAGE_FINISH

!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString ShortcutDescription ${LANG_RUSSIAN} "Конвертер хистори"
LangString ShortcutDescription ${LANG_ENGLISH} "History converter"
LangString ProgramRuns ${LANG_RUSSIAN} "Tramlo запущен. Закройте его и нажмите «Повтор».$\r$\n$\r$\n«Пропустить» удалит программу при следующем перезапуске Windows, «Прервать» оставит её."
LangString ProgramRuns ${LANG_ENGLISH} "Tramlo is running. Close it and press Retry.$\r$\n$\r$\nIgnore removes the program at the next restart of Windows; Abort leaves it installed."
LangString UninstallStopped ${LANG_RUSSIAN} "Удаление прервано: Tramlo запущен."
LangString UninstallStopped ${LANG_ENGLISH} "Uninstall stopped: Tramlo is running."

Function .onInit
  SetRegView 64
  ; A silent install speaks the system's language.
  ${IfNot} ${Silent}
    !insertmacro MUI_LANGDLL_DISPLAY
  ${EndIf}
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MUI_UNGETLANGUAGE
FunctionEnd

Section "Tramlo"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${BINDIR}\tramlo.exe"
  File "${BINDIR}\tramlo-cli.exe"
  File "/oname=LICENSE.txt" "${SRCDIR}\LICENSE"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; An earlier version named its entry in the language of its install.
  ReadRegStr $0 HKLM "${UNINSTKEY}" "ShortcutName"
  ${If} $0 != ""
    Delete "$SMPROGRAMS\$0.lnk"
    DeleteRegValue HKLM "${UNINSTKEY}" "ShortcutName"
  ${EndIf}
  CreateShortcut "${SHORTCUT}" "$INSTDIR\tramlo.exe" "" "$INSTDIR\tramlo.exe" 0 SW_SHOWNORMAL "" "$(ShortcutDescription)"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME} ${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "The Tramlo developers"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\tramlo.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
  ; Also when silent, where no page saves it.
  WriteRegStr HKLM "${UNINSTKEY}" "Installer Language" $LANGUAGE
  ; In kilobytes, as the list of installed programs shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKLM "${UNINSTKEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; A running window holds its file: the user closes it, or the removal
  ; waits for the next restart; until one of them nothing is removed.
  retry:
  ClearErrors
  Delete "$INSTDIR\tramlo.exe"
  IfErrors 0 removed
  MessageBox MB_ABORTRETRYIGNORE|MB_ICONEXCLAMATION|MB_DEFBUTTON2 "$(ProgramRuns)" /SD IDIGNORE IDRETRY retry IDIGNORE later
  Abort "$(UninstallStopped)"
  later:
  Delete /REBOOTOK "$INSTDIR\tramlo.exe"
  removed:
  Delete /REBOOTOK "$INSTDIR\tramlo-cli.exe"
  Delete /REBOOTOK "$INSTDIR\LICENSE.txt"
  Delete /REBOOTOK "$INSTDIR\tramlo.ini"
  Delete /REBOOTOK "$INSTDIR\uninstall.exe"
  RMDir /REBOOTOK "$INSTDIR"
  Delete "${SHORTCUT}"
  DeleteRegKey HKLM "${UNINSTKEY}"
  ${If} ${RebootFlag}
    SetErrorLevel 3010
  ${EndIf}
SectionEnd
