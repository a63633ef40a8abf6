#include "appearance/ui/SkinEngine.h"
#include "appearance/core/AppearanceOptions.h"
#include "appearance/core/BuiltInSkins.h"
#include "appearance/core/SkinChoice.h"
#include "appearance/core/SkinStyleText.h"
#include "appearance/ui/SkinSchema.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDynamicPropertyChangeEvent>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QStyle>
#include <QTemporaryDir>
#include <QWidget>

namespace {
constexpr const char* kOwnPalette = "skinPaletteSet";   // the engine gave this widget its palette
const QString kDarkAttribute = QStringLiteral("[skinSchema=\"dark\"]");

QPalette mapPalette(QPalette palette, QColor (*map)(const QColor&))
{
    for (int g = 0; g < QPalette::NColorGroups; ++g)
        for (int r = 0; r < QPalette::NColorRoles; ++r) {
            const auto group = QPalette::ColorGroup(g);
            const auto role = QPalette::ColorRole(r);
            palette.setColor(group, role, map(palette.color(group, role)));
        }
    return palette;
}

// The widget itself or the nearest widget around it that carries a mark.
const QWidget* markedFrom(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (SkinSchema::isDark(w) || SkinSchema::isUnskinned(w))
            return w;
    return nullptr;
}

QPalette& platformLook()
{
    // Taken once, before any skin went on the application, with every role
    // set: a widget given it keeps all of it, whatever the application's.
    static QPalette palette = [] {
        const QPalette app = QApplication::palette();
        QPalette full;
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r)
                full.setColor(QPalette::ColorGroup(g), QPalette::ColorRole(r),
                              app.color(QPalette::ColorGroup(g), QPalette::ColorRole(r)));
        return full;
    }();
    return palette;
}
}

SkinEngine::SkinEngine(AppearanceOptions& options, const QString& dataFolder, QObject* parent)
    : QObject(parent), m_options(options), m_dataFolder(dataFolder)
{
    platformPalette();
    connect(&m_options, &AppearanceOptions::skinChanged, this, &SkinEngine::refresh);
    connect(&m_options, &AppearanceOptions::optionChanged, this, [this](AppearanceOptions::Option option) {
        if (option == AppearanceOptions::Option::UseTheme || option == AppearanceOptions::Option::GrayscaleFilter)
            refresh();
    });
    // The marks are read when they change, whatever window sets them.
    qApp->installEventFilter(this);
}

SkinEngine::~SkinEngine()
{
    qApp->removeEventFilter(this);
    if (!m_appliedKey.isEmpty()) {
        qApp->setStyleSheet(QString());
        QApplication::setPalette(platformPalette());
    }
}

QPalette SkinEngine::platformPalette() { return platformLook(); }

bool SkinEngine::isSkinFile(const QString& path) { return SkinFile::read(path, platformPalette()).has_value(); }

QPalette SkinEngine::darkPalette() const
{
    if (!m_dark)
        return m_palette;
    return m_gray ? mapPalette(m_dark->palette, &SkinStyleText::grayscale) : m_dark->palette;
}

void SkinEngine::refresh()
{
    const bool useTheme = m_options.isOn(AppearanceOptions::Option::UseTheme);
    const QString theme = m_options.theme();
    // The model announces a skin several times over at start and on a choice;
    // the file in use is read once, not on every announcement.
    if (!useTheme || theme.isEmpty())
        m_skin.reset();
    else if (!m_skin || m_skin->path != theme)
        m_skin = SkinFile::read(theme, platformPalette());
    m_gray = SkinChoice::grayscaleActive(m_options.isOn(AppearanceOptions::Option::GrayscaleFilter), skinned(), theme);
    if (!m_dark || m_dark->path != m_dataFolder + BuiltInSkins::darkSchemaFile())
        m_dark = SkinFile::read(m_dataFolder + BuiltInSkins::darkSchemaFile(), platformPalette());

    QString key;
    if (m_skin)
        key = m_skin->path + (m_gray ? QStringLiteral("|gray") : QString());
    if (key == m_appliedKey)
        return;
    m_appliedKey = key;
    // A style sheet going on the application again gives the widgets that
    // inherit their window's font the application's font instead. Fonts are
    // the user's choice, not the skin's: each widget keeps the one it had.
    QHash<QWidget*, QFont> fonts;
    for (QWidget* w : QApplication::allWidgets())
        if (w->testAttribute(Qt::WA_WState_Polished))
            fonts.insert(w, w->font());
    if (m_skin) {
        m_palette = m_gray ? mapPalette(m_skin->palette, &SkinStyleText::grayscale) : m_skin->palette;
        QApplication::setPalette(m_palette);
        qApp->setStyleSheet(styleSheetFor(*m_skin, m_gray));
    } else {
        m_palette = platformPalette();
        qApp->setStyleSheet(QString());
        QApplication::setPalette(m_palette);
    }
    for (QWidget* w : QApplication::allWidgets())
        if (auto it = fonts.constFind(w); it != fonts.cend() && w->font() != *it)
            w->setFont(*it);
    // The marked widgets follow the new look.
    for (QWidget* w : QApplication::allWidgets())
        if (markedFrom(w) || w->property(kOwnPalette).toBool())
            paintMarked(w);
    emit lookChanged();
}

QString SkinEngine::styleSheetFor(const SkinFile& skin, bool gray)
{
    QString sheet = skin.styleSheet;
    // The dark schema comes after the skin, so a marked widget takes its rules.
    if (m_dark)
        sheet += QLatin1Char('\n') + SkinStyleText::scopeTo(m_dark->styleSheet, kDarkAttribute);
    if (!gray)
        return sheet;
    sheet = SkinStyleText::mapColors(sheet, &SkinStyleText::grayscale);
    return SkinStyleText::mapUrls(sheet, [this](const QString& path) { return grayPicture(path); });
}

QString SkinEngine::grayPicture(const QString& path)
{
    // The skin's pictures go through the filter too: gray copies for the run.
    if (!m_grayPictures)
        m_grayPictures = std::make_unique<QTemporaryDir>();
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Md5).toHex();
    const QString copy = m_grayPictures->filePath(QString::fromLatin1(hash) + QStringLiteral(".png"));
    if (QFileInfo::exists(copy))
        return copy;
    QImage image(path);
    if (image.isNull())
        return path;
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = SkinStyleText::grayscale(QColor::fromRgba(line[x])).rgba();
    }
    return image.save(copy, "PNG") ? copy : path;
}

void SkinEngine::markWidget(QWidget* widget)
{
    // The mark holds for everything inside the marked widget: under a style
    // sheet a palette does not pass from a widget to its children by itself.
    paintMarked(widget);
    for (QWidget* child : widget->findChildren<QWidget*>())
        paintMarked(child);
}

void SkinEngine::paintMarked(QWidget* widget)
{
    const QWidget* marked = skinned() ? markedFrom(widget) : nullptr;
    if (marked) {
        widget->setPalette(SkinSchema::isDark(marked) ? darkPalette() : platformPalette());
        widget->setProperty(kOwnPalette, true);
    } else if (widget->property(kOwnPalette).toBool()) {
        // Back to what it inherits.
        widget->setPalette(QPalette());
        widget->setProperty(kOwnPalette, QVariant());
    }
}

bool SkinEngine::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::DynamicPropertyChange) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName();
        if (name == "skinSchema" || name == "unskinned")
            markWidget(widget);
    } else if (event->type() == QEvent::Polish && skinned() && markedFrom(widget)) {
        paintMarked(widget);   // made inside a marked window after the mark
    }
    return QObject::eventFilter(watched, event);
}
