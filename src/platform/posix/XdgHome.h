#pragma once

#include <QDir>
#include <QString>

// A base folder of the desktop's file layout: the variable's value when it
// is an absolute path, else strInHome under the home folder (an unset,
// empty or relative value is ignored).
inline QString XdgHome(const char* pszVariable, QLatin1String strInHome)
{
    const QString strValue = qEnvironmentVariable(pszVariable);
    return QDir::isAbsolutePath(strValue) ? strValue : QDir::homePath() + QLatin1Char('/') + strInHome;
}
