// The texts only the Windows program shows, in the form the catalogue's
// tools read. Not compiled: string_table.py writes them into the program's
// string table, and lupdate keeps their German in the German catalogue,
// from which german_texts.py takes it.
{IDS_WINDOW_FAILED, QT_TRANSLATE_NOOP("CWinWakeDlg", "The window could not be created.")},
    {IDS_NO_ANSWER_IN, QT_TRANSLATE_NOOP("CWinWakeDlg", "no answer within %1 seconds")},
