#pragma once

#include <string>

// Opens a document, a web address or a CD track entry with the program the
// desktop associates with it, and returns at once.
class COpener {
public:
    virtual ~COpener() = default;
    // strTarget is a local path (a file, or a CD track entry such as
    // "/dev/sr0/Track01.cda") or an absolute web address. The result says
    // only whether the opening program could be started.
    virtual bool Open(const std::string& strTarget) = 0;
};
