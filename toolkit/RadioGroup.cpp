#include "toolkit/RadioGroup.h"

#include <QRadioButton>

namespace Toolkit {

RadioGroup::RadioGroup(QWidget *parent) : QGroupBox(parent) {}

QList<QRadioButton *> RadioGroup::items() const
{
    return findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
}

int RadioGroup::itemIndex() const
{
    const QList<QRadioButton *> buttons = items();
    for (int i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->isChecked())
            return i;
    }
    return -1;
}

void RadioGroup::setItemIndex(int index)
{
    const QList<QRadioButton *> buttons = items();
    if (index >= 0 && index < buttons.size()) {
        buttons[index]->setChecked(true);
        return;
    }
    // An auto-exclusive button refuses to be unchecked; lift that for a moment.
    for (QRadioButton *button : buttons) {
        if (button->isChecked()) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
}

} // namespace Toolkit
