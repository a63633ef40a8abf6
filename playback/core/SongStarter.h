#pragma once
#include <QString>

class SongChooser;

// Starting the chosen song on the device and taking its answer: a missing
// file is taken out of the list and the next row tried (twenty missing in a
// row stop with a message), an open that fails is retried, skipped or told,
// and an open that succeeds makes its row the current and last played row.
class SongStarter {
public:
    explicit SongStarter(SongChooser& chooser);

    void start();
    void songOpened(const QString& path, qint32 lengthMs);
    void songOpenFailed(const QString& path);
    // The device took the song while getting ready and then found it has no sound.
    void deviceMissing();
    // Playback stopped: nothing is open any more.
    void forget() { m_loadedPath.clear(); }

    QString loadedPath() const { return m_loadedPath; }
    int openFailures() const { return m_openFailures; }
    int missingFiles() const { return m_missingFiles; }

private:
    bool openFailed(const QString& path);   // true when the start ends here
    void noDevice();
    void missingSong();

    SongChooser& m_chooser;
    QString m_loadedPath;        // the song given to the device
    int m_openRow = -1;          // the caret row the opening song came from
    bool m_openFromQueue = false;
    int m_openFailures = 0;      // opens failed in a row
    int m_missingFiles = 0;      // missing files met in a row
};
