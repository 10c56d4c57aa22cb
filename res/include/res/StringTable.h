#pragma once

#include <QString>

// The program's string table: the tooltip texts keyed by control id (the
// Run button's while it reads Run; IDS_RUN_STOP while it reads Stop) and
// IDS_ABOUTBOX. An id without a string gives an empty string.
QString LoadResString(int nID);
