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
SectionEnd
