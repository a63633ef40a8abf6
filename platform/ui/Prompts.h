#pragma once
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QWidget;

// Everything that asks the user goes through here: message boxes and the
// file, folder, font and colour choosers. The program uses QtPrompts; tests
// install ScriptedPrompts and script the answers.
class Prompts {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Error, Question };
    enum class Answer { Ok, Cancel, Yes, No };

    struct FileRequest {
        QString title;
        QString folder;        // starting folder
        QString fileName;      // proposed name (save)
        QString filter;        // Qt filter text, e.g. "Playlist (*.txt)"
        bool multiSelect = false;
        bool confirmOverwrite = true;   // save: the chooser asks before replacing a file
    };

    virtual ~Prompts() = default;

    // A message box owned by `owner`, top-most, with the program icon.
    virtual Answer message(QWidget* owner, const QString& caption, const QString& text,
                           Buttons buttons = Buttons::Ok, Icon icon = Icon::None) = 0;
    // Empty list / string when cancelled.
    virtual QStringList openFiles(QWidget* owner, const FileRequest& request) = 0;
    virtual QString saveFile(QWidget* owner, const FileRequest& request) = 0;
    // `prompt` is shown above the folders (may be empty).
    virtual QString chooseFolder(QWidget* owner, const QString& title, const QString& folder,
                                 const QString& prompt) = 0;
    virtual bool chooseFont(QWidget* owner, QFont& font) = 0;
    // `title` names the chooser; `customColors`, when given, are the
    // chooser's custom colours going in and, on OK, coming back.
    virtual bool chooseColor(QWidget* owner, QColor& color, const QString& title, QList<QColor>* customColors) = 0;

    // Brings an open prompt with this window title to the front; false when none is open.
    virtual bool bringForward(const QString& title) = 0;
    virtual void beep() = 0;

    // The prompts everything uses; QtPrompts unless a test installed its own.
    static Prompts& instance();
    // Installs `prompts` (nullptr restores QtPrompts); returns the one it replaced.
    static Prompts* setInstance(Prompts* prompts);
};

class QtPrompts : public Prompts {
public:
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
};
