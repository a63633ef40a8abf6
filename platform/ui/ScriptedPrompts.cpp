/*
 * Stands in for the prompts in tests. Constructing one installs it globally and destroying it
 * restores whatever it replaced, so instances must end in reverse order. Each call first appends
 * an Asked record, then takes its answer from the front of the matching queue; an empty queue
 * yields Cancel, an empty result or false.
 */
#include "platform/ui/ScriptedPrompts.h"

ScriptedPrompts::ScriptedPrompts()
{
    m_previous = Prompts::setInstance(this);
}

ScriptedPrompts::~ScriptedPrompts()
{
    Prompts::setInstance(m_previous);
}

Prompts::Answer ScriptedPrompts::message(QWidget*, const QString& caption, const QString& text,
                                         Buttons buttons, Icon)
{
    asked.append({QStringLiteral("message"), caption, text, buttons});
    if (!answers.isEmpty())
        return answers.dequeue();
    // With no scripted answer, an Ok-only box gets Ok; every other box gets Cancel, even a Yes/No
    // box that has no Cancel button.
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

QStringList ScriptedPrompts::openFiles(QWidget*, const FileRequest& r)
{
    asked.append({QStringLiteral("open"), r.title, r.filter, Buttons::Ok, r.folder});
    return files.isEmpty() ? QStringList() : files.dequeue();
}

QString ScriptedPrompts::saveFile(QWidget*, const FileRequest& r)
{
    asked.append({QStringLiteral("save"), r.title, r.filter, Buttons::Ok});
    if (files.isEmpty())
        return {};
    // Save and folder calls share the files queue with openFiles and consume one entry each, using
    // only its first path; an empty list gives an empty string.
    const QStringList next = files.dequeue();
    return next.value(0);
}

QString ScriptedPrompts::chooseFolder(QWidget*, const QString& title, const QString& folder,
                                     const QString& prompt)
{
    asked.append({QStringLiteral("folder"), title, prompt, Buttons::Ok, folder});
    if (files.isEmpty())
        return {};
    return files.dequeue().value(0);
}

bool ScriptedPrompts::chooseFont(QWidget*, QFont& font)
{
    asked.append({QStringLiteral("font"), QString(), QString(), Buttons::Ok});
    if (fonts.isEmpty())
        return false;
    font = fonts.dequeue();
    return true;
}

bool ScriptedPrompts::chooseColor(QWidget*, QColor& color, const QString& title, QList<QColor>* customColors)
{
    asked.append({QStringLiteral("color"), title, QString(), Buttons::Ok});
    // This is recorded before the queue check, so a chooser with no scripted colour still shows
    // what it was given.
    customColorsGiven = customColors ? *customColors : QList<QColor>();
    if (colors.isEmpty())
        return false;
    color = colors.dequeue();
    // An empty customColorsOnOk leaves the caller's list exactly as it was passed in.
    if (customColors && !customColorsOnOk.isEmpty())
        *customColors = customColorsOnOk;
    return true;
}

bool ScriptedPrompts::bringForward(const QString& title)
{
    forwardTitles << title;
    return openTitles.contains(title);
}

void ScriptedPrompts::beep()
{
    ++beeps;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList out;
    for (const Asked& a : asked)
        if (a.kind == QLatin1String("message"))
            out << a.text;
    return out;
}
