#pragma once
#include <QImage>
#include <QWidget>

// Shows one picture file stretched to the whole control, without keeping
// its aspect ratio. The file is decoded by its content, whatever its name
// says. Without a picture the control draws nothing of its own.
class PictureControl : public QWidget {
    Q_OBJECT
public:
    explicit PictureControl(QWidget* parent = nullptr);
    // Takes the place of a control built from a dialog table (its number,
    // geometry, name and stacking) and deletes it.
    static PictureControl* replace(QWidget* control);

    // True when the file was read; the control then redraws itself (a file
    // that is not a picture reads but shows nothing).
    bool load(const QString& path);
    // A picture read elsewhere (by a worker) from `path`.
    void show(const QString& path, const QImage& image);
    void clear();

    bool hasImage() const { return !m_image.isNull(); }
    const QImage& image() const { return m_image; }
    const QString& path() const { return m_path; }

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    QString m_path;
};
