#include "app/core/RecoveryCopy.h"
#include "playlist/core/PlaylistFile.h"
#include "playlist/core/PlaylistModel.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

RecoveryCopy::RecoveryCopy(PlaylistModel& model, std::function<bool()> unsaved, const QString& path,
                           QObject* parent)
    : QObject(parent), m_model(model), m_unsaved(std::move(unsaved)), m_path(path)
{
    m_foundAtStart = QFileInfo::exists(m_path);
    m_copyOnDisk = m_foundAtStart;
    m_writer.setMaxThreadCount(1);
    m_writer.setExpiryTimeout(-1);
    m_delay.setSingleShot(true);
    m_delay.setInterval(kDelayMs);
    connect(&m_delay, &QTimer::timeout, this, &RecoveryCopy::check);
    for (auto signal : {&PlaylistModel::rowsInserted, &PlaylistModel::rowsRemoved, &PlaylistModel::reset})
        connect(&m_model, signal, this, &RecoveryCopy::listChanged);
    connect(&m_model, &PlaylistModel::rowsChanged, this, &RecoveryCopy::listChanged);
    connect(&m_model, &PlaylistModel::modifiedChanged, this, &RecoveryCopy::listChanged);
}

RecoveryCopy::~RecoveryCopy()
{
    m_writer.waitForDone();
}

QString RecoveryCopy::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
        + QStringLiteral("/Recovered Playlist.txt");
}

void RecoveryCopy::listChanged()
{
    // The first change arms the look; later ones ride on it, so a steady
    // stream of changes still gets written within the delay.
    if (!m_finished && !m_delay.isActive())
        m_delay.start();
}

void RecoveryCopy::post(std::function<void()> work)
{
    // The destructor waits for the writer, so `this` outlives every step;
    // a queued call to it is dropped if it is gone by then.
    m_writer.start([this, work = std::move(work)] {
        work();
        QMetaObject::invokeMethod(this, [this] { emit settled(); }, Qt::QueuedConnection);
    });
}

void RecoveryCopy::check()
{
    if (m_finished)
        return;
    if (!m_unsaved()) {
        discard();
        return;
    }
    const QStringList& list = m_model.master();
    if (m_copyOnDisk && list == m_written)
        return;
    m_written = list;   // shared, not copied: the list copies itself when next changed
    m_copyOnDisk = true;
    const QString path = m_path;
    post([path, list = m_written] {
        QDir().mkpath(QFileInfo(path).absolutePath());
        PlaylistFile::write(path, list);
    });
}

void RecoveryCopy::discard()
{
    m_delay.stop();
    if (!m_copyOnDisk)
        return;
    m_copyOnDisk = false;
    m_written.clear();
    const QString path = m_path;
    post([path] { QFile::remove(path); });
}

void RecoveryCopy::finish()
{
    discard();
    m_finished = true;
    m_writer.waitForDone();
}

void RecoveryCopy::readCopy(std::function<void(bool ok, const QStringList& entries)> done)
{
    const QString path = m_path;
    m_writer.start([this, path, done = std::move(done)] {
        const PlaylistFile::Result r = PlaylistFile::read(path, PlaylistFile::Options::forEditor(true));
        QMetaObject::invokeMethod(this, [done, ok = r.ok(), entries = r.entries] { done(ok, entries); },
                                  Qt::QueuedConnection);
    });
}
