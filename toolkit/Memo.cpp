#include "toolkit/Memo.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

namespace Toolkit {

namespace {

// The plain-text layout, except that a line with an over-long run is laid out
// with WrapAnywhere. The wrap mode is a property of the whole document, and
// the base class lays a line out with the document's option at that moment,
// so the option is switched around exactly the calls that lay out one line;
// the notifications the switch itself raises are swallowed.
class RunAwareLayout : public QPlainTextDocumentLayout
{
public:
    explicit RunAwareLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        auto *self = const_cast<RunAwareLayout *>(this);
        if (block.isValid() && block.layout()->lineCount() == 0) {
            const Switch mode(self, wrapModeFor(block));
            return QPlainTextDocumentLayout::blockBoundingRect(block);
        }
        return QPlainTextDocumentLayout::blockBoundingRect(block);
    }

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override
    {
        if (m_switching)
            return;
        // A change inside one line lays that line out at once.
        const QTextDocument *doc = document();
        const QTextBlock first = doc->findBlock(from);
        const QTextBlock last = doc->findBlock(std::max(0, from + charsRemoved + charsAdded - 1));
        const Switch mode(this, first == last ? wrapModeFor(first) : restingMode());
        QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
    }

private:
    // The mode the memo asked for, whatever a switch has set for the moment.
    QTextOption::WrapMode restingMode() const
    {
        return m_depth > 0 ? m_resting : document()->defaultTextOption().wrapMode();
    }

    QTextOption::WrapMode wrapModeFor(const QTextBlock &block) const
    {
        const QTextOption::WrapMode resting = restingMode();
        if (resting != QTextOption::WrapAtWordBoundaryOrAnywhere || !block.isValid()
            || block.length() <= Memo::LongestWord + 1 || !Memo::hasLongRun(block.text()))
            return resting;
        return QTextOption::WrapAnywhere;
    }

    // The document wraps in the given mode while this lives; nested switches
    // (a layout that makes the view lay out other lines) restore in order.
    class Switch
    {
    public:
        Switch(RunAwareLayout *layout, QTextOption::WrapMode mode) : m_layout(layout)
        {
            if (layout->m_depth++ == 0)
                layout->m_resting = layout->document()->defaultTextOption().wrapMode();
            m_previous = layout->document()->defaultTextOption().wrapMode();
            set(mode);
        }
        ~Switch()
        {
            set(m_previous);
            --m_layout->m_depth;
        }
        Switch(const Switch &) = delete;
        Switch &operator=(const Switch &) = delete;

    private:
        void set(QTextOption::WrapMode mode)
        {
            QTextDocument *doc = m_layout->document();
            QTextOption option = doc->defaultTextOption();
            if (option.wrapMode() == mode)
                return;
            option.setWrapMode(mode);
            m_layout->m_switching = true;
            doc->setDefaultTextOption(option);
            m_layout->m_switching = false;
        }
        RunAwareLayout *m_layout;
        QTextOption::WrapMode m_previous;
    };

    bool m_switching = false;
    int m_depth = 0;
    QTextOption::WrapMode m_resting = QTextOption::WrapAtWordBoundaryOrAnywhere;
};

} // namespace

bool Memo::hasLongRun(QStringView line, qsizetype limit)
{
    if (line.size() <= limit)
        return false;
    // The same break opportunities as Qt's line breaker uses.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line.data(), line.size());
    qsizetype previous = 0;
    for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
        if (next - previous > limit)
            return true;
        previous = next;
    }
    return line.size() - previous > limit;
}

Memo::Memo(QWidget *parent) : QPlainTextEdit(parent)
{
    auto *doc = new QTextDocument(this);
    auto *layout = new RunAwareLayout(doc);
    layout->setPaintDevice(viewport());
    doc->setDocumentLayout(layout);
    doc->setDefaultFont(font());
    setDocument(doc);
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

void Memo::setReadable()
{
    setReadOnly(true);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

} // namespace Toolkit
