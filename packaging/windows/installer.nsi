; The Windows installer: the same folder as the zip, into Program Files, with a Start-menu entry
; and an uninstaller. makensis -DSTAGE=<folder of the zip> -DOUT=<setup.exe> installer.nsi
; The uninstaller removes the program's own files only: the children's files in %APPDATA% (and any
; a teacher put beside the program) stay.
; 64-bit like the program, so it also runs where only 64-bit Windows programs can (wine64 here).
Target amd64-unicode
SetCompressor /SOLID lzma
!include "FileFunc.nsh"

!define NAME "ことのは丸"
!define VERSION "3.0"
!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\kotonohamaru"

Name "${NAME} Ver 3"
OutFile "${OUT}"
InstallDir "$PROGRAMFILES64\kotonohamaru"
RequestExecutionLevel admin
ManifestDPIAware true
VIProductVersion "3.0.0.0"
VIAddVersionKey "ProductName" "${NAME}"
VIAddVersionKey "FileDescription" "${NAME} Ver 3 installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Kotonohamaru makers"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "program"
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  SetShellVarContext all
  CreateDirectory "$SMPROGRAMS\${NAME}"
  CreateShortcut "$SMPROGRAMS\${NAME}\${NAME}.lnk" "$INSTDIR\kotonohamaru.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}\きろくを見る.lnk" "$INSTDIR\kotonohamaru.exe" "--records"
  WriteRegStr HKLM "${KEY}" "DisplayName" "${NAME} Ver 3"
  WriteRegStr HKLM "${KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${KEY}" "Publisher" "Kotonohamaru makers"
  WriteRegStr HKLM "${KEY}" "DisplayIcon" "$INSTDIR\kotonohamaru.exe"
  WriteRegStr HKLM "${KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegDWORD HKLM "${KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\${NAME}\${NAME}.lnk"
  Delete "$SMPROGRAMS\${NAME}\きろくを見る.lnk"
  RMDir "$SMPROGRAMS\${NAME}"
  !include "${FILELIST}"
  Delete "$INSTDIR\uninstall.exe"
  ; Not /r: a folder that still holds learners' files stays with them.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${KEY}"
SectionEnd
