/*
 * Lets GoogleTest show QString and QStringList values as quoted text, through PrintTo overloads it
 * finds by argument type.
 */
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure messages.
inline void PrintTo(const QString& str, std::ostream* pOut)
{
    *pOut << '"' << str.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* pOut)
{
    *pOut << "[\"" << list.join(QStringLiteral("\", \"")).toStdString() << "\"]";
}
