/*
 * Shows the splash picture with the version text in a frameless, always-on-top window that closes
 * itself. showCentred places it and starts the CloseSplash timer. onTimer closes it when that
 * timer fires, and closeEvent stops every timer and repaints the owner. The window deletes itself
 * on close, so nothing else frees it.
 */
#include "appearance/ui/SplashWindow.h"
#include "appearance/core/AboutTexts.h"
#include "platform/core/TimerTable.h"
#include "resources/ResourceArt.h"
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

SplashWindow::SplashWindow(const QString& version, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(ResourceArt::bitmap(kBitmap)),
      m_text(AboutTexts::splashText(version)),
      m_timers(new TimerTable([this](int id) { onTimer(AboutTimer(id)); }, this))
{
    setObjectName(QStringLiteral("Splash"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);   // the main window keeps the keyboard
    // paintEvent covers every pixel with the picture, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // A name of its own: whoever looks for the player's window by its title finds the window.
    setWindowTitle(QStringLiteral("Melodeck Splash"));
    setAccessibleName(QStringLiteral("Melodeck"));
    setFixedSize(m_picture.size());
}

void SplashWindow::showCentred()
{
    const QWidget* owner = parentWidget();
    // Uses the owner's screen when there is one, else the primary screen; with neither, the window
    // stays where Qt puts it.
    QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        QRect place(QPoint(), size());
        // Example: a 400 x 300 picture on a 1920 x 1080 screen at the origin lands with its top
        // left at (760, 390).
        place.moveCenter(screen->geometry().center());
        move(place.topLeft());
    }
    show();
    // Armed after show, so the 1200 ms count starts once the splash is on screen.
    m_timers->start(int(AboutTimer::CloseSplash), kShowMs);
}

void SplashWindow::onTimer(AboutTimer id)
{
    // Other timer ids are ignored; the timer is stopped before closing so it cannot fire again.
    if (id != AboutTimer::CloseSplash)
        return;
    m_timers->stop(int(id));
    close();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_picture);
    // The two lines end 10 pixels above the bottom edge, centred.
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(13);
    font.setWeight(QFont::Thin);
    p.setFont(font);
    p.setPen(QColor(200, 200, 200));
    p.drawText(rect().adjusted(0, 0, 0, -10), Qt::AlignHCenter | Qt::AlignBottom, m_text);
}

void SplashWindow::closeEvent(QCloseEvent* event)
{
    // Stops timers first so none fires on a window that WA_DeleteOnClose is about to delete.
    m_timers->stopAll();
    QWidget::closeEvent(event);
    if (QWidget* owner = parentWidget())
        owner->update();
}
