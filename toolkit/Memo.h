#pragma once

#include <QPlainTextEdit>

namespace Toolkit {

// A multi-line text control that shows whole texts. Setting the text it
// already shows leaves it untouched, scroll position included.
class Memo : public QPlainTextEdit
{
public:
    // The most text a memo takes; a longer text is refused.
    static constexpr qint64 Capacity = 64 * 1024 * 1024;

    explicit Memo(QWidget *parent = nullptr);

    void clearText();
    // Lines are separated by '\n'. Repaints once.
    void replaceText(const QString &text);

    // Lines centred, for the intro window.
    void setCentred();
    // Disabled, yet drawn in the window-text colour rather than greyed out.
    void setInert();

    // Longest run without a break opportunity that word wrapping handles;
    // Qt's line breaking is quadratic in the length of an unbreakable run.
    static constexpr qsizetype LongestWord = 2000;

private:
    void setTextQuietly(const QString &text);

    QString m_text;
    bool m_textKnown = false;
    bool m_setting = false;
};

} // namespace Toolkit
