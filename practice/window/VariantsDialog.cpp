#include "practice/window/VariantsDialog.h"

#include "practice/engine/InputError.h"
#include "practice/teacher/OutputFiles.h"
#include "practice/window/Printing.h"
#include "practice/teacher/QuizExport.h"
#include "practice/teacher/VariantDocument.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPageSize>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QStandardPaths>
#include <QSpinBox>
#include <QThread>
#include <QVBoxLayout>

#include <exception>
#include <memory>

namespace practice {

namespace {

constexpr int kindRole = Qt::UserRole;
constexpr int levelRole = Qt::UserRole + 1;

QPushButton *button(const QString &name, const QString &text, QWidget *parent)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(name);
    result->setAutoDefault(false);
    return result;
}

// The settings last used, kept between runs.
const QString countKey = QStringLiteral("variants/count"), tasksKey = QStringLiteral("variants/tasks"),
              kindsKey = QStringLiteral("variants/kinds"), seedKey = QStringLiteral("variants/seed"),
              withKeyKey = QStringLiteral("variants/withKey"), workingKey = QStringLiteral("variants/withWorking"),
              twoUpKey = QStringLiteral("variants/twoUp"), titleKey = QStringLiteral("variants/title");

QString newSeed()
{
    // Short enough to read out and type again.
    return QString::number(QRandomGenerator::system()->bounded(1, 1000000));
}

} // namespace

VariantsDialog::VariantsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("variantsDialog"));
    setWindowTitle(QStringLiteral("Варианты для печати"));

    const QSettings kept;
    // Wider than allowed, so that a number out of range is refused with a
    // message rather than cut to fit while it is typed.
    m_variants = new QSpinBox(this);
    m_variants->setObjectName(QStringLiteral("variantsCountSpin"));
    m_variants->setRange(0, 99999);
    m_variants->setValue(kept.value(countKey, 30).toInt());

    m_tasks = new QSpinBox(this);
    m_tasks->setObjectName(QStringLiteral("tasksPerVariantSpin"));
    m_tasks->setRange(0, 9999);
    m_tasks->setValue(kept.value(tasksKey, 6).toInt());

    m_kinds = new QListWidget(this);
    m_kinds->setObjectName(QStringLiteral("kindsList"));
    QStringList keptKinds = kept.value(kindsKey).toString().split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const TaskKind &kind : taskKinds()) {
        for (const QString &level : kind.levels) {
            auto *item = new QListWidgetItem(QStringLiteral("%1 — %2").arg(kind.title, levelTitle(level)), m_kinds);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            const bool checked = keptKinds.isEmpty() ? m_kinds->count() == 1
                                                     : keptKinds.contains(kind.id + QLatin1Char(':') + level);
            item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            item->setData(kindRole, kind.id);
            item->setData(levelRole, level);
        }
    }

    // Every kind and level in view at once, each whole.
    m_kinds->setMinimumWidth(m_kinds->sizeHintForColumn(0) + 2 * m_kinds->frameWidth() + 24);
    m_kinds->setMinimumHeight(m_kinds->sizeHintForRow(0) * qMin(m_kinds->count(), 18) + 2 * m_kinds->frameWidth());

    m_seed = new QLineEdit(kept.value(seedKey, newSeed()).toString(), this);
    m_seed->setObjectName(QStringLiteral("seedEdit"));
    m_seed->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,20}")), m_seed));
    auto *seedButton = button(QStringLiteral("newSeedButton"), QStringLiteral("Новая &серия"), this);
    connect(seedButton, &QPushButton::clicked, this, [this] { m_seed->setText(newSeed()); });
    auto *seedRow = new QHBoxLayout;
    seedRow->addWidget(m_seed, 1);
    seedRow->addWidget(seedButton);

    m_date = new QDateEdit(QDate::currentDate(), this);
    m_date->setObjectName(QStringLiteral("dateEdit"));
    m_date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_date->setCalendarPopup(true);

    m_title = new QLineEdit(kept.value(titleKey).toString(), this);
    m_title->setObjectName(QStringLiteral("titleEdit"));
    m_title->setPlaceholderText(QStringLiteral("например, 8А, контрольная 1"));

    m_twoUp = new QCheckBox(QStringLiteral("Два варианта на &листе (разрезать пополам)"), this);
    m_twoUp->setObjectName(QStringLiteral("twoUpCheck"));
    m_twoUp->setChecked(kept.value(twoUpKey, false).toBool());
    m_withKey = new QCheckBox(QStringLiteral("&Ключ после вариантов"), this);
    m_withKey->setObjectName(QStringLiteral("withKeyCheck"));
    m_withKey->setChecked(kept.value(withKeyKey, true).toBool());
    m_withWorking = new QCheckBox(QStringLiteral("&Решения в ключе"), this);
    m_withWorking->setObjectName(QStringLiteral("withWorkingCheck"));
    m_withWorking->setChecked(kept.value(workingKey, false).toBool());

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("&Вариантов:"), m_variants);
    form->addRow(QStringLiteral("&Заданий в варианте:"), m_tasks);
    form->addRow(QStringLiteral("Ви&ды заданий:"), m_kinds);
    form->addRow(QStringLiteral("С&ерия:"), seedRow);
    form->addRow(QStringLiteral("Д&ата:"), m_date);
    form->addRow(QStringLiteral("&Название в Moodle:"), m_title);
    form->addRow(QString(), m_twoUp);
    form->addRow(QString(), m_withKey);
    form->addRow(QString(), m_withWorking);
    // The seed's label names the line edit, not the row's layout.
    if (auto *label = qobject_cast<QLabel *>(form->labelForField(seedRow)))
        label->setBuddy(m_seed);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *buttons = new QDialogButtonBox(this);
    auto *previewButton = button(QStringLiteral("previewButton"), QStringLiteral("Просмотр…"), this);
    auto *printButton = button(QStringLiteral("printButton"), QStringLiteral("Печать…"), this);
    auto *pdfButton = button(QStringLiteral("savePdfButton"), QStringLiteral("Сохранить PDF…"), this);
    auto *moodleButton = button(QStringLiteral("exportMoodleButton"), QStringLiteral("Экспорт в Moodle…"), this);
    auto *closeButton = button(QStringLiteral("closeButton"), QStringLiteral("Закрыть"), this);
    buttons->addButton(previewButton, QDialogButtonBox::ActionRole);
    buttons->addButton(printButton, QDialogButtonBox::ActionRole);
    buttons->addButton(pdfButton, QDialogButtonBox::ActionRole);
    buttons->addButton(moodleButton, QDialogButtonBox::ActionRole);
    buttons->addButton(closeButton, QDialogButtonBox::RejectRole);
    connect(previewButton, &QPushButton::clicked, this, &VariantsDialog::preview);
    connect(printButton, &QPushButton::clicked, this, &VariantsDialog::print);
    connect(pdfButton, &QPushButton::clicked, this, &VariantsDialog::savePdf);
    connect(moodleButton, &QPushButton::clicked, this, &VariantsDialog::exportMoodle);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    // A long message makes the dialog taller instead of covering the fields.
    layout->setSizeConstraint(QLayout::SetMinimumSize);

    // Tab order as the fields stand.
    QWidget *order[] = {m_variants, m_tasks, m_kinds, m_seed, seedButton, m_date, m_title, m_twoUp,
                        m_withKey, m_withWorking, previewButton, printButton, pdfButton, moodleButton, closeButton};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);
}

VariantSettings VariantsDialog::settings() const
{
    VariantSettings settings;
    settings.variants = m_variants->value();
    settings.tasksPerVariant = m_tasks->value();
    settings.withWorking = m_withWorking->isChecked();
    settings.twoUp = m_twoUp->isChecked();
    settings.title = m_title->text().trimmed();
    settings.date = m_date->date();
    bool ok = false;
    settings.seed = m_seed->text().toULongLong(&ok);
    if (!ok)
        throw InputError(QStringLiteral("Серия — целое число от 0 до 18446744073709551615."));
    for (int row = 0; row < m_kinds->count(); ++row) {
        const QListWidgetItem *item = m_kinds->item(row);
        if (item->checkState() == Qt::Checked)
            settings.kinds.append({item->data(kindRole).toString(), item->data(levelRole).toString()});
    }
    if (settings.kinds.isEmpty())
        throw InputError(QStringLiteral("Отметьте хотя бы один вид заданий."));
    return settings;
}

bool VariantsDialog::buildSet(VariantSet &set)
{
    try {
        set = buildVariants(settings());
    } catch (const InputError &error) {
        showStatus(error.message(), true);
        // The field at fault takes the cursor.
        if (m_variants->value() < 1 || m_variants->value() > maxVariants)
            m_variants->setFocus();
        else if (m_tasks->value() < 1 || m_tasks->value() > maxTasksPerVariant)
            m_tasks->setFocus();
        return false;
    }
    QSettings kept;
    kept.setValue(countKey, set.settings.variants);
    kept.setValue(tasksKey, set.settings.tasksPerVariant);
    kept.setValue(kindsKey, kindsText(set.settings.kinds));
    kept.setValue(seedKey, QString::number(set.settings.seed));
    kept.setValue(withKeyKey, m_withKey->isChecked());
    kept.setValue(workingKey, set.settings.withWorking);
    kept.setValue(twoUpKey, set.settings.twoUp);
    kept.setValue(titleKey, set.settings.title);
    return true;
}

Parts VariantsDialog::documentParts() const
{
    return m_withKey->isChecked() ? Parts::VariantsAndKey : Parts::Variants;
}

void VariantsDialog::preview()
{
    VariantSet set;
    if (!buildSet(set))
        return;
    const Parts parts = documentParts();
    PrintRequest request;
    request.documentName = QStringLiteral("Варианты, серия %1").arg(set.settings.seed);
    request.dialogName = QStringLiteral("variantsPreviewDialog");
    request.previewTitle = QStringLiteral("Просмотр вариантов");
    request.preview = true;
    request.paint = [&set, parts](QPagedPaintDevice *device) { printSet(set, device, parts); };
    const PrintOutcome outcome = practice::print(this, request);
    if (outcome.status == PrintOutcome::Failed)
        showStatus(QStringLiteral("Не удалось показать варианты: %1.").arg(outcome.error), true);
}

void VariantsDialog::print()
{
    VariantSet set;
    if (!buildSet(set))
        return;
    PrintRequest request;
    // Also the file name offered when printing to a file.
    request.documentName = QStringLiteral("Варианты, серия %1").arg(set.settings.seed);
    request.dialogName = QStringLiteral("variantsPrintDialog");
    const Parts parts = documentParts();
    request.paint = [&set, parts](QPagedPaintDevice *device) { printSet(set, device, parts); };
    const PrintOutcome outcome = practice::print(this, request);
    if (outcome.status == PrintOutcome::Cancelled)
        return;
    if (outcome.status == PrintOutcome::Failed) {
        showStatus(outcome.error.isEmpty() && !outcome.outputFileName.isEmpty()
                       ? QStringLiteral("Не удалось напечатать в файл «%1».").arg(outcome.outputFileName)
                       : QStringLiteral("Не удалось напечатать: %1.").arg(failureReason(outcome)),
                   true);
        return;
    }
    showStatus(QStringLiteral("Отправлено на печать: %1 вариантов, серия %2.")
                   .arg(set.settings.variants)
                   .arg(set.settings.seed),
               false);
}

QString VariantsDialog::chooseSavePath(const QString &name, const QString &title, const QString &filter,
                                       const QString &suffix, const QString &fileName)
{
    // In the documents folder under the set's own name, as printing to a file offers.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    QFileDialog dialog(this, title, QDir(folder).filePath(fileName), filter);
    dialog.setObjectName(name);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, suffix](const QString &filter) {
        dialog.setDefaultSuffix(filter.startsWith(QLatin1String("GIFT")) ? QStringLiteral("gift") : suffix);
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

VariantsDialog::~VariantsDialog()
{
    // A file being written is finished before the dialog goes.
    if (m_job) {
        m_job->disconnect(this);
        m_job->wait();
        delete m_job;
    }
}

bool VariantsDialog::isWriting() const
{
    return m_job != nullptr;
}

void VariantsDialog::writeInBackground(const QString &path, std::function<QByteArray()> render, const QString &done)
{
    // Hundreds of variants with their working take seconds to lay out: the
    // window stays responsive meanwhile, its buttons held until the file is there.
    auto bytes = std::make_shared<QByteArray>();
    auto failure = std::make_shared<QString>();
    m_job = QThread::create([render, bytes, failure] {
        try {
            *bytes = render();
        } catch (const InputError &error) {
            *failure = error.message();
        } catch (const std::exception &error) {
            *failure = QString::fromLocal8Bit(error.what());
        }
    });
    for (QPushButton *action : findChildren<QPushButton *>())
        action->setEnabled(action->objectName() == QLatin1String("closeButton"));
    showStatus(QStringLiteral("Сохраняется %1…").arg(path), false);
    connect(m_job, &QThread::finished, this, [this, path, bytes, failure, done] {
        m_job->deleteLater();
        m_job = nullptr;
        for (QPushButton *action : findChildren<QPushButton *>())
            action->setEnabled(true);
        try {
            if (!failure->isEmpty())
                throw InputError(*failure);
            writeOutputFiles({{path, *bytes}});
            showStatus(done, false);
        } catch (const InputError &error) {
            showStatus(error.message(), true);
        }
    });
    m_job->start();
}

void VariantsDialog::savePdf()
{
    VariantSet set;
    if (!buildSet(set))
        return;
    const QString path = chooseSavePath(QStringLiteral("savePdfFileDialog"), QStringLiteral("Сохранить PDF"),
                                        QStringLiteral("PDF (*.pdf)"), QStringLiteral("pdf"),
                                        QStringLiteral("Варианты, серия %1.pdf").arg(set.settings.seed));
    if (path.isEmpty())
        return;
    const Parts parts = documentParts();
    writeInBackground(path, [set, parts] { return setPdf(set, parts); },
                      QStringLiteral("Сохранено: %1 (%2 вариантов, серия %3).")
                          .arg(path)
                          .arg(set.settings.variants)
                          .arg(set.settings.seed));
}

void VariantsDialog::exportMoodle()
{
    VariantSet set;
    if (!buildSet(set))
        return;
    const QString path = chooseSavePath(QStringLiteral("exportMoodleFileDialog"), QStringLiteral("Экспорт в Moodle"),
                                        QStringLiteral("Moodle XML (*.xml);;GIFT (*.gift *.txt)"),
                                        QStringLiteral("xml"),
                                        QStringLiteral("Варианты, серия %1.xml").arg(set.settings.seed));
    if (path.isEmpty())
        return;
    const bool asGift = path.endsWith(QLatin1String(".gift"), Qt::CaseInsensitive)
                     || path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive);
    writeInBackground(path, [set, asGift] { return asGift ? gift(set) : moodleXml(set); },
                      QStringLiteral("Сохранено: %1 (%2 вопросов).")
                          .arg(path)
                          .arg(set.settings.variants * set.settings.tasksPerVariant));
}

void VariantsDialog::showStatus(const QString &text, bool error)
{
    m_status->setStyleSheet(error ? QStringLiteral("color: #b00020") : QString());
    m_status->setText(text);
}

} // namespace practice
