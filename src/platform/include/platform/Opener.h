#pragma once

#include <functional>
#include <string>

// Opens a document, a web address or a CD track entry with the program the
// desktop associates with it, and returns at once.
class COpener {
public:
    // Told, later and at most once, that the target could not be opened, with
    // the reason in a sentence for the user.
    using CFailureReport = std::function<void(const std::string& strWhy)>;

    virtual ~COpener() = default;
    // strTarget is a local path (a file, or a CD track entry such as
    // "/dev/sr0/Track01.cda") or an absolute web address. The result says
    // only whether the opening program could be started. With onFailure the
    // opening is watched: a missing file, a program that cannot be started or
    // one that reports failure soon after it starts is reported through it,
    // always from the event loop, never from inside Open().
    virtual bool Open(const std::string& strTarget, CFailureReport onFailure = {}) = 0;
};
