#pragma once

#include <QGroupBox>
#include <QList>

class QRadioButton;

namespace Toolkit {

// A group box whose radio buttons are its items, in order. Unlike a plain
// exclusive group it can return to "no item chosen" (index -1).
class RadioGroup : public QGroupBox
{
public:
    explicit RadioGroup(QWidget *parent = nullptr);

    QList<QRadioButton *> items() const;
    int itemIndex() const;
    void setItemIndex(int index);
};

} // namespace Toolkit
