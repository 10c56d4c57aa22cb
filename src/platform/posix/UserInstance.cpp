/*
 * Claims the single running instance for the user's folder and passes command lines between
 * processes, converting between standard strings and the byte arrays of CSingleInstance. Claim
 * creates the instance that SetReceiver works on, so it has to come first.
 */
#include "platform/UserInstance.h"

#include "platform/SingleInstance.h"

namespace {

CStartCommand StartCommand(const CCommandLine& command)
{
    CStartCommand start{{}, QByteArray::fromStdString(command.strFolder)};
    for (const std::string& arg : command.args)
        start.args.append(QByteArray::fromStdString(arg));
    return start;
}

CCommandLine CommandLineOf(const CStartCommand& start)
{
    CCommandLine command{{}, start.workingDir.toStdString()};
    for (const QByteArray& arg : start.args)
        command.args.push_back(arg.toStdString());
    return command;
}

} // namespace

CUserInstance::CUserInstance() = default;

CUserInstance::~CUserInstance() = default;

COneInstance::EClaim CUserInstance::Claim(const CCommandLine& command, int nWaitMs)
{
    QString strError;
    const QString strFolder = CSingleInstance::UserFolder(strError);
    // Without a folder no instance is created, and the result is Unknown; a claim that fails later
    // gives NoAnswer. Both leave their reason for Failure.
    if (strFolder.isEmpty()) {
        m_strFailure = strError.toStdString();
        return EClaim::Unknown;
    }
    m_pInstance = std::make_unique<CSingleInstance>(strFolder);
    switch (m_pInstance->Claim(StartCommand(command), nWaitMs)) {
    case CSingleInstance::EClaim::First: return EClaim::First;
    case CSingleInstance::EClaim::HandedOver: return EClaim::HandedOver;
    case CSingleInstance::EClaim::Failed: break;
    }
    m_strFailure = m_pInstance->ErrorString().toStdString();
    return EClaim::NoAnswer;
}

std::string CUserInstance::Failure() const
{
    return m_strFailure;
}

void CUserInstance::SetReceiver(std::function<void(const CCommandLine&)> receiver)
{
    // Before a Claim that found the folder, the receiver is dropped, not kept for later.
    if (!m_pInstance)
        return;
    // An empty receiver is passed on as empty: wrapped in the lambda it would look set and throw
    // when called.
    if (!receiver)
        m_pInstance->SetReceiver({});
    else
        m_pInstance->SetReceiver([receiver = std::move(receiver)](const CStartCommand& start) {
            receiver(CommandLineOf(start));
        });
}

CCommandLine CurrentCommandLine(int argc, char* argv[])
{
    return CommandLineOf(CurrentStartCommand(argc, argv));
}
