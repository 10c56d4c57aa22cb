#pragma once

#include "alarm/OneInstance.h"

#include <memory>
#include <string>

class CSingleInstance;

// One Dozemark per user on POSIX: CSingleInstance's lock and socket in the
// user's own folder (CSingleInstance::UserFolder). A folder that cannot be
// had is Unknown. Needs a QCoreApplication.
class CUserInstance : public COneInstance {
public:
    CUserInstance();
    ~CUserInstance() override;

    EClaim Claim(const CCommandLine& command, int nWaitMs) override;
    std::string Failure() const override;
    void SetReceiver(std::function<void(const CCommandLine&)> receiver) override;

private:
    std::unique_ptr<CSingleInstance> m_pInstance;
    std::string m_strFailure;
};

// This process's command line and working folder.
CCommandLine CurrentCommandLine(int argc, char* argv[]);
