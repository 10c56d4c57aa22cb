#pragma once

#include <functional>
#include <string>
#include <vector>

// The command line of one start as the system gave it: its arguments, the
// program first, and the folder it was started in (empty when it could not
// be read). On POSIX the bytes as they are, on Windows UTF-8.
struct CCommandLine {
    std::vector<std::string> args;
    std::string strFolder;

    bool operator==(const CCommandLine&) const = default;
};

// One Dozemark per user: the first start runs, and a later one hands its
// command line to it and ends, so that there is one alarm and one icon.
class COneInstance {
public:
    enum class EClaim {
        First,      // this start runs; later ones' command lines go to the receiver
        HandedOver, // the running one took the command line: this start ends
        NoAnswer,   // one runs but did not take it in time: this start ends,
                    // since a hung one may still ring
        Unknown,    // whether one runs cannot be told: this start runs alone
    };

    virtual ~COneInstance() = default;
    // Becomes the first, or hands the command line to the running one,
    // waiting at most about nWaitMs for it to take it. Call once.
    virtual EClaim Claim(const CCommandLine& command, int nWaitMs) = 0;
    // Why the claim came to NoAnswer or Unknown, in the system's words
    // (UTF-8); empty when the system gives none.
    virtual std::string Failure() const = 0;
    // Where the first's received command lines go, one at a time from the
    // event loop, in the order they came, each once the start that sent it
    // has its answer. Those that came before a receiver was set wait for it.
    virtual void SetReceiver(std::function<void(const CCommandLine&)> receiver) = 0;
};
