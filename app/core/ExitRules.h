#pragma once
#include <QString>
#include <QStringList>

// What the exit command decides before the player closes: whether running
// work refuses it, which open prompts it brings forward instead, and which
// save question it asks.
class ExitRules {
public:
    struct Work {
        bool saving = false;    // the playlist save worker
        bool sorting = false;   // a sort or a duplicate removal
        bool loading = false;   // the list loader, or another list worker
    };
    // The transient message that refuses the exit; empty when nothing refuses.
    static QString refusal(const Work& work);

    // The prompts that keep the exit from going on: FlashOpenPrompt's and a few more.
    static QStringList exitPromptTitles();

    struct Playlist {
        bool startedWithArgument = false;
        bool saveReminders = true;   // "Save Reminders"
        int rowCount = 0;
        bool hasPath = false;        // a saved playlist; an unsaved one has none
        bool modified = false;
        bool repaired = false;       // broken links were removed while playing
    };
    struct Question {
        enum class Kind { None, Changes, Repairs };
        Kind kind = Kind::None;
        QString caption;
        QString text;
    };
    // The save offer (Yes, No, Cancel), or Kind::None when none is asked.
    static Question saveQuestion(const Playlist& playlist);

    // Escape's question (Yes, No).
    static QString closeQuestion() { return QStringLiteral("Do you want close the Player!"); }
};
