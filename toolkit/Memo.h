#pragma once

#include <QPlainTextEdit>

namespace Toolkit {

// A multi-line text control that shows whole texts. Setting the text it
// already shows leaves it untouched, scroll position included.
//
// Lines wrap at word boundaries. Qt's line breaking is quadratic in the
// length of a run without a break opportunity, so a run longer than
// LongestWord wraps anywhere instead; everything else, on the same line or
// on others, still wraps at word boundaries, and the text is never changed.
class Memo : public QPlainTextEdit
{
public:
    // The most text a memo takes; a longer text is refused.
    static constexpr qint64 Capacity = 64 * 1024 * 1024;

    // Longest run without a break opportunity that word wrapping handles.
    static constexpr qsizetype LongestWord = 2000;

    explicit Memo(QWidget *parent = nullptr);

    void clearText();
    // Lines are separated by '\n'. Repaints once.
    void replaceText(const QString &text);

    // Lines centred, for the intro window.
    void setCentred();
    // Disabled, yet drawn in the window-text colour rather than greyed out.
    void setInert();
    // Read-only, yet the caret moves and the keyboard selects and copies.
    void setReadable();

    // Whether a line holds a run longer than `limit` characters with no
    // place where Qt's line breaker may break it.
    static bool hasLongRun(QStringView line, qsizetype limit = LongestWord);

private:
    void setTextQuietly(const QString &text);

    QString m_text;
    bool m_textKnown = false;
    bool m_setting = false;
};

} // namespace Toolkit
