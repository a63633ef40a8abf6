#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The program names its fonts as it always has ("Arial", "Digital dream
// Fat", "Kaushan Script", "Times New Roman"). Where such a face is not on
// the system, a free font of the same role takes its place by name, so
// every window just asks for the face it wants.
class FontSubstitutes {
public:
    struct Substitute {
        QString face;             // the name the program asks for
        QStringList standIns;     // the free fonts that take its place, best first
    };
    static const QList<Substitute>& table();

    // Registers, for every face of the table that the system lacks, those of
    // its stand-ins the system has. Needs the application object; once at
    // start (tests call it too). Returns the faces that got a stand-in.
    static QStringList install();
};
