// Start-up time and memory of the player with the built-in browser's plugin
// beside it against the same player without it. The plugin is loaded only
// when the browser window first opens, so at start the player only reads
// the plugin file's metadata: the two should start alike. The figures come
// from bench_startup (fresh processes on a private X server, medians of
// interleaved runs), given as its baseline a copy of the program in a folder
// without the plugin. Goal: mapped and RSS at idle within 1.05x.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The mapped time and RSS of one row of bench_startup's table.
bool row(const QString& output, const QString& name, double* mappedMs, double* rssMiB)
{
    const QRegularExpression re(QStringLiteral("^\\s+%1\\s+([0-9.]+)\\s+([0-9.]+)").arg(name),
                                QRegularExpression::MultilineOption);
    const QRegularExpressionMatch m = re.match(output);
    if (!m.hasMatch())
        return false;
    *mappedMs = m.captured(1).toDouble();
    *rssMiB = m.captured(2).toDouble();
    return true;
}
} // namespace

int main()
{
    const QString build = QStringLiteral(MELODECK_BINARY_DIR);
    if (!QFile::exists(build + QStringLiteral("/melodeck_browser.so"))) {
        std::printf("built without the browser plugin: nothing to compare\n");
        return 1;
    }
    // The program as installed without the plugin: the same binary and
    // audio module, the same data folder.
    QTemporaryDir bare;
    const QString program = bare.filePath(QStringLiteral("melodeck"));
    if (!QFile::copy(build + QStringLiteral("/melodeck"), program)
        || !QFile::link(build + QStringLiteral("/melodeck_audio_module.so"),
                        bare.filePath(QStringLiteral("melodeck_audio_module.so")))
        || !QFile::link(build + QStringLiteral("/Data"), bare.filePath(QStringLiteral("Data")))) {
        std::printf("could not copy the program\n");
        return 1;
    }
    QFile::setPermissions(program, QFile::permissions(program) | QFile::ExeOwner);

    QProcess startup;
    startup.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    startup.start(build + QStringLiteral("/bench/bench_startup"), {QStringLiteral("--baseline"), program});
    if (!startup.waitForFinished(30 * 60 * 1000)) {
        std::printf("bench_startup did not finish\n");
        return 1;
    }
    const QString output = QString::fromLocal8Bit(startup.readAllStandardOutput());
    std::fputs(qPrintable(output), stdout);
    double withMs = 0, withRss = 0, withoutMs = 0, withoutRss = 0;
    if (!row(output, QStringLiteral("melodeck"), &withMs, &withRss)
        || !row(output, QStringLiteral("baseline"), &withoutMs, &withoutRss) || withoutMs <= 0 || withoutRss <= 0) {
        std::printf("no figures from bench_startup\n");
        return 1;
    }
    std::printf("browser plugin present vs absent: window mapped %.2fx, RSS at idle %.2fx (goal <= 1.05x each)\n",
                withMs / withoutMs, withRss / withoutRss);
    return 0;
}
