#pragma once

#include <functional>
#include <string>

// Opens a document, a web address or a CD track entry with the program the
// desktop associates with it, and returns at once.
class COpener {
public:
    // The verdict on a watched opening, told exactly once, always from the
    // event loop, never from inside Open(): empty when the opening program
    // has started, else why the target could not be opened, in a sentence
    // for the user.
    using CVerdict = std::function<void(const std::string& strFailure)>;
    // A watched opening has its verdict within this long of Open().
    static constexpr int kVerdictMs = 5000;

    virtual ~COpener() = default;
    // strTarget is a local path (a file, or a CD track entry such as
    // "/dev/sr0/Track01.cda") or an absolute web address. The result says
    // only whether the opening could be begun. With onVerdict the opening is
    // watched: a missing file, no program for its kind, a program that
    // cannot be started, or one that ends with a failure status or by a
    // signal before the verdict is a failure; a program that ends with 0 by
    // then (it handed the target to one running already), or still runs,
    // has started. What it does after the verdict is none of the opener's
    // business.
    virtual bool Open(const std::string& strTarget, CVerdict onVerdict = {}) = 0;
};
