#pragma once

#include <QFile>
#include <QString>

#include <string>

// A path as the file system holds it (bytes) and as the form shows it
// (text in the locale's file name encoding).
inline QString FromPath(const std::string& str)
{
    return QFile::decodeName(QByteArray::fromStdString(str));
}

inline std::string ToPath(const QString& str)
{
    return QFile::encodeName(str).toStdString();
}
