/*
 * Tests SingleInstance and its wire protocol: a lock file in a private folder marks the first
 * start, which listens on a local socket, and a later start forwards a command with an optional
 * path and waits for a one-byte acknowledgement. The protocol tests check exact frame bytes and
 * how decode treats partial and malformed input. Most other tests run the second instance on a
 * thread of its own through Client or sendRaw, while the test thread spins its event loop so the
 * first instance can serve it. Further tests start the real player binary as first or second
 * start, lower descriptor limits to make accepts fail, and check which folders are refused or
 * chosen. initTestCase points XDG_RUNTIME_DIR at a private folder under the test home, shared by
 * the tests and the players they start.
 */
#include "platform/core/SingleInstance.h"
#include "platform/core/SingleInstanceProtocol.h"
#include "support/TestSupport.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace SingleInstanceProtocol;
using Result = SingleInstance::ForwardResult;

namespace {

// Runs a forward from another thread, as a second process would, so this
// thread's event loop can serve it.
struct Client {
    // Set only after result is written, so result may be read once done is true or after join.
    std::atomic<bool> done{false};
    Result result = Result::NoAnswer;
    // Declared last so done and result are initialised before the thread that writes them starts;
    // moving it above them would let the thread race with their initialisation.
    std::thread thread;

    // The thread builds its own SingleInstance on the same folder and forwards with a 60 second
    // limit, as a separate process would.
    Client(const QString& folder, Command command, const QString& path = QString())
        : thread([this, folder, command, path] {
              SingleInstance second(folder);
              result = second.forward(command, path, 60 * 1000);
              done = true;
          })
    {
    }
    // Joining here keeps the thread from outliving the object whose members it writes.
    ~Client() { join(); }
    void join()
    {
        if (thread.joinable())
            thread.join();
    }
};

// Sends raw bytes (in pieces of `chunk` bytes) from another thread and
// serves the connection here until the server answers or hangs up.
QByteArray sendRaw(const QString& serverName, const QByteArray& bytes, int chunk = 1 << 20)
{
    QByteArray answer;
    std::atomic<bool> finished{false};
    std::thread t([&] {
        QLocalSocket s;
        s.connectToServer(serverName);
        if (s.waitForConnected(30000)) {
            // Stops writing once the server hangs up, so a rejected frame is not pushed further.
            for (int at = 0; at < bytes.size() && s.state() == QLocalSocket::ConnectedState; at += chunk) {
                s.write(bytes.mid(at, chunk));
                s.waitForBytesWritten(30000);
            }
            // Reads until the server closes or 30 seconds pass with no data; the final readAll
            // takes bytes that came with the close.
            while (s.state() == QLocalSocket::ConnectedState && s.waitForReadyRead(30000))
                answer += s.readAll();
            answer += s.readAll();
        }
        finished = true;
    });
    // The server runs on this thread, so its event loop must keep turning while the other thread
    // talks; qWait(5) does that until the worker ends.
    while (!finished)
        QTest::qWait(5);
    t.join();
    return answer;
}

QString melodeckBinary()
{
    return QStringLiteral(MELODECK_BINARY_DIR "/melodeck");
}

// A plain connection to the server's socket, as any process of the user
// could open one; -1 when it could not connect.
int rawConnect(const QString& serverName)
{
    // SOCK_CLOEXEC keeps these sockets out of any player process started while they are open.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    // A server that stopped accepting must not hold the caller for ever.
    const timeval limit {5, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    sockaddr_un addr {};
    addr.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(serverName);
    // addr is zeroed and at most size minus one bytes are copied, so sun_path always ends with a
    // zero byte.
    std::memcpy(addr.sun_path, name.constData(), std::min<size_t>(name.size(), sizeof addr.sun_path - 1));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The lowest descriptor number not in use: with the soft limit set to it,
// the process cannot open anything more.
int lowestFreeDescriptor()
{
    int fd = 0;
    // fcntl with F_GETFD fails for a number that is not open, so the loop stops at the first gap.
    while (::fcntl(fd, F_GETFD) != -1)
        ++fd;
    return fd;
}

int openDescriptors()
{
    // Counts this process's open descriptors from the /proc listing; used to size the flood so the
    // test keeps a margin for itself.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

} // namespace

class SingleInstanceTest : public QObject {
    Q_OBJECT
private:
    // Exported as XDG_RUNTIME_DIR by initTestCase, so players started with the inherited
    // environment use the same folder as SingleInstance(m_runtime).
    QString m_runtime;   // the runtime folder the player processes use

    QString privateFolder(const QString& name)
    {
        // The si- prefix keeps each test's folder apart; owner-only permissions are what
        // SingleInstance accepts, while refusedFolders shows a folder open to others is refused.
        const QString f = TestSupport::homeDir() + QStringLiteral("/si-") + name;
        QDir().mkpath(f);
        QFile::setPermissions(f, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return f;
    }

private slots:
    void initTestCase()
    {
        m_runtime = TestSupport::homeDir() + QStringLiteral("/runtime");
        QDir().mkpath(m_runtime);
        QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // QProcess children started without an environment of their own inherit this value.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime));
    }

    void payloadBytesForNonAsciiPath()
    {
        // "é" is one UTF-16 unit, the clef a surrogate pair.
        const QString path = QStringLiteral("/m/\u00e9") + QString::fromUcs4(U"\U0001D11E") + QStringLiteral(".mp3");
        // 3 + 1 + 2 + 4 = 10 UTF-16 units for "/m/", é, the clef and ".mp3".
        QCOMPARE(path.size(), 10);
        QCOMPARE(cbDataFor(path), 22u);
        const QByteArray expected = QByteArray::fromHex(
            "16000000"                               // cbData = 2 x (10 + 1)
            "2f006d002f00e90034d81edd2e006d0070003300"  // UTF-16LE text
            "0000");                                 // terminating zero
        QCOMPARE(encodePayload(path).toHex(), expected.toHex());
        // A frame is an 8-byte header followed by the payload; a restore frame is the header
        // alone.
        QCOMPARE(encodeCopyData(path), QByteArray("MLDK\x4a\0\0\0", 8) + expected);
        QCOMPARE(encodeRestore(), QByteArray("MLDK\x12\x01\0\0", 8));

        const Frame f = decode(encodeCopyData(path));
        QCOMPARE(int(f.status), int(Frame::Status::Complete));
        QCOMPARE(int(f.command), int(Command::CopyData));
        QCOMPARE(f.path, path);
        // consumed counts the whole frame: 8 header bytes, 4 for cbData, then 22 text bytes, 34 in
        // all.
        QCOMPARE(f.consumed, qsizetype(12 + 22));
    }

    void everyPrefixIsIncomplete()
    {
        // A frame without payload, one with a path and one with an empty path.
        for (const QByteArray& frame : {encodeRestore(), encodeCopyData(QStringLiteral("/a/b.mp3")), encodeCopyData(QString())}) {
            // Every strict prefix, from zero bytes up, must wait for more rather than be refused.
            for (int n = 0; n < frame.size(); ++n)
                QCOMPARE(int(decode(frame.left(n)).status), int(Frame::Status::Incomplete));
            QCOMPARE(int(decode(frame).status), int(Frame::Status::Complete));
        }
        // An empty path survives the round trip as an empty string.
        QCOMPARE(decode(encodeCopyData(QString())).path, QString());
    }

    void malformedFrames_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray head = QByteArray("MLDK\x4a\0\0\0", 8);
        // Writes a 32-bit value in little-endian order for the cbData field.
        const auto u32 = [](quint32 v) { QByteArray b(4, 0); qToLittleEndian(v, b.data()); return b; };
        QTest::newRow("wrong magic") << QByteArray("XLDK\x12\x01\0\0", 8);
        QTest::newRow("garbage start") << QByteArray("GET / HTTP/1.0\r\n");
        // A header whose command value decode does not know.
        QTest::newRow("unknown command") << QByteArray("MLDK\x99\0\0\0", 8);
        QTest::newRow("cbData 0") << head + u32(0);
        // The text is UTF-16, so an odd byte count cannot hold whole units.
        QTest::newRow("cbData odd") << head + u32(5) + QByteArray(5, 'a');
        // kMaxCbData + 2 stays even, so only the size limit can reject it; like the next row it
        // brings no text bytes, so decode must refuse from the length alone instead of waiting.
        QTest::newRow("cbData too large") << head + u32(kMaxCbData + 2);
        QTest::newRow("cbData huge") << head + u32(0xFFFFFFFE);
        // Two units, a and b, with no zero unit at the end.
        QTest::newRow("no terminating zero") << head + u32(4) + QByteArray("a\0b\0", 4);
        // A zero unit in the middle of the text.
        QTest::newRow("zero inside") << head + u32(6) + QByteArray("a\0\0\0b\0", 6);
        // cbData covers only the unit a; the zero after it lies outside the declared text.
        QTest::newRow("cbData short of text") << head + u32(2) + QByteArray("a\0\0\0", 4);
    }

    void malformedFrames()
    {
        QFETCH(QByteArray, bytes);
        // Every row must be Malformed rather than Incomplete.
        QCOMPARE(int(decode(bytes).status), int(Frame::Status::Malformed));
    }

    void lockKeepsOutASecondInstanceUntilReleased()
    {
        const QString folder = privateFolder(QStringLiteral("lock"));
        // Held through a pointer so the test can destroy it midway and so release the lock.
        auto first = std::make_unique<SingleInstance>(folder);
        QVERIFY(first->tryAcquire());
        SingleInstance second(folder);
        QVERIFY(!second.tryAcquire());
        first.reset();
        QVERIFY(second.tryAcquire());
    }

    void staleLockAndSocketAreTakenOver()
    {
        const QString folder = privateFolder(QStringLiteral("stale"));
        SingleInstance probe(folder);
        // A lock of a process that no longer exists, and its socket file.
        QProcess gone;
        // Running true to its end yields the pid of a process that has exited.
        gone.start(QStringLiteral("true"));
        QVERIFY(gone.waitForStarted(30000));
        const qint64 deadPid = gone.processId();
        QVERIFY(gone.waitForFinished(30000));
        QByteArray content;
        {
            // A real QLockFile is locked and read to get the file's layout, then released.
            QLockFile real(probe.lockPath());
            QVERIFY(real.tryLock(0));
            QFile f(probe.lockPath());
            QVERIFY(f.open(QIODevice::ReadOnly));
            content = f.readAll();
            real.unlock();
        }
        // The pid is on the first line, so everything from the first newline on is kept and the
        // dead pid is put in front.
        content = QByteArray::number(deadPid) + content.mid(content.indexOf('\n'));
        TestSupport::writeFile(probe.lockPath(), content);
        // A plain file at the socket path, which listen has to replace.
        TestSupport::writeFile(probe.serverName(), "left over");
        QVERIFY(probe.tryAcquire());
        QVERIFY(probe.listen());
    }

    void forwardDeliversPathThenRestoreAndAcksAfterTheHandler()
    {
        const QString folder = privateFolder(QStringLiteral("deliver"));
        SingleInstance first(folder);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());

        QStringList events;
        const QString path = QStringLiteral("/music/Bj\u00f6rk/\u00c9t\u00e9 Folder");
        std::unique_ptr<Client> client;
        bool clientDoneDuringHandler = true;
        // The handler records whether the client had already finished; it must not have, so the
        // acknowledgement goes out only after the handler returns. client is assigned before the
        // handler can run, since the handler runs only from this thread's event loop inside QTRY.
        connect(&first, &SingleInstance::copyData, this, [&](const QString& p) {
            events << QStringLiteral("copy:") + p;
            clientDoneDuringHandler = client->done;
        });
        connect(&first, &SingleInstance::restore, this, [&] { events << QStringLiteral("restore"); });
        client = std::make_unique<Client>(folder, Command::CopyData, path);
        QTRY_VERIFY_WITH_TIMEOUT(client->done, 60000);
        client->join();
        QCOMPARE(int(client->result), int(Result::Delivered));
        // A copy-data forward raises copyData and then restore, in that order.
        QCOMPARE(events, (QStringList{QStringLiteral("copy:") + path, QStringLiteral("restore")}));
        QVERIFY(!clientDoneDuringHandler);

        // A restore frame brings no path.
        events.clear();
        // A Restore forward raises restore alone.
        Client restoreOnly(folder, Command::Restore);
        QTRY_VERIFY_WITH_TIMEOUT(restoreOnly.done, 60000);
        QCOMPARE(int(restoreOnly.result), int(Result::Delivered));
        QCOMPARE(events, QStringList{QStringLiteral("restore")});
    }

    void malformedFramesAreDroppedAndTheServerGoesOn()
    {
        const QString folder = privateFolder(QStringLiteral("malformed"));
        SingleInstance first(folder);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());
        QSignalSpy copies(&first, &SingleInstance::copyData);
        QSignalSpy restores(&first, &SingleInstance::restore);

        const QByteArray head = QByteArray("MLDK\x4a\0\0\0", 8);
        // Plain text, a cbData of 0x7FFFFFFF with no text, and two units without the terminating
        // zero: each gets no bytes back, the server hanging up instead of acknowledging.
        QCOMPARE(sendRaw(first.serverName(), QByteArray("nonsense")), QByteArray());
        QCOMPARE(sendRaw(first.serverName(), head + QByteArray("\xff\xff\xff\x7f", 4)), QByteArray());
        QCOMPARE(sendRaw(first.serverName(), head + QByteArray("\x04\0\0\0a\0b\0", 8)), QByteArray());
        QCOMPARE(copies.size(), 0);
        QCOMPARE(restores.size(), 0);

        // A good frame in small pieces is still understood.
        QCOMPARE(sendRaw(first.serverName(), encodeCopyData(QStringLiteral("/x.mp3")), 3), QByteArray(1, kAck));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(copies.at(0).at(0).toString(), QStringLiteral("/x.mp3"));
        // The copy-data frame also raised one restore.
        QCOMPARE(restores.size(), 1);
    }

    // The handler puts a question (a nested event loop) and the user takes
    // longer to answer than a silent connection may last; another second
    // start arrives meanwhile. Both are answered, one after the other.
    void aQuestionLeftOpenOutlastsTheIdleLimit()
    {
        const QString folder = privateFolder(QStringLiteral("question"));
        SingleInstance first(folder);
        // The nested loop below lasts 800 ms, eight times this 100 ms idle limit.
        first.setIdleTimeout(100);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());
        QStringList events;
        // depth counts handlers running at once; deepest stays 1 only if the second frame waits
        // until the first handler has returned.
        int depth = 0;
        int deepest = 0;
        std::unique_ptr<Client> second;
        connect(&first, &SingleInstance::copyData, this, [&](const QString& p) {
            events << QStringLiteral("copy:") + p;
            deepest = std::max(deepest, ++depth);
            // Only the first handler starts the second client and then runs a nested event loop,
            // during which the second frame arrives.
            if (!second) {
                second = std::make_unique<Client>(folder, Command::CopyData, QStringLiteral("/b.mp3"));
                QEventLoop question;
                QTimer::singleShot(800, &question, &QEventLoop::quit);
                question.exec();
            }
            --depth;
        });
        connect(&first, &SingleInstance::restore, this, [&] { events << QStringLiteral("restore"); });
        Client one(folder, Command::CopyData, QStringLiteral("/a.m4a"));
        QTRY_VERIFY_WITH_TIMEOUT(one.done && second && second->done, 60000);
        QCOMPARE(int(one.result), int(Result::Delivered));
        QCOMPARE(int(second->result), int(Result::Delivered));
        // Each forward's copy and restore stay together, in the order the forwards came.
        QCOMPARE(events, (QStringList{QStringLiteral("copy:/a.m4a"), QStringLiteral("restore"),
                                      QStringLiteral("copy:/b.mp3"), QStringLiteral("restore")}));
        QCOMPARE(deepest, 1);   // never handled inside another frame's handler
    }

    // Qt closes its server for good when accepting a connection fails (here:
    // no descriptor left); the first instance notices and listens again.
    void serverListensAgainAfterAcceptFailed()
    {
        const QString folder = privateFolder(QStringLiteral("relisten"));
        SingleInstance first(folder);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());
        QVERIFY(first.isListening());

        // Made before the limit is lowered, so the client side needs no new descriptor later.
        const int client = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        QVERIFY(client >= 0);
        sockaddr_un addr {};
        addr.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(first.serverName());
        // The name must fit together with its terminating zero.
        QVERIFY(size_t(name.size()) < sizeof addr.sun_path);
        std::memcpy(addr.sun_path, name.constData(), name.size());
        rlimit normal {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &normal), 0);
        rlimit exhausted = normal;
        exhausted.rlim_cur = rlim_t(lowestFreeDescriptor());
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &exhausted), 0);
        // The connect itself is expected to succeed, as checked below; it is the server's accept
        // that then finds no descriptor free.
        const int connected = ::connect(client, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        const bool stopped = QTest::qWaitFor([&] { return !first.isListening(); }, 10000);
        // The limit is restored and the socket closed before any check, so a failing check cannot
        // leave the process without descriptors.
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &normal), 0);
        ::close(client);
        QCOMPARE(connected, 0);
        QVERIFY(stopped);

        // Nothing is called here: the instance must notice on its own and listen again.
        QTRY_VERIFY_WITH_TIMEOUT(first.isListening(), 10000);
        Client again(folder, Command::Restore);
        QTRY_VERIFY_WITH_TIMEOUT(again.done, 60000);
        QCOMPARE(int(again.result), int(Result::Delivered));
    }

    // The real player, allowed only a few hundred descriptors, under a flood
    // of silent connections far beyond that: it keeps listening, and an
    // ordinary second start still gets through.
    void connectionFloodLeavesThePlayerReachable()
    {
        constexpr rlim_t kPlayerDescriptors = 256;
        rlimit ours {};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &ours), 0);
        // Leaves 64 descriptors spare; with a soft limit of 1024 and 20 open, flood is min(1000,
        // 940) = 940, which passes, while 200 open would give 760, below the 768 the next line
        // asks for.
        const int flood = int(std::min<rlim_t>(1000, ours.rlim_cur - rlim_t(openDescriptors()) - 64));
        QVERIFY2(flood >= 3 * int(kPlayerDescriptors), "the test itself needs more descriptors");

        const QString runtime = privateFolder(QStringLiteral("flood"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QProcess player;
        player.setProcessEnvironment(env);
        // Runs in the child after fork and before exec, so only the player gets the low soft and
        // hard limit.
        player.setChildProcessModifier([] {
            const rlimit few {kPlayerDescriptors, kPlayerDescriptors};
            ::setrlimit(RLIMIT_NOFILE, &few);
        });
        player.start(melodeckBinary(), QStringList());
        QVERIFY(player.waitForStarted(30000));
        SingleInstance probe(runtime);
        // The socket file appears once the player listens; a Restore forward then shows it answers
        // before the flood.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(probe.serverName()), 60000);
        QCOMPARE(int(probe.forward(Command::Restore, QString(), 60000)), int(Result::Delivered));

        std::vector<int> held;
        std::atomic<bool> flooded {false};
        // Opens connections that send nothing and keeps them in held, stopping at flood or at the
        // first connect that fails.
        std::thread attacker([&] {
            for (int i = 0; i < flood; ++i) {
                const int fd = rawConnect(probe.serverName());
                if (fd < 0)
                    break;
                held.push_back(fd);
            }
            flooded = true;
        });
        const bool floodEnded = QTest::qWaitFor([&] { return flooded.load(); }, 120000);
        if (!floodEnded)
            player.kill();   // a connect stuck on a player that stopped accepting
        attacker.join();
        const int connections = int(held.size());

        QProcess second;
        second.setProcessEnvironment(env);
        // An ordinary second start with a folder argument; it has to forward and exit while the
        // flood connections are still open.
        second.start(melodeckBinary(), {TestSupport::homeDir()});
        QVERIFY(second.waitForStarted(30000));
        const bool through = QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 60000);
        // Closed only after the second start ended or the wait ran out.
        for (int fd : held)
            ::close(fd);
        if (!through) {
            second.kill();
            second.waitForFinished(30000);
        }
        const bool playerRunning = player.state() == QProcess::Running;
        // (Only asked when the second start got through: forward() waits for a
        // running player without a time limit.)
        const Result afterwards =
            playerRunning && through ? probe.forward(Command::Restore, QString(), 60000) : Result::NoAnswer;
        // Killed before the checks, so a failing check leaves no player process behind.
        player.kill();
        player.waitForFinished(30000);

        qInfo("%d of %d connections opened", connections, flood);
        // A connect that failed would have ended the loop early and made the count smaller.
        QCOMPARE(connections, flood);
        QVERIFY2(through, "the second start never got through");
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(playerRunning);
        QCOMPARE(int(afterwards), int(Result::Delivered));
    }

    // The folder of the mark and the socket must be ours alone; anything
    // else is refused before a file is put there.
    void refusedFolders_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("open to others") << int(PrivateFolder::Status::OpenToOthers);
        QTest::newRow("link") << int(PrivateFolder::Status::Link);
        QTest::newRow("a file") << int(PrivateFolder::Status::NotAFolder);
        QTest::newRow("another user's") << int(PrivateFolder::Status::NotOurs);
    }

    void refusedFolders()
    {
        QFETCH(int, status);
        // The path differs by status so the rows do not meet; the link's target is a private
        // folder that must stay empty in every row.
        const QString path = TestSupport::homeDir() + QStringLiteral("/refused-") + QString::number(status);
        const QString target = privateFolder(QStringLiteral("link-target"));
        const QByteArray native = QFile::encodeName(path);
        switch (PrivateFolder::Status(status)) {
        case PrivateFolder::Status::OpenToOthers:
            QCOMPARE(::mkdir(native.constData(), 0700), 0);
            QCOMPARE(::chmod(native.constData(), 0777), 0);
            break;
        case PrivateFolder::Status::Link:
            QCOMPARE(::symlink(QFile::encodeName(target).constData(), native.constData()), 0);
            break;
        case PrivateFolder::Status::NotAFolder:
            TestSupport::writeFile(path, "not a folder");
            break;
        case PrivateFolder::Status::NotOurs:
            // Handing a folder to another user needs root, so the row is skipped otherwise.
            if (::geteuid() != 0)
                QSKIP("giving a folder to another user needs root");
            QCOMPARE(::mkdir(native.constData(), 0700), 0);
            QCOMPARE(::chown(native.constData(), 65534, 65534), 0);
            break;
        default:
            QFAIL("no such case");
        }
        SingleInstance instance(path);
        // folderStatus reports the same status the row set up, and every later step is refused.
        QCOMPARE(int(instance.folderStatus()), status);
        QVERIFY(!instance.usable());
        QVERIFY(!instance.tryAcquire());
        QVERIFY(!instance.listen());
        QCOMPARE(int(instance.forward(Command::Restore)), int(Result::NoAnswer));
        // Nothing was put there, nor where the link points.
        const auto entries = [](const QString& dir) {
            return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
        };
        // Looked into only when the path is a real folder; for a link the target is checked next,
        // and a file has nothing to list.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QCOMPARE(entries(path), QStringList());
        QCOMPARE(entries(target), QStringList());
        const QString text = instance.refusalText();
        // The refusal text names the quoted path followed by the reason text for the status.
        QVERIFY2(text.contains(QStringLiteral("\"") + path + QStringLiteral("\": ")
                               + PrivateFolder::reasonText(PrivateFolder::Status(status))),
                 qPrintable(text));
    }

    // Where the mark and the socket go: the runtime folder when it is private,
    // else the program's own folder in the temporary folder, made 0700.
    void folderForTheRunningCopy_data()
    {
        QTest::addColumn<QString>("runtime");   // "" unset, "private", "open"
        QTest::addColumn<bool>("usesRuntime");
        QTest::newRow("private runtime folder") << QStringLiteral("private") << true;
        QTest::newRow("runtime folder unset") << QString() << false;
        QTest::newRow("runtime folder open to others") << QStringLiteral("open") << false;
    }

    void folderForTheRunningCopy()
    {
        QFETCH(QString, runtime);
        QFETCH(bool, usesRuntime);
        // Each row has its own temporary folder; fallback is removed first, so a pass shows
        // SingleInstance made it with mode 0700.
        const QString tmp = privateFolder(QStringLiteral("tmp-") + runtime);
        const QString fallback = tmp + QStringLiteral("/melodeck-") + QString::number(::geteuid());
        QDir(fallback).removeRecursively();
        const QString xdg = TestSupport::homeDir() + QStringLiteral("/xdg-") + runtime;
        QDir().mkpath(xdg);
        // The "open" row gets permissions that let others in, so the runtime folder is refused and
        // the fallback used.
        QVERIFY(QFile::setPermissions(xdg, runtime == QLatin1String("open")
                                               ? QFileDevice::Permissions(0x7755)
                                               : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
        const QByteArray oldTmp = qgetenv("TMPDIR");
        // The environment is changed only around the default construction and restored right
        // after, because later tests and the players they start rely on XDG_RUNTIME_DIR being
        // m_runtime.
        if (runtime.isEmpty())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(xdg));
        qputenv("TMPDIR", QFile::encodeName(tmp));
        SingleInstance instance;
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
        if (oldTmp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTmp);

        QCOMPARE(instance.folder(), usesRuntime ? xdg : fallback);
        QVERIFY(instance.usable());
        struct stat st {};
        // lstat reads the folder itself rather than a link's target, and only the permission bits
        // are compared.
        QCOMPARE(::lstat(QFile::encodeName(instance.folder()).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0700);
    }

    void secondStartWaitsWhileTheFirstIsStarting()
    {
        // The first holds the lock but does not listen yet, so the client cannot connect and keeps
        // retrying; after 300 ms it must still be waiting.
        const QString folder = privateFolder(QStringLiteral("starting"));
        SingleInstance first(folder);
        QVERIFY(first.tryAcquire());
        QSignalSpy copies(&first, &SingleInstance::copyData);
        Client client(folder, Command::CopyData, QStringLiteral("/late.mp3"));
        QTest::qWait(300);   // the client is retrying meanwhile
        QVERIFY(!client.done);
        QVERIFY(first.listen());
        QTRY_VERIFY_WITH_TIMEOUT(client.done, 60000);
        QCOMPARE(int(client.result), int(Result::Delivered));
        QCOMPARE(copies.size(), 1);
    }

    void secondStartTakesOverWhenTheFirstEndsBeforeAnswering()
    {
        const QString folder = privateFolder(QStringLiteral("vanish"));
        auto first = std::make_unique<SingleInstance>(folder);
        QVERIFY(first->tryAcquire());
        Client client(folder, Command::Restore);
        QTest::qWait(200);
        // The first is destroyed without ever listening, which releases the lock; the waiting
        // client takes it and reports BecamePrimary.
        first.reset();
        QTRY_VERIFY_WITH_TIMEOUT(client.done, 60000);
        QCOMPARE(int(client.result), int(Result::BecamePrimary));
    }

    // The real player as the second start: it hands a folder to whoever holds the mark.
    void realSecondStartForwardsAndEnds_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("workingFolder");
        QTest::addColumn<QString>("forwarded");   // empty: only restored
        // A folder with non-ASCII letters under the test home, with an Album subfolder for the
        // relative row.
        const QString folder = TestSupport::homeDir() + QStringLiteral("/M\u00fcsic \u00dcnicode");
        QDir().mkpath(folder + QStringLiteral("/Album"));
        QTest::newRow("folder") << folder << QString() << folder;
        QTest::newRow("mp3") << QStringLiteral("/music/song.mp3") << QString() << QStringLiteral("/music/song.mp3");
        QTest::newRow("m4a") << QStringLiteral("/music/song.m4a") << QString() << QStringLiteral("/music/song.m4a");
        QTest::newRow("no argument") << QString() << QString() << QString();
        // A .txt argument is not forwarded: only the restore arrives.
        QTest::newRow("playlist") << QStringLiteral("/music/list.txt") << QString() << QString();
        // A name relative to the folder the second start runs in reaches the
        // running player as a full path.
        QTest::newRow("relative mp3") << QStringLiteral("song.mp3") << folder << folder + QStringLiteral("/song.mp3");
        // "./Album/" arrives as the plain folder path, with no "./" and no trailing slash.
        QTest::newRow("relative folder") << QStringLiteral("./Album/") << folder << folder + QStringLiteral("/Album");
    }

    void realSecondStartForwardsAndEnds()
    {
        QFETCH(QString, argument);
        QFETCH(QString, workingFolder);
        QFETCH(QString, forwarded);
        // The test itself is the first start on m_runtime; the player started below inherits the
        // same XDG_RUNTIME_DIR and so reaches it.
        SingleInstance first(m_runtime);
        QVERIFY(first.tryAcquire());
        QVERIFY(first.listen());
        QSignalSpy copies(&first, &SingleInstance::copyData);
        QSignalSpy restores(&first, &SingleInstance::restore);

        QProcess second;
        if (!workingFolder.isEmpty())
            second.setWorkingDirectory(workingFolder);
        second.start(melodeckBinary(), argument.isEmpty() ? QStringList() : QStringList{argument});
        QVERIFY(second.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, 60000);
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        // Every second start asks for a restore, with or without a path.
        QCOMPARE(restores.size(), 1);
        if (!forwarded.isEmpty()) {
            QCOMPARE(copies.size(), 1);
            QCOMPARE(copies.at(0).at(0).toString(), forwarded);
        } else {
            QCOMPARE(copies.size(), 0);
        }
    }

    // The real player as the first start: a second start reaches it, and a
    // lock it leaves by dying is taken over.
    void realFirstStartAnswersAndItsLockGoesStaleWhenKilled()
    {
        QProcess player;
        player.start(melodeckBinary(), QStringList());
        QVERIFY(player.waitForStarted(30000));

        SingleInstance probe(m_runtime);
        // The socket file shows the player is listening; the probe cannot take the lock while the
        // player holds it.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(probe.serverName()), 60000);
        QVERIFY(!probe.tryAcquire());
        QCOMPARE(int(probe.forward(Command::Restore)), int(Result::Delivered));

        QProcess second;
        second.start(melodeckBinary(), {TestSupport::homeDir()});
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(player.state(), QProcess::Running);

        // QProcess::kill sends SIGKILL, so the player leaves its lock and socket file behind, and
        // the probe must take both over.
        player.kill();
        QVERIFY(player.waitForFinished(30000));
        QVERIFY(probe.tryAcquire());
        QVERIFY(probe.listen());
    }
};

MELODECK_TEST_MAIN(SingleInstanceTest)
#include "tst_singleinstance.moc"
