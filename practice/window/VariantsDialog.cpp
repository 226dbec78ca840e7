#include "practice/window/VariantsDialog.h"

namespace practice {

VariantsDialog::VariantsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("variantsDialog"));
    setWindowTitle(QStringLiteral("Варианты для печати"));
}

} // namespace practice
