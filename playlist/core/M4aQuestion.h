#pragma once
#include <QString>
#include <functional>

// The question about turning on M4A support, asked at most once until
// reset() (timer 25 after a forwarded folder allows it again).
class M4aQuestion {
public:
    static inline const QString kText = QStringLiteral(
        "Files being added included M4a files.\n\nDo you want to turn on M4a file support in melodeck?\n\n"
        "It is currently set to off.");

    // `ask` shows the Yes/No question and returns true for Yes.
    explicit M4aQuestion(std::function<bool()> ask = {}) : m_ask(std::move(ask)) {}
    void setAsk(std::function<bool()> ask) { m_ask = std::move(ask); }

    // Asks when M4A is off, the path ends in ".M4A" and it was not asked yet;
    // Yes turns allowM4a on. Returns true when the question was shown.
    bool askFor(const QString& path, bool& allowM4a);

    bool asked() const { return m_asked; }
    void reset() { m_asked = false; }

private:
    std::function<bool()> m_ask;
    bool m_asked = false;
};
