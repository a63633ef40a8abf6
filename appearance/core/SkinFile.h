#pragma once
#include <QPalette>
#include <QString>
#include <QStringList>
#include <optional>

// A skin of ours: a small UTF-8 text file ("*.skn"), alone or in a folder
// with the pictures it names beside it.
//
//   [Melodeck Skin]
//   Name=Dark
//   [Palette]
//   Window=#2d2d30            a colour per palette role, for every group ...
//   Disabled.WindowText=#6d6d6d   ... or for one group
//   [Style]
//   QPushButton { border-image: url(button.png) 4; }   a Qt style sheet to the end
//
// Pictures named by url() are found beside the skin file.
struct SkinFile {
    static constexpr const char* kSignature = "[Melodeck Skin]";

    QString path;            // the file read
    QString name;            // "Name=" of the header
    QPalette palette;        // the roles the file gives, over the standard palette it was read with
    QString styleSheet;      // url()s made absolute
    QStringList missingPictures;   // url()s whose file is not there

    // Reads `path`; nothing when it is not a skin of ours (no signature, a
    // colour that does not parse, an unknown role). `base` gives the roles
    // the file leaves out.
    static std::optional<SkinFile> read(const QString& path, const QPalette& base);
    static std::optional<SkinFile> parse(const QByteArray& text, const QString& folder, const QPalette& base);
};
