#include "practice/window/JournalPage.h"

#include "practice/trainer/Task.h"
#include "practice/window/ShareChart.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace practice {

namespace {

// Sorting reads numbers from here, so that 10 comes after 9.
constexpr int sortRole = Qt::UserRole + 1;

QString pupilTitle(const QString &pupil)
{
    return pupil.isEmpty() ? QStringLiteral("(без имени)") : pupil;
}

int percent(int right, int tried)
{
    return tried > 0 ? qRound(100.0 * right / tried) : 0;
}

QStandardItem *item(const QString &text, const QVariant &key)
{
    auto *result = new QStandardItem(text);
    result->setData(key, sortRole);
    result->setEditable(false);
    return result;
}

QStandardItem *number(int value, const QString &text)
{
    QStandardItem *result = item(text, value);
    result->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return result;
}

} // namespace

JournalPage::JournalPage(const QString &logFolder, QWidget *parent) : QWidget(parent), m_folder(logFolder)
{
    setObjectName(QStringLiteral("journalPage"));

    m_pupil = new QComboBox(this);
    m_pupil->setObjectName(QStringLiteral("journalPupilCombo"));
    auto *refreshButton = new QPushButton(QStringLiteral("Обновить"), this);
    refreshButton->setObjectName(QStringLiteral("journalRefreshButton"));
    m_folderLabel = new QLabel(this);
    m_folderLabel->setObjectName(QStringLiteral("journalFolderLabel"));
    m_folderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_folderLabel->setWordWrap(true);

    m_model = new QStandardItemModel(0, 5, this);
    m_model->setHorizontalHeaderLabels({QStringLiteral("Ученик"), QStringLiteral("Задания"),
                                        QStringLiteral("Ответов"), QStringLiteral("Верных"),
                                        QStringLiteral("Доля верных")});
    m_model->setSortRole(sortRole);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("journalTable"));
    m_table->setModel(m_model);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(PupilColumn, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setAlternatingRowColors(true);
    m_table->verticalHeader()->hide();
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(KindColumn, QHeaderView::Stretch);

    m_chart = new ShareChart(this);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Ученик:"), this));
    top->addWidget(m_pupil, 1);
    top->addWidget(refreshButton);
    auto *chartTitle = new QLabel(QStringLiteral("Доля верных ответов по видам заданий"), this);
    QFont bold = chartTitle->font();
    bold.setBold(true);
    chartTitle->setFont(bold);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_folderLabel);
    layout->addWidget(m_table, 1);
    layout->addWidget(chartTitle);
    layout->addWidget(m_chart);

    connect(refreshButton, &QPushButton::clicked, this, &JournalPage::refresh);
    connect(m_pupil, &QComboBox::currentIndexChanged, this, &JournalPage::showRows);
    refresh();
}

void JournalPage::setLogFolder(const QString &folder)
{
    m_folder = folder;
    refresh();
}

void JournalPage::refresh()
{
    m_rows = summarize(readLogFolder(m_folder));
    m_folderLabel->setText(QStringLiteral("Журналы в папке %1").arg(QDir::toNativeSeparators(m_folder)));

    // Keep the chosen pupil across a refresh when they are still there.
    const QVariant chosen = m_pupil->currentData();
    QStringList pupils;
    for (const JournalRow &row : std::as_const(m_rows))
        if (!pupils.contains(row.pupil))
            pupils << row.pupil;
    pupils.sort(Qt::CaseInsensitive);
    const QSignalBlocker blocker(m_pupil);
    m_pupil->clear();
    m_pupil->addItem(QStringLiteral("все ученики"));
    for (const QString &pupil : std::as_const(pupils))
        m_pupil->addItem(pupilTitle(pupil), pupil);
    const int keep = chosen.isValid() ? m_pupil->findData(chosen) : -1;
    m_pupil->setCurrentIndex(keep >= 0 ? keep : 0);
    showRows();
}

void JournalPage::showRows()
{
    const QVariant chosen = m_pupil->currentData();
    m_model->removeRows(0, m_model->rowCount());
    // The chart sums the rows shown, kind by kind, in the order kinds are offered.
    QMap<QString, ShareChart::Bar> perKind;
    for (const JournalRow &row : std::as_const(m_rows)) {
        if (chosen.isValid() && row.pupil != chosen.toString())
            continue;
        const int share = percent(row.right, row.tried);
        m_model->appendRow({item(pupilTitle(row.pupil), pupilTitle(row.pupil).toLower()),
                            item(kindTitle(row.kind), kindTitle(row.kind)),
                            number(row.tried, QString::number(row.tried)),
                            number(row.right, QString::number(row.right)),
                            number(share, QStringLiteral("%1 %").arg(share))});
        ShareChart::Bar &bar = perKind[row.kind];
        bar.label = kindTitle(row.kind);
        bar.tried += row.tried;
        bar.right += row.right;
    }
    m_model->sort(m_table->horizontalHeader()->sortIndicatorSection(),
                  m_table->horizontalHeader()->sortIndicatorOrder());
    QList<ShareChart::Bar> bars;
    for (const TaskKind &kind : taskKinds())
        if (perKind.contains(kind.id))
            bars << perKind.take(kind.id);
    // Kinds the program no longer offers, from older logs.
    bars << perKind.values();
    m_chart->setBars(bars);
}

} // namespace practice
