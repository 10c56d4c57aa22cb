#pragma once

// What the About box says and the pages it opens. The texts it shows are
// the originals of the translations in context "CAboutDlg"; addresses and
// file names are never translated.

// Marks a text for the catalogue; the Qt face translates it where it is
// shown. A face without Qt reads the English text as it stands.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

inline constexpr char kAboutCaption[] = QT_TRANSLATE_NOOP("CAboutDlg", "About Dozemark");

// The remark beside the picture, written beside the arrow that is the left
// part of the remark's picture, that many pixels wide.
inline constexpr char kRemark[] = QT_TRANSLATE_NOOP("CAboutDlg", "that's me!");
inline constexpr int kRemarkArrowWidth = 21;

// The maker's home page, opened by the picture.
inline constexpr char kHomePage[] = "https://www.example.org/";

// The two credited sites: a credit line above each, and a button showing
// the site's address that opens it with a "/" added.
inline constexpr char kCredit1[] = QT_TRANSLATE_NOOP("CAboutDlg", "Thanks to the tool makers at");
inline constexpr char kLink1[] = "https://tools.example.com";
inline constexpr char kCredit2[] = QT_TRANSLATE_NOOP("CAboutDlg", "More free alarm sounds at");
inline constexpr char kLink2[] = "https://sounds.example.org";

// The version button's three lines, and the page it opens.
inline constexpr char kVersion[] = QT_TRANSLATE_NOOP("CAboutDlg", "Dozemark Ver 1.02");
inline constexpr char kContact[] = "dozemark@example.org";
inline constexpr char kRights[] = QT_TRANSLATE_NOOP("CAboutDlg", "All rights reserved.");
inline constexpr char kAboutPage[] = "https://www.example.org/dozemark/aboutbox.html";

// The read-me: the file beside the program, where an installation puts it
// relative to the program's folder, and the page in the same web folder as
// the About page that stands in when neither is there.
inline constexpr char kReadMeFile[] = "Readme.txt";
inline constexpr char kInstalledReadMe[] = "../share/doc/dozemark/Readme.txt";
inline constexpr char kReadMePage[] = "https://www.example.org/dozemark/ReadMe.html";
inline constexpr char kReadMeMissing[] = QT_TRANSLATE_NOOP("CAboutDlg",
                                                           "Can't locate Readme.txt...\n"
                                                           "It was in the zip file...\n"
                                                           "You probably just didn't extract it with the .exe\n"
                                                           "I'm going to have to take you to the webpage readme");
