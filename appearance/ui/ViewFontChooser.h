#pragma once
#include "appearance/core/ViewFonts.h"
#include <QFont>
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

class QFontDialog;
class QWidget;

// The font chooser of the two views: our own dialog (not the desktop's),
// titled after the view, scalable fonts only, sizes held inside the view's
// limits, centred in the work area. Every change of face, style or size is
// tried on the view 50 ms later; Cancel puts the starting font back.
class ViewFontChooser : public QObject {
    Q_OBJECT
public:
    static constexpr int kPreviewMs = 50;
    using Preview = std::function<void(const QFont&)>;

    // `start` is the view's font, in points; `preview` shows a font on the view.
    ViewFontChooser(ViewFonts::Which which, const QFont& start, Preview preview, QWidget* owner);
    ~ViewFontChooser() override;

    // Runs the chooser modally. The chosen font, or nothing after Cancel
    // (then the starting font has been shown again).
    std::optional<QFont> exec();

    QFontDialog* dialog() const { return m_dialog; }
    // The font the chooser showed on opening: the nearest to `start` among its
    // faces and styles. An answer equal to it means nothing was changed.
    QFont openedWith() const { return m_openedWith; }
    bool previewPending() const { return m_preview.isActive(); }

private:
    void fontChanged(const QFont& font);
    void hideSizesOutOfRange();

    ViewFonts::Which m_which;
    QFont m_start;
    QFont m_openedWith;
    Preview m_show;
    QFontDialog* m_dialog = nullptr;
    QTimer m_preview;
};
