#pragma once
#include <QStringList>

// The titles of the program's prompts that FlashOpenPrompt looks for, in its
// order: a command that finds one open brings it forward instead of running.
class PromptTitles {
public:
    static const QStringList& flashOrder();
};
