#include "toolkit/Memo.h"

#include <QTextDocument>
#include <QTextOption>

namespace Toolkit {

namespace {

bool isBlank(char16_t c)
{
    // Letters of the lesson texts take the quick path.
    if (c < 0x80)
        return c == u' ' || (c >= u'\t' && c <= u'\r');
    if (c >= 0x0400 && c < 0x0530)
        return false;
    return QChar::isSpace(c);
}

bool hasLongWord(const QString &text, qsizetype limit)
{
    qsizetype run = 0;
    for (const QChar c : text) {
        run = isBlank(c.unicode()) ? 0 : run + 1;
        if (run > limit)
            return true;
    }
    return false;
}

} // namespace

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    // Lines wrap at word boundaries; a word wider than the memo is broken.
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Any change not made through replaceText (typing, a text from the
    // layout) means the last text set is no longer what the memo shows.
    connect(document(), &QTextDocument::contentsChanged, this, [this] {
        if (!m_setting)
            m_textKnown = false;
    });
}

void Memo::setTextQuietly(const QString &text)
{
    m_setting = true;
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    // A text with a huge unbroken word would freeze the window in line
    // breaking; such a text (no lesson has one) wraps anywhere instead.
    setWordWrapMode(hasLongWord(text, LongestWord) ? QTextOption::WrapAnywhere
                                                   : QTextOption::WrapAtWordBoundaryOrAnywhere);
    setPlainText(text);
    setUpdatesEnabled(updates);
    m_setting = false;
    m_text = text;
    m_textKnown = true;
}

void Memo::clearText()
{
    setTextQuietly(QString());
}

void Memo::replaceText(const QString &text)
{
    if (m_textKnown && text == m_text)
        return;
    setTextQuietly(text);
}

void Memo::setCentred()
{
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    document()->setDefaultTextOption(option);
}

void Memo::setInert()
{
    setEnabled(false);
    setFocusPolicy(Qt::NoFocus);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Disabled, QPalette::Text,
                     palette.color(QPalette::Active, QPalette::Text));
    palette.setColor(QPalette::Disabled, QPalette::Base,
                     palette.color(QPalette::Active, QPalette::Base));
    setPalette(palette);
}

} // namespace Toolkit
