#include "practice/window/SolverPage.h"

#include "practice/engine/InputError.h"
#include "practice/teacher/OutputFiles.h"
#include "practice/teacher/VariantDocument.h"
#include "practice/window/Printing.h"
#include "practice/window/SolverForms.h"
#include "practice/window/WorkingView.h"
#include "toolkit/Accessibility.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QFormLayout>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace practice {

namespace {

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

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("exerciseKindCombo"));
    for (const SolverForm &form : solverForms())
        m_kind->addItem(form.title, form.kind);
    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("exerciseFieldsStack"));
    m_kind->setAccessibleName(QStringLiteral("Задание"));
    m_generalError = errorLabel(this, QStringLiteral("solveError"));

    // Every kind has its page from the start, empty until its fields are built.
    for (const SolverForm &entry : solverForms()) {
        Form form;
        form.page = new QWidget(m_stack);
        form.page->setObjectName(entry.name);
        form.layout = new QFormLayout(form.page);
        form.layout->setContentsMargins(0, 0, 0, 0);
        form.layout->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
        m_stack->addWidget(form.page);
        m_forms.append(form);
    }
    buildForm(0);

    // The fields take the height of the kind shown, not of the tallest kind.
    auto showFields = [this](int index) {
        for (int i = 0; i < m_stack->count(); ++i) {
            const QSizePolicy::Policy policy = i == index ? QSizePolicy::Preferred : QSizePolicy::Ignored;
            m_stack->widget(i)->setSizePolicy(policy, policy);
        }
        m_stack->setCurrentIndex(index);
        m_stack->updateGeometry();
    };
    connect(m_kind, &QComboBox::currentIndexChanged, this, &SolverPage::ensureForms);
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
    connect(m_working, &WorkingView::piecesAppended, this, [this] { emit workingShown(true); });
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

    // Every caption as wide as the widest of all kinds, so that the fields
    // stand in one column whichever kind is shown.
    auto *kindRow = new QFormLayout;
    auto *kindCaption = new QLabel(QStringLiteral("Задание:"), this);
    kindCaption->setBuddy(m_kind);
    kindCaption->setMinimumWidth(labelsWidth());
    kindRow->addRow(kindCaption, m_kind);
    // The button under the fields, in their column.
    auto *buttonRow = new QHBoxLayout;
    buttonRow->addWidget(solveButton);
    buttonRow->addWidget(m_generalError, 1);
    auto *buttonForm = new QFormLayout;
    auto *buttonCaption = new QLabel(this);
    buttonCaption->setMinimumWidth(labelsWidth());
    buttonForm->addRow(buttonCaption, buttonRow);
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
}

// The widest caption of every kind, measured on one label of the same font
// and style as the captions, so that no form need be built for it. Laying a
// caption out costs far more than adding up its letters' advances, which
// shaping and kerning move by a pixel or two; so captions are measured whole
// widest first by that sum, and those whose sum falls a tenth short of the
// widest one's are left unmeasured: none of them can be the widest.
int SolverPage::labelsWidth()
{
    if (m_labelsWidth > 0)
        return m_labelsWidth;
    QLabel probe(this);
    probe.hide();
    probe.ensurePolished();
    const QFontMetricsF metrics(probe.font());
    QHash<QChar, qreal> advances;
    const auto estimate = [&](const QString &text) {
        qreal sum = 0;
        for (const QChar letter : text) {
            auto known = advances.constFind(letter);
            if (known == advances.cend())
                known = advances.insert(letter, metrics.horizontalAdvance(letter));
            sum += *known;
        }
        return sum;
    };
    QList<std::pair<qreal, QString>> captions{{estimate(QStringLiteral("Задание:")), QStringLiteral("Задание:")}};
    for (const SolverForm &form : solverForms())
        for (const SolverField &field : form.fields)
            if (field.type != SolverField::Flag)
                captions.append({estimate(field.label), field.label});
    std::sort(captions.begin(), captions.end(),
              [](const auto &a, const auto &b) { return a.first > b.first; });
    qreal widestEstimate = 0;
    for (const auto &[sum, text] : std::as_const(captions)) {
        if (sum < widestEstimate * 0.9)
            break;
        probe.setText(text);
        const int width = probe.sizeHint().width();
        if (width > m_labelsWidth) {
            m_labelsWidth = width;
            widestEstimate = sum;
        }
    }
    return m_labelsWidth;
}

void SolverPage::ensureForms()
{
    for (int i = 0; i < m_forms.size(); ++i)
        buildForm(i);
}

void SolverPage::buildForm(int index)
{
    Form &form = m_forms[index];
    if (form.built)
        return;
    form.built = true;
    // The kind itself comes first; a wrong one is reported beside the button
    // unless the form has a combo box for it.
    form.edits << nullptr;
    form.errors << m_generalError;
    form.combos << nullptr;
    QList<QWidget *> inputs;
    for (const SolverField &field : solverForms()[index].fields) {
        switch (field.type) {
        case SolverField::Edit:
            inputs << addEdit(form, field.name, field.label, field.text, field.hint);
            break;
        case SolverField::Combo: {
            auto *box = new QComboBox(form.page);
            box->setObjectName(field.name);
            for (const auto &[text, value] : field.items)
                box->addItem(text, value);
            box->setCurrentIndex(field.current);
            inputs << addCombo(form, box, field.label, field.choosesKind);
            break;
        }
        case SolverField::Flag:
            inputs << addFlag(form, field.name, field.label, field.text);
            break;
        }
    }
    // Built after the rest of the page, the fields still come in the focus
    // chain after those of the kinds before them.
    QWidget *previous = m_kind;
    for (int i = index - 1; i >= 0 && previous == m_kind; --i)
        if (m_forms[i].built)
            for (QWidget *child : m_forms[i].page->findChildren<QWidget *>())
                if (child->focusPolicy() & Qt::TabFocus)
                    previous = child;
    if (index > 0)
        for (QWidget *input : std::as_const(inputs)) {
            setTabOrder(previous, input);
            previous = input;
        }
}

QLabel *SolverPage::caption(Form &form, const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, form.page);
    label->setBuddy(buddy);
    label->setMinimumWidth(labelsWidth());
    return label;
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
    // A palette rather than a style sheet: the same red, without a style
    // sheet's style polishing each of the page's error lines.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0xb0, 0x00, 0x20));
    palette.setColor(QPalette::Text, QColor(0xb0, 0x00, 0x20));
    label->setPalette(palette);
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(parent != this);
    label->setSizePolicy(policy);
    label->hide();
    return label;
}

QWidget *SolverPage::addEdit(Form &form, const QString &name, const QString &label, const QString &text,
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
    form.layout->addRow(caption(form, label, edit), cell);
    form.edits << edit;
    form.errors << error;
    form.combos << nullptr;
    return edit;
}

QWidget *SolverPage::addCombo(Form &form, QComboBox *combo, const QString &label, bool chooseKind)
{
    combo->setAccessibleName(QString(label).remove(QLatin1Char(':')));
    QLabel *error = errorLabel(form.page, QString(combo->objectName()).replace(QStringLiteral("Combo"),
                                                                                QStringLiteral("Error")));
    auto *cell = new QVBoxLayout;
    cell->setSpacing(2);
    cell->addWidget(combo);
    cell->addWidget(error);
    // Qt reads a combo box's current item as its name: the relation carries the label.
    form.layout->addRow(caption(form, label, combo), cell);
    // The column form's operation is its first argument, the kind itself.
    if (chooseKind) {
        form.kindCombo = combo;
        form.errors[0] = error;
        return combo;
    }
    form.edits << nullptr;
    form.errors << error;
    form.combos << combo;
    return combo;
}

QWidget *SolverPage::addFlag(Form &form, const QString &name, const QString &text, const QString &word)
{
    auto *box = new QCheckBox(text, form.page);
    box->setObjectName(name);
    // Under the fields, in their column; its own text names it.
    form.layout->addRow(caption(form, QString(), nullptr), box);
    form.flags << box;
    form.flagWords << word;
    return box;
}

QStringList SolverPage::arguments()
{
    ensureForms();
    const Form &form = m_forms[m_kind->currentIndex()];
    const QString kind = form.kindCombo ? form.kindCombo->currentData().toString() : m_kind->currentData().toString();
    QStringList result{kind};
    for (qsizetype i = 1; i < form.edits.size(); ++i)
        result << (form.edits[i] ? form.edits[i]->text() : form.combos[i]->currentData().toString());
    // An optional last field left empty is not asked: every digit of the
    // record is counted, or the bases' record may have any digit count.
    const QString current = m_kind->currentData().toString();
    if ((current == QLatin1String("digits") || current == QLatin1String("bases")) && result.last().trimmed().isEmpty())
        result.removeLast();
    for (qsizetype i = 0; i < form.flags.size(); ++i)
        if (form.flags[i]->isChecked())
            result << form.flagWords[i];
    return result;
}

void SolverPage::solveExercise()
{
    clearErrors();
    clearWorking();
    m_working->setPlaceholderText(QStringLiteral("Решение составляется…"));
    // The worker parses the HTML too: the GUI thread only lays it out.
    m_task->start(arguments(), m_working->page());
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
    // A long working is shown when its last piece is in (piecesAppended).
    if (!m_working->piecesPending())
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
    PrintRequest request;
    request.documentName = QStringLiteral("Решение");
    request.dialogName = QStringLiteral("printWorkingDialog");
    const QString html = m_result.html;
    request.paint = [html](QPagedPaintDevice *device) { printHtml(html, device); };
    const PrintOutcome outcome = practice::print(this, request);
    if (outcome.status != PrintOutcome::Failed)
        return;
    QMessageBox::warning(this, QStringLiteral("Печать"),
                         QStringLiteral("Не удалось напечатать решение: %1.").arg(failureReason(outcome)));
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
