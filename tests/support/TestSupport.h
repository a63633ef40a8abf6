#pragma once
#include <QString>
#include <QtTest>

// Shared by the tests: a private home for each test program, so settings,
// the Documents folder and data files never touch the real user's.
namespace TestSupport {
// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME at a fresh
// temporary folder. Call before the QApplication exists.
void isolateHome();
// Windows made in the tests load the audio module built beside the program.
void useBuiltAudioModule();
QString homeDir();
QString dataPath(const QString& name);    // tests/data/<name>
// Writes bytes to a file, creating its folder; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
// The file's bytes; empty when it cannot be read.
QByteArray readAll(const QString& path);
// Runs one test function of this program again in a child process whose
// sound server is out of reach (MELODECK_CHILD_NO_SERVER=1 in the child);
// returns the child's output, with its exit code in *exitCode.
QByteArray runWithoutSoundServer(const QString& testFunction, const QString& scratchDir,
                                 int timeoutMs, int* exitCode = nullptr);
// Runs a test object; the program then ends the ordinary way, so a fault
// in tearing down (the audio output's included) fails the run.
int runTests(QObject* test, int argc, char** argv);
}

#define MELODECK_TEST_MAIN(TestObject)                      \
    int main(int argc, char** argv)                         \
    {                                                       \
        TestSupport::isolateHome();                         \
        TestSupport::useBuiltAudioModule();                 \
        QApplication app(argc, argv);                       \
        TestObject tc;                                      \
        return TestSupport::runTests(&tc, argc, argv);      \
    }
