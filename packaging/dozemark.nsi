; The Windows installer: Dozemark for the user alone, without an
; administrator, in English or German as Windows speaks. build-installer.sh
; makes it:
;
;   makensis -DVERSION=1.02 -DSTAGE=DIR -DOUTFILE=SETUP.EXE -DSIGN=SIGN.SH dozemark.nsi
;
; STAGE holds dozemark.exe, Readme.txt, License.txt and dozemark.ico; SIGN
; signs a program in place (the uninstaller, as makensis writes it).
;
; The uninstaller asks before it removes the settings (%APPDATA%\Dozemark);
; run silently (/S) it keeps them. /REMOVESETTINGS removes them unasked.

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Dozemark"
!define CLASSES "Software\Classes"
!define PROGID "Dozemark.Schedule"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
!define PUBLISHER "The Dozemark developers"
; SHChangeNotify's SHCNE_ASSOCCHANGED: Explorer reads the associations anew.
!define SHCNE_ASSOCCHANGED 0x08000000

Name "Dozemark"
OutFile "${OUTFILE}"
; Installed before, it goes where it went then.
InstallDir "$LOCALAPPDATA\Programs\Dozemark"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
!uninstfinalize '"${SIGN}" "%1"'

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"

!define MUI_ICON "${STAGE}/dozemark.ico"
!define MUI_UNICON "${STAGE}/dozemark.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\dozemark.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\Readme.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"

LangString FILE_TYPE ${LANG_ENGLISH} "Dozemark schedule"
LangString FILE_TYPE ${LANG_GERMAN} "Dozemark-Weckplan"
LangString SHORTCUT_TIP ${LANG_ENGLISH} "An alarm clock with one alarm for each weekday"
LangString SHORTCUT_TIP ${LANG_GERMAN} "Ein Wecker mit einem Alarm für jeden Wochentag"
LangString ASK_REMOVE_SETTINGS ${LANG_ENGLISH} "Also remove your Dozemark settings and the kept copy of the armed week?$\r$\n$\r$\n$APPDATA\Dozemark"
LangString ASK_REMOVE_SETTINGS ${LANG_GERMAN} "Auch Ihre Dozemark-Einstellungen und die aufbewahrte Kopie der gestellten Woche entfernen?$\r$\n$\r$\n$APPDATA\Dozemark"

VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Dozemark"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "Copyright © the Dozemark developers"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Dozemark setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"

Section
    SetOutPath "$INSTDIR"
    File "${STAGE}/dozemark.exe"
    File "${STAGE}/Readme.txt"
    File "${STAGE}/License.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateShortcut "$SMPROGRAMS\Dozemark.lnk" "$INSTDIR\dozemark.exe" "" "$INSTDIR\dozemark.exe" 0 \
        SW_SHOWNORMAL "" "$(SHORTCUT_TIP)"

    ; A double-clicked week opens in Dozemark, which hands it to the one
    ; that runs.
    WriteRegStr HKCU "${CLASSES}\.dzm" "" "${PROGID}"
    WriteRegStr HKCU "${CLASSES}\.dzm\OpenWithProgids" "${PROGID}" ""
    WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "$(FILE_TYPE)"
    WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\dozemark.exe,0"
    WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\dozemark.exe" "%1"'
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    ; The entry under the user's installed programs.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Dozemark"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\dozemark.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://www.example.org/dozemark/"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "$INSTDIR\dozemark.exe"
    Delete "$INSTDIR\Readme.txt"
    Delete "$INSTDIR\License.txt"
    Delete "$SMPROGRAMS\Dozemark.lnk"

    ; What names Dozemark goes; .dzm stays where another program took it.
    ReadRegStr $0 HKCU "${CLASSES}\.dzm" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue HKCU "${CLASSES}\.dzm" ""
    ${EndIf}
    DeleteRegValue HKCU "${CLASSES}\.dzm\OpenWithProgids" "${PROGID}"
    DeleteRegKey /ifempty HKCU "${CLASSES}\.dzm\OpenWithProgids"
    DeleteRegKey /ifempty HKCU "${CLASSES}\.dzm"
    DeleteRegKey HKCU "${CLASSES}\${PROGID}"
    System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

    ; Arm at login, when it starts this program ("…\dozemark.exe" --run …);
    ; one that starts an unzipped copy stays.
    ReadRegStr $0 HKCU "${RUN_KEY}" "Dozemark"
    StrCpy $1 '"$INSTDIR\dozemark.exe"'
    StrLen $2 $1
    StrCpy $0 $0 $2
    ${If} $0 == $1
        DeleteRegValue HKCU "${RUN_KEY}" "Dozemark"
    ${EndIf}

    DeleteRegKey HKCU "${UNINSTALL_KEY}"

    ${un.GetParameters} $0
    ClearErrors
    ${un.GetOptions} $0 "/REMOVESETTINGS" $1
    ${If} ${Errors}
        MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 "$(ASK_REMOVE_SETTINGS)" /SD IDNO IDNO keep
    ${EndIf}
    RMDir /r "$APPDATA\Dozemark"
keep:

    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
SectionEnd
