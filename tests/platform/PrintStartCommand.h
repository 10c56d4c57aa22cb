#pragma once

#include "platform/StartMessage.h"

#include <ostream>

// Readable commands in failure messages: the working folder and each
// argument in hex, as their bytes may be anything.
inline void PrintTo(const CStartCommand& command, std::ostream* pOut)
{
    *pOut << "{cwd " << command.workingDir.toHex().toStdString() << ", args";
    for (const QByteArray& arg : command.args)
        *pOut << " " << arg.toHex().toStdString();
    *pOut << "}";
}
