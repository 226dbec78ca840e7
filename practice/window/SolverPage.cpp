#include "practice/window/SolverPage.h"

#include "practice/engine/BinaryRules.h"
#include "practice/engine/InputError.h"
#include "practice/teacher/OutputFiles.h"
#include "practice/teacher/VariantDocument.h"
#include "practice/window/WorkingView.h"
#include "toolkit/Accessibility.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace practice {

namespace {

QComboBox *combo(QWidget *parent, const QString &name,
                 std::initializer_list<std::pair<QString, QString>> items)
{
    auto *result = new QComboBox(parent);
    result->setObjectName(name);
    for (const auto &[text, value] : items)
        result->addItem(text, value);
    return result;
}

// A field's error on one line of its own, kept when hidden so that showing
// it moves no field; a message longer than the line ends in "…", whole in
// its tooltip.
class ErrorLine : public QLabel
{
public:
    using QLabel::QLabel;

    QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }
    QSize sizeHint() const override { return {0, fontMetrics().height()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, width()));
    }
};

QPushButton *actionButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setEnabled(false);
    return button;
}

} // namespace

SolverPage::SolverPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("solverPage"));

    m_kind = combo(this, QStringLiteral("exerciseKindCombo"),
                   {{QStringLiteral("Перевод числа из одной системы в другую"), QStringLiteral("convert")},
                    {QStringLiteral("Действие в столбик"), QStringLiteral("column")},
                    {QStringLiteral("Прямой, обратный и дополнительный код"), QStringLiteral("code")},
                    {QStringLiteral("Число цифр в записи выражения"), QStringLiteral("digits")},
                    {QStringLiteral("Неизвестная цифра x: кратность"), QStringLiteral("unknown-digit")},
                    {QStringLiteral("Равенство чисел с цифрой x"), QStringLiteral("equation")},
                    {QStringLiteral("Неизвестные цифры x и y: все пары"), QStringLiteral("digit-pairs")},
                    {QStringLiteral("Неизвестное основание p"), QStringLiteral("unknown-base")},
                    {QStringLiteral("Параметр x в выражении"), QStringLiteral("digits-x")},
                    {QStringLiteral("Основания по окончанию записи"), QStringLiteral("bases")},
                    {QStringLiteral("ОГЭ: сумма и разность чисел"), QStringLiteral("oge-sum")},
                    {QStringLiteral("ОГЭ: наибольшее или наименьшее из трёх"), QStringLiteral("oge-compare")},
                    {QStringLiteral("ОГЭ: единицы в двоичной записи"), QStringLiteral("ones")},
                    {QStringLiteral("ЕГЭ 5: алгоритм над двоичной или троичной записью"), QStringLiteral("ege5")}});
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("exerciseFieldsStack"));
    m_kind->setAccessibleName(QStringLiteral("Задание"));
    m_generalError = errorLabel(this, QStringLiteral("solveError"));

    Form &convert = addForm(QStringLiteral("convertFields"));
    addEdit(convert, QStringLiteral("numberEdit"), QStringLiteral("Число:"), QStringLiteral("120"),
            QStringLiteral("дробная часть после запятой, период в скобках: 0,1(6)"));
    addEdit(convert, QStringLiteral("fromBaseEdit"), QStringLiteral("Из системы с основанием:"),
            QStringLiteral("10"), QStringLiteral("от 2 до 36"));
    addEdit(convert, QStringLiteral("toBaseEdit"), QStringLiteral("В систему с основанием:"), QStringLiteral("2"),
            QStringLiteral("от 2 до 36"));

    Form &column = addForm(QStringLiteral("columnFields"));
    m_operation = combo(column.page, QStringLiteral("operationCombo"),
                        {{QStringLiteral("+  сложение"), QStringLiteral("add")},
                         {QStringLiteral("−  вычитание"), QStringLiteral("sub")},
                         {QStringLiteral("·  умножение"), QStringLiteral("mul")},
                         {QStringLiteral(":  деление"), QStringLiteral("div")}});
    addCombo(column, m_operation, QStringLiteral("Действие:"));
    addEdit(column, QStringLiteral("operandAEdit"), QStringLiteral("Первое число:"), QStringLiteral("101"),
            QString());
    addEdit(column, QStringLiteral("operandBEdit"), QStringLiteral("Второе число:"), QStringLiteral("11"),
            QString());
    addEdit(column, QStringLiteral("columnBaseEdit"), QStringLiteral("Основание системы:"), QStringLiteral("2"),
            QStringLiteral("от 2 до 36"));

    Form &code = addForm(QStringLiteral("codeFields"));
    addEdit(code, QStringLiteral("codeNumberEdit"), QStringLiteral("Число или код:"), QStringLiteral("-5"),
            QStringLiteral("десятичное число; код из стольких двоичных цифр, сколько бит, переводится обратно"));
    m_bits = combo(code.page, QStringLiteral("bitsCombo"),
                   {{QStringLiteral("8 бит"), QStringLiteral("8")},
                    {QStringLiteral("16 бит"), QStringLiteral("16")},
                    {QStringLiteral("32 бита"), QStringLiteral("32")}});
    addCombo(code, m_bits, QStringLiteral("Разрядность:"));
    m_codeForm = combo(code.page, QStringLiteral("codeFormCombo"),
                       {{QStringLiteral("прямой код"), QStringLiteral("direct")},
                        {QStringLiteral("обратный код"), QStringLiteral("inverse")},
                        {QStringLiteral("дополнительный код"), QStringLiteral("complement")}});
    m_codeForm->setCurrentIndex(2);
    addCombo(code, m_codeForm, QStringLiteral("Код:"));

    Form &digits = addForm(QStringLiteral("digitsFields"));
    addEdit(digits, QStringLiteral("expressionEdit"), QStringLiteral("Выражение:"),
            QStringLiteral("4^2013+2^2012-16"),
            QStringLiteral("целые числа, + − * × · ^ ** и скобки, степени 4²⁰¹³, числа 643_7"));
    addEdit(digits, QStringLiteral("digitsBaseEdit"), QStringLiteral("Основание системы:"), QStringLiteral("2"),
            QStringLiteral("от 2 до 64"));
    addEdit(digits, QStringLiteral("digitEdit"), QStringLiteral("Считать цифру:"), QStringLiteral("1"),
            QStringLiteral("пусто — считать все цифры; gt:9 — цифры больше 9"));

    auto leastCombo = [](QWidget *parent, const QString &name) {
        return combo(parent, name, {{QStringLiteral("наименьшее"), QStringLiteral("min")},
                                    {QStringLiteral("наибольшее"), QStringLiteral("max")}});
    };
    Form &unknownDigit = addForm(QStringLiteral("unknownDigitFields"));
    addEdit(unknownDigit, QStringLiteral("unknownSumEdit"), QStringLiteral("Выражение:"),
            QStringLiteral("82934x2_21 + 2924xx7_21 + 67564x8_21"),
            QStringLiteral("числа с основанием после «_», x — неизвестная цифра, знаки + и −"));
    addEdit(unknownDigit, QStringLiteral("unknownDivisorEdit"), QStringLiteral("Кратно:"), QStringLiteral("20"),
            QString());
    addCombo(unknownDigit, leastCombo(unknownDigit.page, QStringLiteral("unknownLeastCombo")),
             QStringLiteral("Значение x:"));

    Form &equation = addForm(QStringLiteral("equationFields"));
    addEdit(equation, QStringLiteral("equationEdit"), QStringLiteral("Равенство:"),
            QStringLiteral("19x61_12 + 3393x_17 = 60x05_15"),
            QStringLiteral("числа с основанием после «_», x — неизвестная цифра"));
    addCombo(equation, leastCombo(equation.page, QStringLiteral("equationLeastCombo")),
             QStringLiteral("Значение x:"));

    Form &pairs = addForm(QStringLiteral("digitPairsFields"));
    addEdit(pairs, QStringLiteral("pairsSumEdit"), QStringLiteral("Выражение:"),
            QStringLiteral("67xx3_12 + 2x9x_14 + 44xx3_15 - 2xy7_18"),
            QStringLiteral("числа с основанием после «_», x и y — неизвестные цифры"));
    addEdit(pairs, QStringLiteral("pairsDivisorEdit"), QStringLiteral("Кратно:"), QStringLiteral("77"), QString());
    addCombo(pairs,
             combo(pairs.page, QStringLiteral("pairsCombineCombo"),
                   {{QStringLiteral("произведение всех x и y"), QStringLiteral("product")},
                    {QStringLiteral("сумма всех x и y"), QStringLiteral("sum")}}),
             QStringLiteral("В ответе:"));

    Form &base = addForm(QStringLiteral("unknownBaseFields"));
    addEdit(base, QStringLiteral("baseEqualityEdit"), QStringLiteral("Равенство:"), QStringLiteral("75*87 = 1xy2"),
            QStringLiteral("цифры и буквы x, y, z, w, знаки + − ·; число с «_B» — в системе B"));
    addEdit(base, QStringLiteral("baseWordEdit"), QStringLiteral("Найти число:"), QStringLiteral("yx"),
            QStringLiteral("из букв равенства; p — само основание"));
    addCombo(base, leastCombo(base.page, QStringLiteral("baseLeastCombo")), QStringLiteral("Основание p:"));

    Form &parameter = addForm(QStringLiteral("digitsParameterFields"));
    addEdit(parameter, QStringLiteral("parameterExpressionEdit"), QStringLiteral("Выражение с x:"),
            QStringLiteral("7^170+7^100-x"), QStringLiteral("x — натуральное число, вычитаемое из выражения"));
    addEdit(parameter, QStringLiteral("parameterBaseEdit"), QStringLiteral("Основание системы:"), QStringLiteral("7"),
            QStringLiteral("от 2 до 64"));
    addEdit(parameter, QStringLiteral("parameterLimitEdit"), QStringLiteral("x не больше:"), QStringLiteral("2030"),
            QStringLiteral("«-» — без предела"));
    QComboBox *parameterExtreme = leastCombo(parameter.page, QStringLiteral("parameterLeastCombo"));
    parameterExtreme->setCurrentIndex(1); // the exam's example asks for the greatest x
    addCombo(parameter, parameterExtreme, QStringLiteral("Значение x:"));
    addEdit(parameter, QStringLiteral("parameterConditionEdit"), QStringLiteral("Условие:"), QStringLiteral("0=71"),
            QStringLiteral("0=71 — ровно 71 нуль; 6>0 — шестёрок больше, чем нулей; 0=max — нулей больше всего"));

    Form &bases = addForm(QStringLiteral("basesFields"));
    addEdit(bases, QStringLiteral("basesNumberEdit"), QStringLiteral("Десятичное число:"), QStringLiteral("51"),
            QString());
    addEdit(bases, QStringLiteral("basesEndingEdit"), QStringLiteral("Запись оканчивается на:"), QStringLiteral("3"),
            QString());
    addEdit(bases, QStringLiteral("basesLengthEdit"), QStringLiteral("Цифр в записи:"), QString(),
            QStringLiteral("пусто — любое число цифр"));

    Form &ogeSum = addForm(QStringLiteral("ogeSumFields"));
    addEdit(ogeSum, QStringLiteral("ogeSumEdit"), QStringLiteral("Выражение:"),
            QStringLiteral("10111101_2 + 1101_8 - 111_16"),
            QStringLiteral("числа с основанием после «_», знаки + и −"));

    Form &ogeCompare = addForm(QStringLiteral("ogeCompareFields"));
    addCombo(ogeCompare,
             combo(ogeCompare.page, QStringLiteral("ogeCompareCombo"),
                   {{QStringLiteral("наибольшее"), QStringLiteral("max")},
                    {QStringLiteral("наименьшее"), QStringLiteral("min")}}),
             QStringLiteral("Найти:"));
    addEdit(ogeCompare, QStringLiteral("ogeCompareAEdit"), QStringLiteral("Первое число:"), QStringLiteral("1101011_2"),
            QStringLiteral("с основанием после «_»"));
    addEdit(ogeCompare, QStringLiteral("ogeCompareBEdit"), QStringLiteral("Второе число:"), QStringLiteral("152_8"),
            QString());
    addEdit(ogeCompare, QStringLiteral("ogeCompareCEdit"), QStringLiteral("Третье число:"), QStringLiteral("6C_16"),
            QString());

    Form &ones = addForm(QStringLiteral("onesFields"));
    addEdit(ones, QStringLiteral("onesNumberEdit"), QStringLiteral("Десятичное число:"), QStringLiteral("365"),
            QString());

    Form &automaton = addForm(QStringLiteral("ege5Fields"));
    // The automaton's rules and questions as the engine lists them.
    auto *rules = combo(automaton.page, QStringLiteral("ege5RuleCombo"), {});
    for (const ege5::Rule &rule : ege5::rules())
        rules->addItem(rule.title, rule.id);
    auto *questions = combo(automaton.page, QStringLiteral("ege5QuestionCombo"), {});
    for (const ege5::Question &question : ege5::questions())
        questions->addItem(question.title, question.id);
    addCombo(automaton, rules, QStringLiteral("Правило:"));
    addCombo(automaton, questions, QStringLiteral("Вопрос:"));
    addEdit(automaton, QStringLiteral("ege5ThresholdEdit"), QStringLiteral("X:"), QStringLiteral("130"),
            QStringLiteral("порог вопроса"));

    // The fields take the height of the kind shown, not of the tallest kind.
    auto showFields = [this](int index) {
        for (int i = 0; i < m_stack->count(); ++i) {
            const QSizePolicy::Policy policy = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            m_stack->widget(i)->setSizePolicy(policy, policy);
        }
        m_stack->setCurrentIndex(index);
        m_stack->updateGeometry();
    };
    connect(m_kind, &QComboBox::currentIndexChanged, this, showFields);
    showFields(0);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &SolverPage::clearErrors);
    // The working of another kind would stand under fields it does not belong to.
    connect(m_kind, &QComboBox::currentIndexChanged, this, &SolverPage::clearWorking);

    auto *solveButton = new QPushButton(QStringLiteral("Решить"), this);
    solveButton->setObjectName(QStringLiteral("solveButton"));
    connect(solveButton, &QPushButton::clicked, this, &SolverPage::solveExercise);

    m_task = new SolverTask(this);
    connect(m_task, &SolverTask::finished, this, &SolverPage::showResult);

    m_working = new WorkingView(this);
    m_working->setObjectName(QStringLiteral("workingView"));
    m_working->setAccessibleName(QStringLiteral("Решение"));
    m_working->setOpenLinks(false);
    m_working->setPlaceholderText(QStringLiteral("Здесь появится решение"));

    QPushButton *copy = actionButton(this, QStringLiteral("copyWorkingButton"), QStringLiteral("Копировать"));
    copy->setToolTip(QStringLiteral("Скопировать решение как текст"));
    connect(copy, &QPushButton::clicked, this, &SolverPage::copyWorking);
    QPushButton *print = actionButton(this, QStringLiteral("printWorkingButton"), QStringLiteral("Печать…"));
    connect(print, &QPushButton::clicked, this, &SolverPage::printWorking);
    QPushButton *pdf = actionButton(this, QStringLiteral("saveWorkingPdfButton"), QStringLiteral("Сохранить PDF…"));
    connect(pdf, &QPushButton::clicked, this, &SolverPage::saveWorkingPdf);
    m_workingActions = {copy, print, pdf};
    // Tab goes as the eye does: the buttons above, then the working under them.
    setTabOrder(pdf, m_working);

    auto *kindRow = new QFormLayout;
    kindRow->addRow(QStringLiteral("Задание:"), m_kind);
    // The button under the fields, in their column.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(solveButton);
    buttonRow->addWidget(m_generalError, 1);
    auto *buttonForm = new QFormLayout;
    buttonForm->addRow(new QLabel(this), buttonRow);
    auto *actionRow = new QHBoxLayout;
    actionRow->addStretch(1);
    for (QPushButton *button : std::as_const(m_workingActions))
        actionRow->addWidget(button);

    solveButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    solveButton->setDefault(true);
    // Fields as wide as a number is long, not as the window.
    auto *inputs = new QWidget(this);
    inputs->setMaximumWidth(760);
    auto *inputsLayout = new QVBoxLayout(inputs);
    inputsLayout->setContentsMargins(0, 0, 0, 0);
    inputsLayout->addLayout(kindRow);
    inputsLayout->addWidget(m_stack);
    inputsLayout->addLayout(buttonForm);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(inputs);
    layout->addLayout(actionRow);
    layout->addWidget(m_working, 1);
    keepLabelsAligned();
}

// Every kind's labels as wide as the widest, so that the fields stand in one
// column whichever kind is shown.
void SolverPage::keepLabelsAligned()
{
    QList<QWidget *> labels;
    const auto collect = [&labels](QFormLayout *form) {
        for (int row = 0; row < form->rowCount(); ++row)
            if (QLayoutItem *item = form->itemAt(row, QFormLayout::LabelRole); item && item->widget())
                labels << item->widget();
    };
    for (const Form &form : std::as_const(m_forms))
        collect(form.layout);
    for (QFormLayout *form : findChildren<QFormLayout *>())
        if (!std::any_of(m_forms.cbegin(), m_forms.cend(), [form](const Form &f) { return f.layout == form; }))
            collect(form);
    int widest = 0;
    for (QWidget *label : std::as_const(labels))
        widest = std::max(widest, label->sizeHint().width());
    for (QWidget *label : std::as_const(labels))
        label->setMinimumWidth(widest);
}

SolverPage::Form &SolverPage::addForm(const QString &name)
{
    Form form;
    form.page = new QWidget(m_stack);
    form.page->setObjectName(name);
    form.layout = new QFormLayout(form.page);
    form.layout->setContentsMargins(0, 0, 0, 0);
    form.layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    m_stack->addWidget(form.page);
    // The kind itself comes first; a wrong one is reported beside the button
    // unless the form has a combo box for it.
    form.edits << nullptr;
    form.errors << m_generalError;
    form.combos << nullptr;
    m_forms.append(form);
    return m_forms.last();
}

QLabel *SolverPage::errorLabel(QWidget *parent, const QString &name)
{
    // Beside the button a message may take lines of its own; under a field it
    // keeps to its line.
    QLabel *label = parent == this ? new QLabel(parent) : new ErrorLine(parent);
    label->setObjectName(name);
    // Spoken by a screen reader when it appears.
    Toolkit::makeAlert(label);
    label->setWordWrap(parent == this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("color: #b00020;"));
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(parent != this);
    label->setSizePolicy(policy);
    label->hide();
    return label;
}

void SolverPage::addEdit(Form &form, const QString &name, const QString &label, const QString &text,
                         const QString &hint)
{
    auto *edit = new QLineEdit(text, form.page);
    edit->setObjectName(name);
    edit->setPlaceholderText(hint);
    edit->setToolTip(hint);
    edit->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    connect(edit, &QLineEdit::returnPressed, this, &SolverPage::solveExercise);
    QLabel *error = errorLabel(form.page, QString(name).replace(QStringLiteral("Edit"), QStringLiteral("Error")));
    auto *cell = new QVBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(edit);
    cell->addWidget(error);
    // The row's label names the field for a screen reader too (its labelled-by relation).
    auto *caption = new QLabel(label, form.page);
    caption->setBuddy(edit);
    form.layout->addRow(caption, cell);
    form.edits << edit;
    form.errors << error;
    form.combos << nullptr;
}

void SolverPage::addCombo(Form &form, QComboBox *combo, const QString &label)
{
    combo->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    QLabel *error = errorLabel(form.page, QString(combo->objectName()).replace(QStringLiteral("Combo"),
                                                                                QStringLiteral("Error")));
    auto *cell = new QVBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(combo);
    cell->addWidget(error);
    // Qt reads a combo box's current item as its name: the relation carries the label.
    auto *caption = new QLabel(label, form.page);
    caption->setBuddy(combo);
    form.layout->addRow(caption, cell);
    // The column form's operation is its first argument, the kind itself.
    if (form.edits.size() == 1 && combo == m_operation) {
        form.errors[0] = error;
        return;
    }
    form.edits << nullptr;
    form.errors << error;
    form.combos << combo;
}

QStringList SolverPage::arguments() const
{
    const QString kind = m_kind->currentData().toString();
    const Form &form = m_forms[m_kind->currentIndex()];
    auto text = [&form](int argument) { return form.edits[argument]->text(); };
    if (kind == QLatin1String("convert"))
        return {kind, text(1), text(2), text(3)};
    if (kind == QLatin1String("column"))
        return {m_operation->currentData().toString(), text(1), text(2), text(3)};
    if (kind == QLatin1String("code"))
        return {kind, text(1), m_bits->currentData().toString(), m_codeForm->currentData().toString()};
    if (kind == QLatin1String("digits")) {
        QStringList result{kind, text(1), text(2)};
        // No digit asked: every digit of the record is counted.
        if (!text(3).trimmed().isEmpty())
            result << text(3);
        return result;
    }
    QStringList result{kind};
    for (qsizetype i = 1; i < form.edits.size(); ++i)
        result << (form.edits[i] ? form.edits[i]->text() : form.combos[i]->currentData().toString());
    // The digit count of the bases' record is asked only when given.
    if (kind == QLatin1String("bases") && result.last().trimmed().isEmpty())
        result.removeLast();
    return result;
}

void SolverPage::solveExercise()
{
    clearErrors();
    clearWorking();
    m_working->setPlaceholderText(QStringLiteral("Решение составляется…"));
    // The worker parses the HTML too: the GUI thread only lays it out.
    m_task->start(arguments(), m_working->font());
}

void SolverPage::showResult(const WorkingResult &result)
{
    m_working->setPlaceholderText(QStringLiteral("Здесь появится решение"));
    if (result.ok) {
        m_result = result;
        // A reader gets the plain-text form: one step a line, powers and bases as Unicode digits.
        if (result.document)
            m_working->showDocument(result.document.get(), result.text);
        else
            m_working->showWorking(result.html, result.text);
        m_result.document.reset();
        for (QPushButton *button : std::as_const(m_workingActions))
            button->setEnabled(true);
    } else {
        showError(result.argument, result.message);
    }
    emit workingShown(result.ok);
}

void SolverPage::clearWorking()
{
    m_task->cancel();
    m_result = WorkingResult();
    m_working->clearWorking();
    m_working->setPlaceholderText(QStringLiteral("Здесь появится решение"));
    for (QPushButton *button : std::as_const(m_workingActions))
        button->setEnabled(false);
}

void SolverPage::copyWorking()
{
    QApplication::clipboard()->setText(m_result.text);
}

void SolverPage::printWorking()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setDocName(QStringLiteral("Решение"));
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("printWorkingDialog"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    printHtml(m_result.html, &printer);
    if (printer.printerState() == QPrinter::Error)
        QMessageBox::warning(this, QStringLiteral("Печать"),
                             QStringLiteral("Не удалось напечатать решение: принтер «%1» недоступен.")
                                 .arg(printer.printerName()));
}

void SolverPage::saveWorkingPdf()
{
    QFileDialog dialog(this, QStringLiteral("Сохранить решение в PDF"), QString(), QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("saveWorkingPdfDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(QStringLiteral("решение.pdf"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    try {
        writeOutputFiles({{path, pdfFromHtml(m_result.html, QStringLiteral("Решение"))}});
    } catch (const InputError &error) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Сохранить PDF"), error.message(), QMessageBox::Ok,
                        this);
        box.setObjectName(QStringLiteral("saveWorkingPdfError"));
        box.exec();
    }
}

void SolverPage::clearErrors()
{
    for (const Form &form : std::as_const(m_forms)) {
        for (QLabel *label : form.errors) {
            label->clear();
            label->setToolTip(QString());
            label->hide();
        }
        for (QLineEdit *edit : form.edits)
            if (edit)
                edit->setAccessibleDescription(QString());
    }
}

void SolverPage::showError(int argument, const QString &message)
{
    const Form &form = m_forms[m_kind->currentIndex()];
    QLabel *label = argument >= 0 && argument < form.errors.size() ? form.errors[argument] : m_generalError;
    label->setText(message);
    label->setToolTip(message);
    label->setAccessibleDescription(message);
    label->show();
    // A message longer than its line is read whole where the working would be.
    if (!label->wordWrap() && label->fontMetrics().horizontalAdvance(message) > label->width())
        m_working->setPlaceholderText(message);
    if (argument >= 0 && argument < form.edits.size() && form.edits[argument]) {
        // Heard with the field when it takes the focus.
        form.edits[argument]->setAccessibleDescription(message);
        form.edits[argument]->setFocus();
        form.edits[argument]->selectAll();
    }
}

} // namespace practice
