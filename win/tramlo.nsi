; The Windows installer: both programs into Program Files\Tramlo, a Start
; menu entry for the window, and an uninstaller in Windows' list of
; installed programs. Russian first, English second; /S installs silently.
; makensis is given VERSION, BINDIR (the built programs), SRCDIR (the
; sources) and OUTFILE.
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define APPNAME "Tramlo"
!define UNINSTKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tramlo"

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

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SRCDIR}\LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_RESERVEFILE_LANGDLL

LangString ShortcutName ${LANG_RUSSIAN} "Tramlo — конвертер хистори"
LangString ShortcutName ${LANG_ENGLISH} "Tramlo — history converter"

Function .onInit
  SetRegView 64
  !insertmacro MUI_LANGDLL_DISPLAY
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
  CreateShortcut "$SMPROGRAMS\$(ShortcutName).lnk" "$INSTDIR\tramlo.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayName" "${APPNAME} ${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTKEY}" "Publisher" "The Tramlo developers"
  WriteRegStr HKLM "${UNINSTKEY}" "DisplayIcon" "$INSTDIR\tramlo.exe"
  WriteRegStr HKLM "${UNINSTKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTKEY}" "ShortcutName" "$(ShortcutName)"
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTKEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ReadRegStr $0 HKLM "${UNINSTKEY}" "ShortcutName"
  StrCmp $0 "" +2
  Delete "$SMPROGRAMS\$0.lnk"
  Delete "$INSTDIR\tramlo.exe"
  Delete "$INSTDIR\tramlo-cli.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\tramlo.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTKEY}"
SectionEnd
