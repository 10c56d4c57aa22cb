#pragma once

// The Windows program's own resource identifiers, beside the shared ones.
#include "res/resource.h"

// Dialogs, menus and the manifest
#define IDD_ABOUTBOX 100
#define IDD_WAKE_DIALOG 102
#define IDR_TRAY_MENU 149
#define IDC_STATIC -1

// Tray and system menu commands
#define ID_TRAY_RESTORE 32773
#define ID_TRAY_EXIT 32774
#define ID_TRAY_STOP 32775
#define ID_TRAY_SNOOZE 32776
#define ID_KEEP_ARMED 32777
#define ID_ARM_AT_LOGIN 32778
#define IDM_24_HOUR 0x0020 // system menu commands keep their four low bits clear
#define IDM_KEEP_ARMED 0x0030
#define IDM_GENTLE_START 0x0040
#define IDM_RING_FOR 0x0100   // the lengths of "Ring for", 0x10 apart (RingMenus.h)
#define IDM_SNOOZE_FOR 0x0200 // those of "Snooze for"

// Texts of the window, its messages and the tray (the tips and the
// file-error texts are generated from the shared string table)
#define IDS_DAY_TABS 200 // seven tab captions, Sunday first, IDS_DAY_TABS + day
#define IDS_SCHEDULE_FILTER 210
#define IDS_CAPTION_RUN 212
#define IDS_CAPTION_STOP 213
#define IDS_CAPTION_TEST 214
#define IDS_CAPTION_SNOOZE 215
#define IDS_NO_ALARMS_SET 216
#define IDS_BEEP_FAILED 217
#define IDS_NO_SOUND_CHOSEN 218
#define IDS_COULD_NOT_OPEN 219
#define IDS_DID_NOT_START 220
#define IDS_ASK_DISARM 221
#define IDS_TIMER_FAILED 222
#define IDS_ASK_SAVE 223
#define IDS_ASK_QUIT_ARMED 224
#define IDS_MOMENT 225
#define IDS_ONE_DAY 226
#define IDS_DAYS 227
#define IDS_HOUR_12 228
#define IDS_HOUR_24 229
#define IDS_MINUTE_RANGE 230
#define IDS_NO_CD 231
#define IDS_CANT_DETECT_CD 232
#define IDS_NO_AUDIO_CD 233
#define IDS_TOO_LARGE 234
#define IDS_IS_FOLDER 235
#define IDS_NOT_REGULAR 236
#define IDS_IS_EMPTY 237
#define IDS_NOT_SCHEDULE 238
#define IDS_FILE_NONE 300   // file-error texts, IDS_FILE_NONE + cause
#define IDS_FAULT_FIRST 240 // one per schedule field, IDS_FAULT_FIRST + field
#define IDS_TIP_RINGING 250
#define IDS_TIP_SNOOZED 251
#define IDS_TIP_ALARM 252
#define IDS_TIP_NO_ALARM 253
#define IDS_SNOOZED_UNTIL 254
#define IDS_ALARM_RINGING 255
#define IDS_ALARM 256
#define IDS_WAS_OPENED 257
#define IDS_NO_ANSWER 258
#define IDS_24_HOUR 259
#define IDS_KEEP_ARMED 260
#define IDS_SETTING_NOT_SAVED 261
#define IDS_SETTINGS_NOT_READ 262
#define IDS_KEEP_ARMED_ON_NOT_SAVED 263
#define IDS_KEEP_ARMED_OFF_NOT_SAVED 264
#define IDS_NOT_SETTINGS 265
#define IDS_SETTINGS_FOLDER 266
#define IDS_SETTINGS_ACCESS_DENIED 267
#define IDS_LOGIN_NOT_TEXT 268
#define IDS_LOGIN_NOT_WRITTEN 269
#define IDS_LOGIN_NOT_REMOVED 270
#define IDS_WINDOW_FAILED 271
#define IDS_TIP_MISSED 272
#define IDS_MISSED_ALARM 273
#define IDS_MISSED 274
#define IDS_RANG_LATE 275
#define IDS_RING_FOR 276
#define IDS_SNOOZE_FOR 277
#define IDS_GENTLE_START 278
#define IDS_ONE_MINUTE 279
#define IDS_MINUTES 280
#define IDS_UNTIL_STOPPED 281
// The start: its command line, its notices and the hand-over.
#define IDS_CAUSE_NOT_FOUND 400
#define IDS_CAUSE_ACCESS_DENIED 401
#define IDS_CAUSE_TOO_LARGE 402
#define IDS_CAUSE_FOLDER 403
#define IDS_CAUSE_NOT_REGULAR 404
#define IDS_CAUSE_BAD_VALUE 405
#define IDS_CAUSE_UNREADABLE 406
#define IDS_ARMED_FROM_COPY 407
#define IDS_NOTHING_ARMED 408
#define IDS_NOT_KEPT 409
#define IDS_NOT_TAKEN 410
#define IDS_NO_ANSWER_IN 411
#define IDS_USAGE 412
#define IDS_ABOUT_PROGRAM 413
#define IDS_OPTIONS 414
#define IDS_HELP_HELP 415
#define IDS_HELP_VERSION 416
#define IDS_HELP_RUN 417
#define IDS_HELP_MINIMIZED 418
#define IDS_ARGUMENTS 419
#define IDS_HELP_FILE 420
#define IDS_VERSION 421
#define IDS_UNKNOWN_OPTION 422
#define IDS_UNKNOWN_OPTIONS 423
#define IDS_OPTION_VALUE 424
#define IDS_TOO_MANY_FILES 425
#define IDS_CAUSE_EMPTY 426
#define IDS_CAUSE_NOT_SCHEDULE 427
