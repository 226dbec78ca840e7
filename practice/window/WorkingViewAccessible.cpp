#include "practice/window/WorkingViewAccessible.h"

#include "practice/window/WorkingView.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

namespace practice {

namespace {

class WorkingViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit WorkingViewAccessible(WorkingView *view) : QAccessibleWidget(view, QAccessible::EditableText) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.editable = false;
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        // With no working yet, what the page says instead («Решение составляется…»).
        if (t == QAccessible::Description && view()->readerText().isEmpty() && view()->accessibleDescription().isEmpty())
            return view()->placeholderText();
        return QAccessibleWidget::text(t);
    }

    // The text: the plain-text form, not the page's document.
    QString text(int startOffset, int endOffset) const override
    {
        const QString &all = view()->readerText();
        startOffset = std::clamp(startOffset, 0, int(all.size()));
        endOffset = endOffset < 0 ? int(all.size()) : std::clamp(endOffset, startOffset, int(all.size()));
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(view()->readerText().size()); }
    int cursorPosition() const override { return view()->readerCaret(); }
    void setCursorPosition(int position) override { view()->setReaderCaret(position); }

    // No selection of its own: a reader copies with «Копировать».
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}

    // The plain-text form has no place on the page: the view stands for each character.
    QRect characterRect(int) const override { return rect(); }
    int offsetAtPoint(const QPoint &) const override { return view()->readerCaret(); }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        return QString();
    }

private:
    WorkingView *view() const { return static_cast<WorkingView *>(widget()); }
};

QAccessibleInterface *workingViewFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("practice::WorkingView") && object && object->isWidgetType())
        return new WorkingViewAccessible(static_cast<WorkingView *>(object));
    return nullptr;
}

} // namespace

void installWorkingViewAccessible()
{
    static const bool installed = [] {
        QAccessible::installFactory(workingViewFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace practice
