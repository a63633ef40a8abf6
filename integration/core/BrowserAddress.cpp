#include "integration/core/BrowserAddress.h"

namespace BrowserAddress {

bool isIgnoredText(const QString& text)
{
    return text.isEmpty() || text == QLatin1String("Done") || text == QLatin1String("Google")
           || text == QLatin1String("Wikipedia, the free encyclopedia");
}

Target interpret(const QString& text)
{
    Target target;
    if (isIgnoredText(text))
        return target;
    const bool separators = text.contains(QLatin1Char('/')) || text.contains(QLatin1Char('\\'));
    // "http:" as the rule has it, and any other scheme written with "://" ("https://").
    const bool schemeColon = (text.size() > 4 && text.at(4) == QLatin1Char(':')) || text.contains(QLatin1String("://"));
    const bool bareDrive = text.size() == 2 && text.at(1) == QLatin1Char(':') && text.at(0).isLetter();
    if (bareDrive || (separators && !schemeColon && !text.startsWith(QLatin1String("www.")))) {
        target.kind = Kind::LocalPath;
        target.localPath = bareDrive ? text + QLatin1Char('/') : text;
        target.url = QUrl::fromLocalFile(target.localPath);
        return target;
    }
    target.kind = Kind::Web;
    // As typed; a bare host name gets the web's scheme.
    target.url = QUrl::fromUserInput(text);
    return target;
}

} // namespace BrowserAddress
