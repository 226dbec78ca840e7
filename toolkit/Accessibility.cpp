#include "toolkit/Accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QTextDocumentFragment>

namespace Toolkit {

namespace {

const char AlertProperty[] = "toolkitAlert";

class AlertLabel : public QAccessibleWidget
{
public:
    explicit AlertLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        const auto *label = static_cast<const QLabel *>(object());
        // Not QAccessibleWidget's name, which is the text of a label whose buddy this is.
        if (t != QAccessible::Name)
            return QAccessibleWidget::text(t);
        if (!label->accessibleName().isEmpty())
            return label->accessibleName();
        // A reader speaks what is seen, not markup.
        return Qt::mightBeRichText(label->text()) ? QTextDocumentFragment::fromHtml(label->text()).toPlainText()
                                                  : label->text();
    }
};

QAccessibleInterface *alertFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("QLabel") && object && object->property(AlertProperty).toBool())
        return new AlertLabel(static_cast<QLabel *>(object));
    return nullptr;
}

} // namespace

void makeAlert(QLabel *label)
{
    static const bool installed = [] {
        QAccessible::installFactory(alertFactory);
        return true;
    }();
    Q_UNUSED(installed);
    label->setProperty(AlertProperty, true);
    // An interface made before (when the label was created with a reader
    // listening) keeps its old role: drop it so the next one is a notification.
    if (QAccessible::isActive()) {
        if (QAccessibleInterface *existing = QAccessible::queryAccessibleInterface(label);
            existing && existing->role() != QAccessible::Notification)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(existing));
    }
}

void announce(QWidget *alert)
{
    if (!alert->isVisible())
        return;
    // A reader treats an alert that shows as new: the same event Qt sends at show().
    QAccessibleEvent shown(alert, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace Toolkit
