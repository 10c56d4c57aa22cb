#pragma once

#include "alarm/ScheduleStore.h"

#include <QString>

// The message for a schedule file at strPath that could not be saved or
// loaded, in the user's language: "Access to <path> was denied.",
// "<file name>, line <n>: <value> is not an hour (0–23)." and the like.
// Empty for None.
QString StoreFaultText(const CStoreFault& fault, const QString& strPath);
