#pragma once
#include "integration/core/WebEndpoints.h"
#include "integration/ui/BrowserPage.h"
#include <QDialog>
#include <QHash>
#include <QRect>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
struct Settings;

// The built-in browser window ("Melodeck - Web Browser", dialog 333): back
// and forward, the address box with "Go", a search box with the
// encyclopedia's "W" and the search engine's "Go", "Auto search for artist",
// the page, a status line and a loading bar. A top-level window of its own;
// the page comes from the browser plugin (see BrowserLoader).
class BrowserWindow : public QDialog, private BrowserEvents {
    Q_OBJECT
public:
    static constexpr int kDialogId = 333;
    // The loading bar goes back to rest this long after a page is done (its timer 1).
    static constexpr int kProgressRestMs = 300;

    // `factory` may be null: the window then says the browser is missing.
    BrowserWindow(Settings& settings, BrowserPageFactory* factory, WebEndpoints endpoints);
    ~BrowserWindow() override;

    QWidget* control(int id) const;
    BrowserPage* page() const { return m_page; }
    void navigate(const QUrl& url);
    // To the front, focused.
    void bringForward();
    // The first showing: the window grows from its centre to its place.
    void openGrowing();
    static constexpr int kOpenAnimationMs = 70;
    // The artist the search box stands for (what "W" searched last).
    const QString& currentArtist() const { return m_artist; }
    // The search box shows the artist searched for, while "Auto search for artist" is on.
    void setSearchedArtist(const QString& artist);
    void applyStayOnTop(bool onTop);
    void setToolTipsShown(bool shown);
    // The placement is stored; for the program's end as well as the window's.
    void storePlacement() const;

signals:
    // The window's own history moved: the next artist search runs again.
    void historyMoved();
    // "Auto search for artist" was turned on.
    void autoSearchTurnedOn();
    // The window was closed by the user and is about to go.
    void closedByUser();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;   // Escape does not close the window
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // BrowserEvents: the page's news.
    void titleChanged(const QString& title) override;
    void statusTextChanged(const QString& text) override;
    void progressChanged(int progress, int maximum) override;
    void historyChanged(bool canGoBack, bool canGoForward) override;
    void urlChanged(const QUrl& url) override;

    void setUpButtons();
    void setUpTips();
    void goToAddress();
    void searchEncyclopedia();
    void searchWeb();
    void goBack();
    void goForward();
    void refreshGoButton();
    void restProgress();
    void layOut();
    bool keyReleased(QObject* watched, int key);

    Settings& m_settings;
    WebEndpoints m_endpoints;
    BrowserPage* m_page = nullptr;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_search = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QCheckBox* m_auto = nullptr;
    QTimer* m_progressRest = nullptr;
    QString m_artist;
    QSize m_recordedClient;
    QHash<QWidget*, QRect> m_recorded;
    QHash<QWidget*, int> m_anchors;
    QPoint m_dragFrom;
    bool m_dragging = false;
};
