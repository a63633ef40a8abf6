/*
 * Gives each test program a private temporary home, file helpers and a way to rerun one test
 * function in a child process that cannot reach a sound server. The folder in g_home is created
 * once by isolateHome and read by homeDir. runTests deletes it after all tests have run, which
 * removes the folder from disk. runTests also keeps a ScriptedPrompts fallback alive for the whole
 * qExec run.
 */
#include "TestSupport.h"
#include "platform/core/AudioModule.h"
#include "platform/ui/ScriptedPrompts.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <utility>

namespace {
// Owned here; it lives from the first isolateHome call until runTests ends.
QTemporaryDir* g_home = nullptr;
}

namespace TestSupport {

void isolateHome()
{
    // A second call reuses the same folder and only exports the variables again.
    if (!g_home)
        g_home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/melodeck-test-XXXXXX"));
    const QByteArray home = QFile::encodeName(g_home->path());
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", home + "/.config");
    qputenv("XDG_DATA_HOME", home + "/.local/share");
    qputenv("XDG_CACHE_HOME", home + "/.cache");
    // Creates the Documents folder in the private home so it exists from the start.
    QDir().mkpath(g_home->path() + QStringLiteral("/Documents"));
}

void useBuiltAudioModule()
{
    // The test programs live a folder below the program and its module.
    AudioModule::setFolder(QStringLiteral(MELODECK_BINARY_DIR));
}

QString homeDir()
{
    // Before isolateHome has run, or after runTests, this is the real home.
    return g_home ? g_home->path() : QDir::homePath();
}

QString dataPath(const QString& name)
{
    return QStringLiteral(MELODECK_TEST_DATA) + QLatin1Char('/') + name;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    // mkpath also creates any missing parent folders; a file that cannot be opened ends the whole
    // program.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    // An unreadable file and an empty file both give an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray runWithoutSoundServer(const QString& testFunction, const QString& scratchDir,
                                 int timeoutMs, int* exitCode)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("MELODECK_CHILD_NO_SERVER"), QStringLiteral("1"));
    env.remove(QStringLiteral("MELODECK_REQUIRE_SOUND"));
    // The PulseAudio server address points at a socket that does not exist in scratchDir. Removing
    // PULSE_RUNTIME_PATH and moving XDG_RUNTIME_DIR to scratchDir leaves the client no default
    // socket to fall back on.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + scratchDir + QStringLiteral("/no-such-socket"));
    env.remove(QStringLiteral("PULSE_RUNTIME_PATH"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), scratchDir);
    child.setProcessEnvironment(env);
    // Reruns this same test executable with the function name as its only argument, so QTest runs
    // just that function.
    child.start(QCoreApplication::applicationFilePath(), {testFunction});
    const bool finished = child.waitForFinished(timeoutMs);
    if (exitCode)
        *exitCode = finished ? child.exitCode() : -1;
    // Standard output comes first and standard error after it, not interleaved.
    return child.readAllStandardOutput() + child.readAllStandardError();
}

int runTests(QObject* test, int argc, char** argv)
{
    int rc = 0;
    {
        // A prompt no test scripted answers at once instead of waiting for a
        // click that never comes on the offscreen platform.
        ScriptedPrompts fallback;
        rc = QTest::qExec(test, argc, argv);
    }
    // std::exchange clears g_home first, so homeDir returns the real home once the folder has been
    // deleted.
    delete std::exchange(g_home, nullptr);   // removes the private home
    return rc;
}

} // namespace TestSupport
