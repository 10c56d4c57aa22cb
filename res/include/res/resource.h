#pragma once

// Resource and control identifiers.

// Strings
#define IDS_ABOUTBOX 101
#define IDS_RUN_STOP 103 // the Run button's tip while it reads Stop

// Icons and pictures
#define IDR_MAINFRAME 128
#define IDB_ABOUT_PICTURE 133
#define IDI_CLOCK 134
#define IDB_ABOUT_STATIC 135

// System menu commands
#define IDM_ABOUTBOX 0x0010

// Main window controls
#define IDOK 1
#define IDC_DATE 1000
#define IDC_LOCAL 1001
#define IDC_CD 1003
#define IDC_BEEP 1004
#define IDC_DAY_TAB 1005
#define IDC_MEDIA_FILE 1007
#define IDC_BROWSE 1010
#define IDC_HOUR 1011
#define IDC_HOUR_SPIN 1012
#define IDC_MINUTE 1013
#define IDC_MINUTE_SPIN 1014
#define IDC_AM 1015
#define IDC_PM 1016
#define IDC_SKIP_TODAY 1017
#define IDC_SAVE_AS 1018
#define IDC_LOAD 1019
#define IDC_TEST 1020
#define IDC_ABOUT 1022
#define IDC_TIME_LEFT 1023
#define IDC_PROGRESS 1025
#define IDC_RUN 1026
#define IDC_UPDATE_TIME 1027
#define IDC_CD_REFRESH 1030
#define IDC_DRIVE 1031
#define IDC_BEEP_SLIDER 1032
#define IDC_PERCENT 1033
#define IDC_BEEP_FREQ 1034
#define IDC_DEFAULT_FREQ 1035
#define IDC_TRACK 1039

// About box controls
#define IDC_PICTURE_BUTTON 1036
#define IDC_LINK1 1037
#define IDC_LINK2 1038
#define IDC_VERSION_BUTTON 1043
#define IDC_README 1044
