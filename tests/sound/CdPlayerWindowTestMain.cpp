#include "AlsaSandbox.h"

#include <QApplication>

#include <gtest/gtest.h>

CAlsaSandbox* g_pSandbox = nullptr;

// ALSA reads its configuration once per process: the sandbox is in place
// before anything in this process touches ALSA.
int main(int argc, char* argv[])
{
    CAlsaSandbox sandbox(CAlsaSandbox::Sink::WavFile);
    g_pSandbox = &sandbox;
    const QProcessEnvironment env = sandbox.Environment();
    for (const char* pszName : {"XDG_CONFIG_HOME", "QT_QPA_PLATFORM"})
        qputenv(pszName, env.value(QString::fromLatin1(pszName)).toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
