#pragma once
#include <QColor>
#include <QString>
#include <functional>

// Text work on a skin's style sheet, without widgets.
namespace SkinStyleText {

// Every url(...) given to `map`, replaced by its answer (quotes dropped).
QString mapUrls(const QString& sheet, const std::function<QString(const QString&)>& map);

// Every colour written as #rgb, #rrggbb, #aarrggbb, rgb(r, g, b) or
// rgba(r, g, b, a) given to `map`, written back as #aarrggbb (or #rrggbb when opaque).
QString mapColors(const QString& sheet, const std::function<QColor(const QColor&)>& map);

// The rules of `sheet` restricted to widgets carrying `attribute`
// (e.g. [skinSchema="dark"]) and to everything inside them: each selector
// S becomes "*<attribute> S" and S with the attribute on its subject. Comments
// are dropped; @-rules are not part of Qt style sheets and are dropped too.
QString scopeTo(const QString& sheet, const QString& attribute);

// The colorize filter: each colour's lightness in the given hue and
// saturation (0-255), blended over the original by `blendPercent` (100 and
// above: the colorized colour alone). Hue 0, saturation 0 is the grayscale filter.
QColor colorize(const QColor& color, int hue, int saturation, int blendPercent);
QColor grayscale(const QColor& color);

}
