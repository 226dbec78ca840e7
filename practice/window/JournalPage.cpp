#include "practice/window/JournalPage.h"

#include "practice/engine/InputError.h"
#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"
#include "practice/teacher/JournalExport.h"
#include "practice/teacher/OutputFiles.h"
#include "practice/trainer/LogReader.h"
#include "practice/trainer/Mistakes.h"
#include "practice/trainer/Task.h"
#include "practice/window/JournalViews.h"
#include "practice/window/Printing.h"
#include "practice/window/ShareChart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace practice {

namespace {

enum Period { AllTime, Today, ThisWeek, ThisMonth, Range };
enum Tab { ClassTab, ProgressTab, CardTab };

QLabel *buddyLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

QTableView *tableView(const QString &name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    // Tab leaves the table for the next control instead of walking its cells.
    view->setTabKeyNavigation(false);
    enableCellCopy(view);
    return view;
}

QStandardItem *cardItem(const QString &text)
{
    auto *item = new QStandardItem(text);
    item->setEditable(false);
    item->setToolTip(text);
    return item;
}

// The right answer and the working of a logged task, from its series.
class SeriesCache
{
public:
    const Task *task(const LogRecord &record)
    {
        if (record.number <= 0)
            return nullptr;
        const QString key = record.kind + QLatin1Char('|') + record.level + QLatin1Char('|') + QString::number(record.seed);
        // A year's card has thousands of series: only the latest are kept.
        if (m_series.size() >= 64 && !m_series.contains(key))
            m_series.clear();
        QList<Task> &series = m_series[key];
        if (series.size() < record.number) {
            try {
                series = generateTasks(record.kind, record.level, record.seed, std::max(record.number, 20));
            } catch (const InputError &) {
                return nullptr; // a kind this version no longer has
            }
        }
        return record.number <= series.size() ? &series[record.number - 1] : nullptr;
    }

private:
    QMap<QString, QList<Task>> m_series;
};

// A typical mistake by its name, the sentence's first clause (the whole in
// the tool tip); an id this version does not know is shown as written.
QStandardItem *mistakeItem(const QString &id)
{
    const Mistake *mistake = id.isEmpty() ? nullptr : findMistake(id);
    if (!mistake)
        return cardItem(id);
    const qsizetype end = mistake->sentence.indexOf(QRegularExpression(QStringLiteral("[:.;]")));
    auto *item = cardItem(end > 0 ? mistake->sentence.left(end) : mistake->sentence);
    item->setToolTip(mistake->sentence);
    return item;
}

// At most this many skipped files are named; the rest are counted.
constexpr int namedNotes = 5;

QString shortened(const QString &text, int limit = 40)
{
    const QString oneLine = text.simplified();
    return oneLine.size() > limit ? oneLine.left(limit - 1) + QChar(0x2026) : oneLine;
}

} // namespace

// The reader and the records so far; a worker thread has them alone while
// it reads, and the window keeps the data of the last reading.
struct JournalPage::Reading
{
    explicit Reading(const QString &folder) : reader(folder), store(folder) {}
    void run()
    {
        // A school's folder has tens of files: several are read side by side.
        const LogFolderRead read = reader.read(
            [this](const QString &file, const LogRecord &record, const LogPlace &place) { store.add(file, record, place); },
            &stop, qBound(1, QThread::idealThreadCount() / 2, 8));
        for (const QString &file : read.reset)
            store.forget(file);
        skipped = read.skipped;
        // Grouped and counted here, not in the window's thread: a school's year is a million records.
        data = store.data();
        table = data->classTable(filter);
    }
    LogFolderReader reader;
    JournalStore store;
    std::atomic<bool> stop{false};
    QList<LogFileNote> skipped;
    JournalFilter filter; // the page's when the reading started
    std::shared_ptr<const JournalData> data;
    ClassTable table;
};

// A pupil's card made in a worker thread: the tasks with their texts read
// back from the files, and each one's right answer and working from its series.
struct JournalPage::Card
{
    std::shared_ptr<const JournalData> data;
    JournalFilter filter;
    QString pupil;
    QList<TaskTry> tasks;
    QStringList answers;
    QList<QStringList> solves;
    void run()
    {
        tasks = data->pupilTasks(filter, pupil);
        SeriesCache series;
        for (const TaskTry &task : std::as_const(tasks)) {
            const Task *generated = series.task(task.first);
            answers << (generated ? generated->answer : QString());
            solves << (generated ? generated->solve : QStringList());
        }
    }
};

JournalPage::JournalPage(const QString &logFolder, QWidget *parent) : QWidget(parent), m_folder(logFolder)
{
    setObjectName(QStringLiteral("journalPage"));

    m_period = new QComboBox(this);
    m_period->setObjectName(QStringLiteral("journalPeriodCombo"));
    m_period->addItems({QStringLiteral("все записи"), QStringLiteral("сегодня"), QStringLiteral("эта неделя"),
                        QStringLiteral("этот месяц"), QStringLiteral("с … по …")});
    m_from = new QDateEdit(QDate::currentDate().addDays(-7), this);
    m_from->setObjectName(QStringLiteral("journalFromDate"));
    m_to = new QDateEdit(QDate::currentDate(), this);
    m_to->setObjectName(QStringLiteral("journalToDate"));
    m_from->setAccessibleName(QStringLiteral("Начало периода"));
    m_to->setAccessibleName(QStringLiteral("Конец периода"));
    for (QDateEdit *edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        edit->setEnabled(false);
        // The style's own width leaves the year's last digit under the arrow.
        edit->setMinimumWidth(edit->sizeHint().width() + edit->fontMetrics().horizontalAdvance(QStringLiteral("00")));
    }
    m_class = new QComboBox(this);
    m_class->setObjectName(QStringLiteral("journalClassCombo"));
    m_class->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_class->setMinimumContentsLength(10);
    auto *refreshButton = new QPushButton(QStringLiteral("О&бновить"), this);
    refreshButton->setObjectName(QStringLiteral("journalRefreshButton"));
    auto *exportButton = m_exportButton = new QPushButton(QStringLiteral("&Экспорт…"), this);
    exportButton->setObjectName(QStringLiteral("journalExportButton"));
    auto *printButton = new QPushButton(QStringLiteral("Пе&чать…"), this);
    printButton->setObjectName(QStringLiteral("journalPrintButton"));
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("journalFolderLabel"));
    m_folderLabel->setTextFormat(Qt::PlainText);
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folderLabel->setWordWrap(true);
    m_skipped = new QLabel(this);
    m_skipped->setObjectName(QStringLiteral("journalSkippedLabel"));
    m_skipped->setTextFormat(Qt::PlainText);
    m_skipped->setWordWrap(true);
    m_skipped->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_skipped->hide();

    // The class at a glance.
    m_classModel = new ClassTableModel(this);
    m_table = tableView(QStringLiteral("journalTable"), this);
    m_table->setAccessibleName(QStringLiteral("Таблица класса"));
    m_table->setModel(m_classModel);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(ClassTableModel::ClassColumn, Qt::AscendingOrder);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Widths from the first rows: measuring every cell of a school's 600 pupils stalls the window.
    m_table->horizontalHeader()->setResizeContentsPrecision(100);
    m_table->setToolTip(QStringLiteral("Двойной щелчок по ученику открывает его карточку"));

    // Progress over time and the share per kind.
    m_pupil = new QComboBox(this);
    m_pupil->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_pupil->setMinimumContentsLength(20);
    m_pupil->setObjectName(QStringLiteral("journalPupilCombo"));
    m_kind = new QComboBox(this);
    m_kind->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_kind->setMinimumContentsLength(20);
    m_kind->setObjectName(QStringLiteral("journalKindCombo"));
    m_weekly = new QCheckBox(QStringLiteral("по &неделям"), this);
    m_weekly->setObjectName(QStringLiteral("journalWeeklyCheck"));
    m_progress = new ProgressChart(this);
    m_chart = new ShareChart(this);
    auto *progressPage = new QWidget(this);
    auto *progressTop = new QHBoxLayout;
    progressTop->addWidget(buddyLabel(QStringLiteral("&Ученик:"), m_pupil, progressPage));
    progressTop->addWidget(m_pupil, 1);
    progressTop->addWidget(buddyLabel(QStringLiteral("&Вид:"), m_kind, progressPage));
    progressTop->addWidget(m_kind, 2);
    progressTop->addWidget(m_weekly);
    auto *chartTitle = new QLabel(QStringLiteral("Доля верных ответов и время по видам заданий"), progressPage);
    QFont bold = chartTitle->font();
    bold.setBold(true);
    chartTitle->setFont(bold);
    auto *progressLayout = new QVBoxLayout(progressPage);
    progressLayout->addLayout(progressTop);
    progressLayout->addWidget(m_progress, 1);
    progressLayout->addWidget(chartTitle);
    // A bar a kind: a log with hundreds of kinds (other versions', or made
    // up) scrolls here rather than making the window taller than any screen.
    m_chartArea = new QScrollArea(progressPage);
    m_chartArea->setObjectName(QStringLiteral("shareChartArea"));
    m_chartArea->setFrameShape(QFrame::NoFrame);
    m_chartArea->setWidgetResizable(true);
    m_chartArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_chartArea->setWidget(m_chart);
    // The bars stand on the page's own background, as without the area.
    m_chartArea->viewport()->setAutoFillBackground(false);
    m_chart->setAutoFillBackground(false);
    progressLayout->addWidget(m_chartArea);

    // A pupil's card.
    m_cardPupil = new QComboBox(this);
    m_cardPupil->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_cardPupil->setMinimumContentsLength(20);
    m_cardPupil->setObjectName(QStringLiteral("journalCardPupilCombo"));
    m_cardModel = new QStandardItemModel(0, CardColumns, this);
    m_cardModel->setHorizontalHeaderLabels({QStringLiteral("Дата"), QStringLiteral("Вид (уровень)"),
                                            QStringLiteral("Задание"), QStringLiteral("Ответ ученика"),
                                            QStringLiteral("Верный ответ"), QStringLiteral("Итог"),
                                            QStringLiteral("Ошибка"), QStringLiteral("Попыток"),
                                            QStringLiteral("Подсказка"), QStringLiteral("Секунд")});
    m_card = tableView(QStringLiteral("journalCardTable"), this);
    m_card->setAccessibleName(QStringLiteral("Карточка ученика"));
    m_card->setModel(m_cardModel);
    m_card->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_card->setWordWrap(false);
    m_card->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_card->horizontalHeader()->setStretchLastSection(false);
    // Widths from the first rows: measuring thousands of tasks would stall the window.
    m_card->horizontalHeader()->setResizeContentsPrecision(200);
    m_openTask = new QPushButton(QStringLiteral("&Показать решение"), this);
    m_openTask->setObjectName(QStringLiteral("journalOpenTaskButton"));
    m_openTask->setEnabled(false);
    auto *cardPage = new QWidget(this);
    auto *cardTop = new QHBoxLayout;
    cardTop->addWidget(buddyLabel(QStringLiteral("У&ченик:"), m_cardPupil, cardPage));
    cardTop->addWidget(m_cardPupil, 1);
    cardTop->addWidget(m_openTask);
    auto *cardLayout = new QVBoxLayout(cardPage);
    cardLayout->addLayout(cardTop);
    cardLayout->addWidget(m_card, 1);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("journalTabs"));
    m_tabs->addTab(m_table, QStringLiteral("Класс"));
    m_tabs->addTab(progressPage, QStringLiteral("Успехи"));
    m_tabs->addTab(cardPage, QStringLiteral("Карточка ученика"));

    auto *top = new QHBoxLayout;
    top->addWidget(buddyLabel(QStringLiteral("П&ериод:"), m_period, this));
    top->addWidget(m_period);
    top->addWidget(m_from);
    top->addWidget(new QLabel(QStringLiteral("—"), this));
    top->addWidget(m_to);
    top->addWidget(buddyLabel(QStringLiteral("&Класс:"), m_class, this));
    top->addWidget(m_class);
    top->addStretch(1);
    top->addWidget(refreshButton);
    top->addWidget(exportButton);
    top->addWidget(printButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_folderLabel);
    layout->addWidget(m_skipped);
    layout->addWidget(m_tabs, 1);

    connect(refreshButton, &QPushButton::clicked, this, &JournalPage::refresh);
    connect(exportButton, &QPushButton::clicked, this, &JournalPage::exportJournal);
    connect(printButton, &QPushButton::clicked, this, &JournalPage::printJournal);
    connect(m_period, &QComboBox::currentIndexChanged, this, [this](int period) {
        m_from->setEnabled(period == Range);
        m_to->setEnabled(period == Range);
        showAll();
    });
    for (QDateEdit *edit : {m_from, m_to})
        connect(edit, &QDateEdit::dateChanged, this, &JournalPage::showAll);
    connect(m_class, &QComboBox::currentIndexChanged, this, &JournalPage::showAll);
    connect(m_pupil, &QComboBox::currentIndexChanged, this, &JournalPage::showProgress);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &JournalPage::showProgress);
    connect(m_weekly, &QCheckBox::toggled, this, &JournalPage::showProgress);
    connect(m_cardPupil, &QComboBox::currentIndexChanged, this, &JournalPage::showCard);
    connect(m_table, &QTableView::doubleClicked, this, &JournalPage::openPupilCard);
    connect(m_card->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                m_openTask->setEnabled(current.isValid() && !m_cardSolve.value(current.row()).isEmpty());
            });
    connect(m_card, &QTableView::doubleClicked, this, &JournalPage::openCardTask);
    connect(m_openTask, &QPushButton::clicked, this, &JournalPage::openCardTask);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab == CardTab)
            showCard();
    });
    m_reading = std::make_shared<Reading>(m_folder);
    m_data = JournalStore().data();
    showFolder();
}

JournalPage::~JournalPage()
{
    if (m_thread) {
        m_running->stop = true;
        m_thread->wait();
        delete m_thread;
    }
    for (QThread *thread : {m_cardThread, m_exportThread}) {
        if (thread) {
            thread->wait();
            delete thread;
        }
    }
}

void JournalPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Nothing is read before the page is first looked at.
    if (!m_shown) {
        m_shown = true;
        refresh();
    }
}

void JournalPage::setLogFolder(const QString &folder)
{
    m_folder = folder;
    showFolder();
    // A reading of the old folder in progress ends soon and is thrown away.
    if (m_thread)
        m_running->stop = true;
    m_reading = std::make_shared<Reading>(folder);
    if (m_shown)
        refresh();
}

void JournalPage::refresh()
{
    if (m_thread) {
        m_again = true;
        return;
    }
    startReading();
}

void JournalPage::startReading()
{
    m_again = false;
    m_running = m_reading;
    m_running->filter = filter();
    m_thread = QThread::create([reading = m_running] { reading->run(); });
    m_thread->setObjectName(QStringLiteral("journalReader"));
    connect(m_thread, &QThread::finished, this, &JournalPage::takeReading);
    m_thread->start();
    showFolder();
}

void JournalPage::showFolder()
{
    // On the folder's own line, so that the page does not shift at every reading.
    m_folderLabel->setText(QStringLiteral("Журналы в папке %1%2%3")
                               .arg(QDir::toNativeSeparators(m_folder),
                                    m_thread ? QStringLiteral(" — читаются…") : QString(),
                                    m_exportThread ? QStringLiteral(" — идёт экспорт…") : QString()));
}

void JournalPage::takeReading()
{
    delete m_thread;
    m_thread = nullptr;
    if (m_running != m_reading) {
        // The folder changed meanwhile: read the new one.
        startReading();
        return;
    }
    showFolder();
    const QList<LogFileNote> &notes = m_reading->skipped;
    if (notes.isEmpty()) {
        m_skipped->hide();
    } else {
        QStringList lines;
        for (qsizetype i = 0; i < notes.size() && i < namedNotes; ++i)
            lines << QStringLiteral("%1 — %2").arg(shortened(notes[i].name), notes[i].reason);
        if (notes.size() > namedNotes)
            lines << QStringLiteral("и ещё файлов: %1").arg(notes.size() - namedNotes);
        m_skipped->setText(QStringLiteral("Прочитаны не полностью:\n") + lines.join(QLatin1Char('\n')));
        m_skipped->show();
    }
    setData(m_reading->data, &m_reading->table, &m_reading->filter);
    // The window keeps its own copy; the reader need not.
    m_reading->table = {};
    emit readingFinished();
    if (m_again)
        startReading();
}

void JournalPage::setRecords(const QList<LogRecord> &records)
{
    JournalStore store;
    for (const LogRecord &record : records)
        store.add(record);
    setData(store.data());
}

void JournalPage::setData(const std::shared_ptr<const JournalData> &data, const ClassTable *table,
                          const JournalFilter *counted)
{
    m_data = data;
    // Classes as written, one entry for each folded spelling; the choice kept across a refresh.
    const QString chosen = m_class->currentData().toString();
    const QMap<QString, QString> classes = m_data->classes();
    {
        const QSignalBlocker blocker(m_class);
        m_class->clear();
        m_class->addItem(QStringLiteral("все классы"));
        for (auto it = classes.cbegin(); it != classes.cend(); ++it)
            m_class->addItem(shortened(it.value(), 12), it.key());
        const int keep = m_class->findData(chosen);
        m_class->setCurrentIndex(keep >= 0 ? keep : 0);
    }
    const JournalFilter now = filter();
    if (table && counted && now.from == counted->from && now.to == counted->to && now.pupilClass == counted->pupilClass)
        showTable(*table);
    else
        showAll();
}

JournalFilter JournalPage::filter() const
{
    JournalFilter filter;
    const QDate today = QDate::currentDate();
    switch (m_period->currentIndex()) {
    case Today:
        filter.from = filter.to = today;
        break;
    case ThisWeek:
        filter.from = today.addDays(1 - today.dayOfWeek());
        break;
    case ThisMonth:
        filter.from = QDate(today.year(), today.month(), 1);
        break;
    case Range:
        filter.from = m_from->date();
        filter.to = m_to->date();
        break;
    default:
        break;
    }
    filter.pupilClass = m_class->currentIndex() > 0 ? m_class->currentData().toString() : QString();
    return filter;
}

void JournalPage::showAll()
{
    showTable(m_data->classTable(filter()));
}

void JournalPage::showTable(const ClassTable &table)
{
    m_shownTable = table;
    m_classModel->setTable(table);
    // Older logs have no class: no empty column then.
    const bool anyClass = std::any_of(table.pupils.cbegin(), table.pupils.cend(),
                                      [](const ClassTable::Pupil &pupil) { return !pupil.pupilClass.isEmpty(); });
    m_table->setColumnHidden(ClassTableModel::ClassColumn, !anyClass);
    m_table->sortByColumn(m_table->horizontalHeader()->sortIndicatorSection(),
                          m_table->horizontalHeader()->sortIndicatorOrder());

    // The pupils and kinds to choose from, keeping the choices still there.
    auto refill = [](QComboBox *combo, const QString &all, const QList<QPair<QString, QString>> &entries) {
        const QVariant chosen = combo->currentData();
        const QSignalBlocker blocker(combo);
        combo->clear();
        if (!all.isEmpty())
            combo->addItem(all);
        for (const auto &[title, key] : entries) {
            combo->addItem(shortened(title, 60), key);
            if (title.size() > 60)
                combo->setItemData(combo->count() - 1, title, Qt::ToolTipRole);
        }
        const int keep = chosen.isValid() ? combo->findData(chosen) : -1;
        combo->setCurrentIndex(keep >= 0 ? keep : 0);
    };
    QList<QPair<QString, QString>> pupils;
    for (const ClassTable::Pupil &pupil : table.pupils) {
        const QString name = pupil.name.isEmpty() ? QStringLiteral("(без имени)") : pupil.name;
        pupils.append({pupil.pupilClass.isEmpty() ? name : QStringLiteral("%1, %2").arg(name, pupil.pupilClass), pupil.key});
    }
    QList<QPair<QString, QString>> kinds;
    QStringList seen;
    for (const ClassTable::Column &column : table.columns) {
        if (!seen.contains(column.kind)) {
            seen << column.kind;
            kinds.append({kindTitle(column.kind), column.kind});
        }
    }
    refill(m_pupil, QStringLiteral("весь класс"), pupils);
    refill(m_kind, QStringLiteral("все виды"), kinds);
    refill(m_cardPupil, QString(), pupils);
    showProgress();
    showCard();
}

void JournalPage::showProgress()
{
    const JournalFilter chosen = filter();
    const QString pupil = m_pupil->currentData().toString();
    m_progress->setPoints(m_data->progress(chosen, pupil, m_kind->currentData().toString(), m_weekly->isChecked()),
                          m_weekly->isChecked());
    // Bars per kind and level for the pupil (or class), coloured by their share.
    const ClassTable &table = m_shownTable;
    const int row = [&] {
        for (int i = 0; i < table.pupils.size(); ++i)
            if (table.pupils[i].key == pupil)
                return i;
        return -1;
    }();
    QList<ShareChart::Bar> bars;
    for (int c = 0; c < table.columns.size(); ++c) {
        const JournalCell cell = row >= 0 ? table.cell(row, c) : table.columns[c].total;
        if (cell.tried == 0)
            continue;
        ShareChart::Bar bar;
        bar.label = QStringLiteral("%1 (%2), %3 мин")
                        .arg(kindTitle(table.columns[c].kind), levelTitle(table.columns[c].level))
                        .arg(std::lround(cell.seconds / 60.0));
        bar.tried = cell.tried;
        bar.right = cell.right;
        bars << bar;
    }
    m_chart->setBars(bars);
    // Every bar in view up to a dozen; more scroll, the progress chart above keeping its room.
    constexpr qsizetype barsInView = 12;
    m_chartArea->setMinimumHeight(m_chart->heightForBars(std::min(bars.size(), barsInView)));
}

void JournalPage::showCard()
{
    m_cardModel->removeRows(0, m_cardModel->rowCount());
    m_cardSolve.clear();
    m_openTask->setEnabled(false);
    // Made only when looked at: a year's card reads thousands of records back.
    if (m_tabs->currentIndex() != CardTab || m_cardPupil->count() == 0)
        return;
    if (m_cardThread) {
        m_cardAgain = true;
        return;
    }
    startCard();
}

void JournalPage::startCard()
{
    m_cardAgain = false;
    m_cardRunning = std::make_shared<Card>();
    m_cardRunning->data = m_data;
    m_cardRunning->filter = filter();
    m_cardRunning->pupil = m_cardPupil->currentData().toString();
    m_cardThread = QThread::create([card = m_cardRunning] { card->run(); });
    m_cardThread->setObjectName(QStringLiteral("journalCard"));
    connect(m_cardThread, &QThread::finished, this, &JournalPage::takeCard);
    m_cardThread->start();
}

void JournalPage::takeCard()
{
    delete m_cardThread;
    m_cardThread = nullptr;
    const std::shared_ptr<Card> card = std::move(m_cardRunning);
    if (m_cardAgain) {
        // The pupil, the period or the records changed meanwhile.
        m_cardModel->removeRows(0, m_cardModel->rowCount());
        startCard();
        return;
    }
    m_cardModel->removeRows(0, m_cardModel->rowCount());
    for (qsizetype i = 0; i < card->tasks.size(); ++i) {
        const TaskTry &task = card->tasks[i];
        const LogRecord &r = task.first;
        const QString verdict = r.right ? QStringLiteral("верно")
                                        : (task.attempts > 1 ? QStringLiteral("неверно, потом ещё раз") : QStringLiteral("неверно"));
        QList<QStandardItem *> row{
            cardItem(r.time.toString(QStringLiteral("dd.MM.yyyy HH:mm"))),
            cardItem(QStringLiteral("%1 (%2)").arg(kindTitle(r.kind), levelTitle(r.level))),
            cardItem(QString(r.task).replace(QLatin1Char('\n'), QLatin1Char(' '))),
            cardItem(task.attempts > 1 && task.lastGiven != r.given
                         ? QStringLiteral("%1 (потом %2)").arg(r.given, task.lastGiven)
                         : r.given),
            cardItem(card->answers[i]),
            cardItem(verdict),
            mistakeItem(r.mistake),
            cardItem(QString::number(task.attempts)),
            cardItem(task.hint ? QStringLiteral("да") : QString()),
            cardItem(QString::number(std::lround(task.seconds))),
        };
        if (!r.right) {
            row[CardVerdict]->setBackground(shareColour(0));
            row[CardVerdict]->setForeground(QColor(Qt::black));
        }
        m_cardModel->appendRow(row);
    }
    m_cardSolve = card->solves;
    m_card->resizeColumnsToContents();
    // A long task text would push the answers out of sight.
    // A long task text or answer would push the verdict out of sight; the whole is in the tool tip.
    for (const auto &[column, widest] : {std::pair{CardTask, 360}, {CardKind, 240}, {CardGiven, 220}, {CardAnswer, 200},
                                          {CardMistake, 260}})
        m_card->setColumnWidth(column, std::min(m_card->columnWidth(column), m_card->fontMetrics().averageCharWidth() * widest / 7));
    emit cardShown();
}

void JournalPage::openPupilCard(const QModelIndex &index)
{
    const QString key = index.data(ClassTableModel::PupilKeyRole).toString();
    const int at = m_cardPupil->findData(key);
    if (at < 0)
        return;
    m_cardPupil->setCurrentIndex(at);
    m_tabs->setCurrentIndex(CardTab);
}

void JournalPage::openCardTask()
{
    const QModelIndex current = m_card->currentIndex();
    const QStringList solve = current.isValid() ? m_cardSolve.value(current.row()) : QStringList();
    if (solve.isEmpty())
        return;
    emit solutionRequested(solve);
    // The task's working beside the card, as «Решение» shows it.
    QString html;
    try {
        html = renderHtml(practice::solve(solve));
    } catch (const InputError &error) {
        html = error.message().toHtmlEscaped();
    }
    auto *dialog = new QDialog(this);
    dialog->setObjectName(QStringLiteral("journalWorkingDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowTitle(QStringLiteral("Решение"));
    auto *working = new QTextBrowser(dialog);
    working->setObjectName(QStringLiteral("journalWorkingView"));
    working->setAccessibleName(QStringLiteral("Решение"));
    working->setHtml(html);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, dialog);
    connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(working, 1);
    layout->addWidget(buttons);
    dialog->resize(640, 520);
    dialog->open();
}

namespace {

// The class table and the records the filter takes, the records' texts read
// back from the files as they are written out.
void writeJournal(const std::shared_ptr<const JournalData> &data, const JournalFilter &filter, const QString &path)
{
    const ClassTable table = data->classTable(filter);
    const RecordStream records = [&](const std::function<void(const LogRecord &)> &visit) {
        data->forEachRecord(filter, visit);
    };
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        const QFileInfo info(path);
        const QString recordsPath = info.dir().filePath(info.completeBaseName() + QStringLiteral("-записи.csv"));
        writeOutputFiles({{path, classTableCsv(table)}, recordsCsvFile(recordsPath, records)});
    } else {
        writeOutputFiles({{path, journalWorkbook(table, records)}});
    }
}

} // namespace

void JournalPage::exportTo(const QString &path) const
{
    writeJournal(m_data, filter(), path);
}

void JournalPage::exportJournal()
{
    if (m_exportThread)
        return;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString suggested = QDir(folder).filePath(
        QStringLiteral("Журнал %1.xlsx").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    QString chosenFilter;
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Экспорт журнала"), suggested,
        QStringLiteral("Книга Excel (*.xlsx);;Таблица CSV (*.csv)"), &chosenFilter);
    if (path.isEmpty())
        return;
    // The error comes back as text: no exception leaves the worker.
    auto error = std::make_shared<QString>();
    m_exportThread = QThread::create([data = m_data, chosen = filter(), path, error] {
        try {
            writeJournal(data, chosen, path);
        } catch (const InputError &failure) {
            *error = failure.message();
        }
    });
    m_exportThread->setObjectName(QStringLiteral("journalExport"));
    connect(m_exportThread, &QThread::finished, this, [this, path, error] {
        delete m_exportThread;
        m_exportThread = nullptr;
        m_exportButton->setEnabled(true);
        showFolder();
        if (!error->isEmpty())
            QMessageBox::warning(this, QStringLiteral("Экспорт журнала"), *error);
        emit exportFinished(path, *error);
    });
    m_exportButton->setEnabled(false);
    m_exportThread->start();
    showFolder();
}

void JournalPage::printJournal()
{
    PrintRequest request;
    request.documentName = QStringLiteral("Журнал");
    request.dialogName = QStringLiteral("printJournalDialog");
    request.orientation = QPageLayout::Landscape;
    const QString html = classTableHtml(m_classModel->table(), QStringLiteral("Журнал: %1").arg(m_period->currentText()));
    request.paint = [html](QPagedPaintDevice *device) {
        QTextDocument document;
        document.setHtml(html);
        document.print(device);
    };
    const PrintOutcome outcome = practice::print(this, request);
    if (outcome.status != PrintOutcome::Failed)
        return;
    QMessageBox::warning(this, QStringLiteral("Печать"),
                         QStringLiteral("Не удалось напечатать журнал: %1.").arg(failureReason(outcome)));
}

} // namespace practice
