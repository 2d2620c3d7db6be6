; The VARNELO installer for 64-bit Windows. Made by scripts/windows.sh:
;   makensis -DVERSION=1.0.0 -DSTAGE=<installed folder> -DFILES=<files.nsh>
;            -DUNFILES=<unfiles.nsh> -DOUTFILE=<setup.exe> installer.nsi
; FILES holds the File lines of everything in STAGE, UNFILES the matching
; Delete and RMDir lines, so that the uninstaller removes exactly what was
; installed and leaves whatever else the user put in the folder.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"

!define PRODUCT "VARNELO"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VARNELO"
!define UNINSTALLER "desinstalar.exe"
; Design files (.varnelo) open with the program through its own class.
!define CLASSES "Software\Classes"
!define PROGID "VARNELO.Projeto"
; Tells the shell that an association changed (SHCNE_ASSOCCHANGED).
!define ASSOCIATIONS_CHANGED "System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'"
; Created by the program while it runs (ui/main.cpp).
!define RUNNING_MUTEX "Global\VARNELO-em-execucao"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "CompanyName" "${PRODUCT}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${PRODUCT}"
VIAddVersionKey /LANG=1046 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

; Asks the user to close VARNELO until it is closed, or gives up (silent mode
; gives up at once, with exit code 2).
!macro RefuseWhileRunning prefix
    ${Do}
        System::Call 'kernel32::OpenMutexW(i 0x00100000, i 0, w "${RUNNING_MUTEX}") p .r0'
        ${If} $0 = 0
            ${Break}
        ${EndIf}
        System::Call 'kernel32::CloseHandle(p r0)'
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "O ${PRODUCT} está aberto. Feche o ${PRODUCT} e clique em Repetir, ou em Cancelar para sair." \
            /SD IDCANCEL IDRETRY ${prefix}retry
        SetErrorLevel 2
        Quit
        ${prefix}retry:
    ${Loop}
!macroend

Function .onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro RefuseWhileRunning oninit_
    ; Over an earlier installation: into the same folder, whatever it was.
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 != ""
        StrCpy $INSTDIR $0
    ${EndIf}
FunctionEnd

Section "${PRODUCT}" SectionProgram
    SectionIn RO
    ; An earlier version is removed by its own uninstaller first (which takes
    ; only its own files), so no stale file is left beside the new ones.
    ${If} ${FileExists} "$INSTDIR\${UNINSTALLER}"
        CopyFiles /SILENT "$INSTDIR\${UNINSTALLER}" "$TEMP\varnelo-${UNINSTALLER}"
        ExecWait '"$TEMP\varnelo-${UNINSTALLER}" /S _?=$INSTDIR' $0
        Delete "$TEMP\varnelo-${UNINSTALLER}"
        ${If} $0 != 0
            MessageBox MB_OK|MB_ICONSTOP "A versão anterior do ${PRODUCT} não pôde ser removida." /SD IDOK
            SetErrorLevel 3
            Quit
        ${EndIf}
    ${EndIf}

    !include "${FILES}"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\varnelo.exe" "" "$INSTDIR\varnelo.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\varnelo.exe",0'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"

    WriteRegStr HKLM "${CLASSES}\.varnelo" "" "${PROGID}"
    WriteRegStr HKLM "${CLASSES}\.varnelo" "Content Type" "application/x-varnelo"
    WriteRegStr HKLM "${CLASSES}\${PROGID}" "" "Projeto do ${PRODUCT}"
    WriteRegStr HKLM "${CLASSES}\${PROGID}\DefaultIcon" "" '"$INSTDIR\varnelo.exe",0'
    WriteRegStr HKLM "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\varnelo.exe" "%1"'
    ${ASSOCIATIONS_CHANGED}
SectionEnd

Section "Atalho na área de trabalho" SectionDesktop
    CreateShortcut "$DESKTOP\${PRODUCT}.lnk" "$INSTDIR\varnelo.exe" "" "$INSTDIR\varnelo.exe" 0
SectionEnd

Function un.onInit
    SetRegView 64
    SetShellVarContext all
    !insertmacro RefuseWhileRunning uninit_
FunctionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${PRODUCT}.lnk"
    Delete "$DESKTOP\${PRODUCT}.lnk"
    !include "${UNFILES}"
    Delete "$INSTDIR\${UNINSTALLER}"
    ; Only when empty: whatever the user saved there stays.
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"

    ; .varnelo is given up only while it is still VARNELO's: another program
    ; may have taken it since. The class is VARNELO's own.
    ReadRegStr $0 HKLM "${CLASSES}\.varnelo" ""
    ${If} $0 == "${PROGID}"
        DeleteRegValue HKLM "${CLASSES}\.varnelo" ""
        DeleteRegValue HKLM "${CLASSES}\.varnelo" "Content Type"
        ; The key too, unless another program keeps something in it.
        ClearErrors
        EnumRegValue $1 HKLM "${CLASSES}\.varnelo" 0
        ${If} $1 == ""
            DeleteRegKey /ifempty HKLM "${CLASSES}\.varnelo"
        ${EndIf}
    ${EndIf}
    DeleteRegKey HKLM "${CLASSES}\${PROGID}"
    ${ASSOCIATIONS_CHANGED}
SectionEnd
