#pragma once
#include "platform/ui/Prompts.h"
#include <QQueue>
#include <QVariant>

// Prompts for tests: answers come from queues filled by the test, every
// question is recorded. An empty queue answers Cancel / nothing.
class ScriptedPrompts : public Prompts {
public:
    struct Asked {
        QString kind;      // "message", "open", "save", "folder", "font", "color"
        QString caption;   // caption or dialog title
        QString text;      // message text (or the filter for file dialogs)
        Buttons buttons = Buttons::Ok;
        QString folder;    // the folder a file or folder chooser starts in
    };

    ScriptedPrompts();             // installs itself
    ~ScriptedPrompts() override;   // restores the prompts it replaced

    QQueue<Answer> answers;
    QQueue<QStringList> files;     // for openFiles / saveFile (first entry) / chooseFolder
    QQueue<QFont> fonts;
    QQueue<QColor> colors;
    QList<QColor> customColorsGiven;   // the custom colours the last colour chooser started with
    QList<QColor> customColorsOnOk;    // what the colour chooser hands back on OK (empty: unchanged)
    QList<Asked> asked;
    QStringList forwardTitles;     // titles passed to bringForward
    QStringList openTitles;        // titles bringForward pretends are open
    int beeps = 0;

    Answer message(QWidget* owner, const QString& caption, const QString& text,
                   Buttons buttons, Icon icon) override;
    QStringList openFiles(QWidget* owner, const FileRequest& request) override;
    QString saveFile(QWidget* owner, const FileRequest& request) override;
    QString chooseFolder(QWidget* owner, const QString& title, const QString& folder,
                         const QString& prompt) override;
    bool chooseFont(QWidget* owner, QFont& font) override;
    bool chooseColor(QWidget* owner, QColor& color, const QString& title, QList<QColor>* customColors) override;
    bool bringForward(const QString& title) override;
    void beep() override;

    // The texts of the message boxes shown so far.
    QStringList messages() const;

private:
    Prompts* m_previous = nullptr;
};
