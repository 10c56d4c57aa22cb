#include <QCoreApplication>

#include <gtest/gtest.h>

// The opener asks the application for its folder and starts programs
// through QProcess: both want an application object.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
