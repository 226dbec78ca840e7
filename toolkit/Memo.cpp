#include "toolkit/Memo.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <QtMath>

namespace Toolkit {

namespace {

// A stretch of a line with no break opportunity, longer than the limit.
struct Run
{
    qsizetype start;
    qsizetype end;
};

// The over-long runs of a line, with the break opportunities Qt's line
// breaker uses. `mixed` tells whether the line also holds anything else.
QList<Run> longRuns(QStringView line, qsizetype limit, bool *mixed = nullptr)
{
    QList<Run> runs;
    bool other = false;
    if (line.size() > limit) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Line, line.data(), line.size());
        qsizetype previous = 0;
        for (qsizetype next = finder.toNextBoundary(); next >= 0; next = finder.toNextBoundary()) {
            if (next - previous > limit)
                runs.append({previous, next});
            else if (next > previous)
                other = true;
            previous = next;
        }
        if (line.size() - previous > limit)
            runs.append({previous, line.size()});
        else if (line.size() > previous)
            other = true;
    }
    if (mixed)
        *mixed = other && !runs.isEmpty();
    return runs;
}

// The plain-text layout, except that the over-long runs of a line wrap
// anywhere. The wrap mode is a property of the whole document, and the base
// class lays a line out with the document's option at that moment, so the
// option is switched to WrapAnywhere around exactly the calls that lay out a
// line with such a run; the notifications the switch raises are swallowed.
// A line that holds ordinary words besides is then laid out once more, line
// by line, so that only inside the runs it breaks anywhere.
class RunAwareLayout : public QPlainTextDocumentLayout
{
public:
    explicit RunAwareLayout(QTextDocument *document) : QPlainTextDocumentLayout(document) {}

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        auto *self = const_cast<RunAwareLayout *>(this);
        if (block.isValid() && block.layout()->lineCount() == 0) {
            bool mixed = false;
            const QList<Run> runs = runsOf(block, &mixed);
            {
                const Switch mode(self, runs.isEmpty() ? restingMode() : QTextOption::WrapAnywhere);
                QPlainTextDocumentLayout::blockBoundingRect(block);
            }
            if (mixed)
                self->layoutMixed(block, runs);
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
        bool mixed = false;
        const QList<Run> runs = first == last ? runsOf(first, &mixed) : QList<Run>();
        {
            const Switch mode(this, runs.isEmpty() ? restingMode() : QTextOption::WrapAnywhere);
            QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
        }
        if (mixed && first.layout()->lineCount() > 0)
            layoutMixed(first, runs);
    }

private:
    // The mode the memo asked for, whatever a switch has set for the moment.
    QTextOption::WrapMode restingMode() const
    {
        return m_depth > 0 ? m_resting : document()->defaultTextOption().wrapMode();
    }

    QList<Run> runsOf(const QTextBlock &block, bool *mixed) const
    {
        if (restingMode() != QTextOption::WrapAtWordBoundaryOrAnywhere || !block.isValid()
            || block.length() <= Memo::LongestWord + 1)
            return {};
        return longRuns(block.text(), Memo::LongestWord, mixed);
    }

    // Lays the line out again as the base class does, each visual line in
    // the mode its start calls for: anywhere inside a run while more than the
    // limit of it is left, at word boundaries elsewhere.
    void layoutMixed(const QTextBlock &block, const QList<Run> &runs)
    {
        QTextDocument *doc = document();
        const int linesBefore = doc->lineCount();
        QTextOption words = doc->defaultTextOption();
        words.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        QTextOption anywhere = words;
        anywhere.setWrapMode(QTextOption::WrapAnywhere);
        const qreal margin = doc->documentMargin();
        QTextLayout *layout = block.layout();
        // The base class has just laid the line out at the width it uses.
        const qreal width = layout->lineAt(0).width();
        layout->beginLayout();
        qreal height = 0;
        qsizetype position = 0;
        qsizetype run = 0;
        for (;;) {
            while (run < runs.size() && runs[run].end <= position)
                ++run;
            const bool inRun = run < runs.size() && runs[run].start <= position
                && runs[run].end - position > Memo::LongestWord;
            layout->setTextOption(inRun ? anywhere : words);
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            line.setPosition(QPointF(margin, height));
            height += line.height();
            if (line.leading() < 0)
                height += qCeil(line.leading());
            position = line.textStart() + line.textLength();
        }
        layout->endLayout();
        QTextBlock(block).setLineCount(block.isVisible() ? layout->lineCount() : 0);
        // Told once the current layout pass is over, not from inside it.
        if (doc->lineCount() != linesBefore) {
            QMetaObject::invokeMethod(
                this, [this] { emit documentSizeChanged(documentSize()); }, Qt::QueuedConnection);
        }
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
    return !longRuns(line, limit).isEmpty();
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
