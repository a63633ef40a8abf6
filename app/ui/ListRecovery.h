#pragma once
#include <QObject>

class MainWindow;
class RecoveryCopy;

// The master playlist's recovery copy in the running window: kept while the
// list has unsaved changes, offered back at the start after a run that did
// not end normally, removed by a save and by a normal end.
class ListRecovery : public QObject {
    Q_OBJECT
public:
    explicit ListRecovery(MainWindow& window);
    ~ListRecovery() override;

    RecoveryCopy& copy() const { return *m_copy; }
    // Once the window is up: a copy left by the last run is offered back.
    void offerLeftCopy();
    // A normal end: the copy goes, and is not written again.
    void finish();

    static QString questionText(int songs);

private:
    void askAbout(const QStringList& entries);
    void restore(const QStringList& entries);

    MainWindow& m_window;
    RecoveryCopy* m_copy = nullptr;
};
