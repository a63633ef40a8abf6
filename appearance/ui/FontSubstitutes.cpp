#include "appearance/ui/FontSubstitutes.h"
#include <QFont>
#include <QFontDatabase>

const QList<FontSubstitutes::Substitute>& FontSubstitutes::table()
{
    // Debian's fonts-dseg, fonts-kaushanscript and fonts-liberation2.
    static const QList<Substitute> substitutes = {
        {QStringLiteral("Digital dream Fat"), {QStringLiteral("DSEG7 Classic")}},
        {QStringLiteral("Kaushan Script"), {QStringLiteral("Liberation Serif")}},
        {QStringLiteral("KaushanScript-Regular"), {QStringLiteral("Kaushan Script"), QStringLiteral("Liberation Serif")}},
        {QStringLiteral("Arial"), {QStringLiteral("Liberation Sans")}},
        {QStringLiteral("Times New Roman"), {QStringLiteral("Liberation Serif")}},
    };
    return substitutes;
}

QStringList FontSubstitutes::install()
{
    QStringList replaced;
    for (const Substitute& s : table()) {
        if (QFontDatabase::hasFamily(s.face))
            continue;
        QStringList present;
        for (const QString& standIn : s.standIns)
            if (QFontDatabase::hasFamily(standIn))
                present << standIn;
        if (present.isEmpty())
            continue;
        // Removing first means a repeated call replaces the list instead of adding to it. For
        // example, KaushanScript-Regular with only Liberation Serif installed maps to that one
        // font.
        QFont::removeSubstitutions(s.face);
        QFont::insertSubstitutions(s.face, present);
        replaced << s.face;
    }
    return replaced;
}
