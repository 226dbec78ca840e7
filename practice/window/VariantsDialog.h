#pragma once

#include <QDialog>

namespace practice {

// «Варианты для печати»: the teacher's variants and key, to print or save.
class VariantsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VariantsDialog(QWidget *parent = nullptr);
};

} // namespace practice
