#pragma once
#include <QString>
#include <QtTest>

// Shared by the tests: a private home for each test program, so settings,
// the Documents folder and data files never touch the real user's.
namespace TestSupport {
// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and XDG_CACHE_HOME at a fresh
// temporary folder. Call before the QApplication exists.
void isolateHome();
QString homeDir();
QString dataPath(const QString& name);    // tests/data/<name>
// Writes bytes to a file, creating its folder; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
// Runs a test object and leaves at once: QtMultimedia can trip at static
// destruction, which must not turn a passing run red.
int runAndExit(QObject* test, int argc, char** argv);
}

#define MELODECK_TEST_MAIN(TestObject)                      \
    int main(int argc, char** argv)                         \
    {                                                       \
        TestSupport::isolateHome();                         \
        QApplication app(argc, argv);                       \
        TestObject tc;                                      \
        return TestSupport::runAndExit(&tc, argc, argv);    \
    }
