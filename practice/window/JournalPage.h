#pragma once

#include "practice/trainer/ClassJournal.h"
#include "practice/trainer/JournalStore.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QScrollArea;
class QTabWidget;
class QTableView;
class QThread;

namespace practice {

class ClassTableModel;
class ProgressChart;
class ShareChart;

// «Журнал» for a teacher: the class table (pupils × kinds, the share right
// and tasks, coloured), progress over time, each pupil's card with every
// task tried, and the table taken away as a spreadsheet or on paper. Read
// from every log file in the results folder, in a worker thread when the
// page is first shown, and after that only what the files gained.
class JournalPage : public QWidget
{
    Q_OBJECT

public:
    explicit JournalPage(const QString &logFolder, QWidget *parent = nullptr);
    ~JournalPage() override;

    void setLogFolder(const QString &folder);
    // Reads what the folder gained since the last reading (at once, or
    // right after the one in progress).
    void refresh();
    bool isReading() const { return m_thread != nullptr; }
    // The pupil's card is made in a worker thread when its tab is shown.
    bool isMakingCard() const { return m_cardThread != nullptr; }
    // The records read and the filter chosen, as the views show them.
    void setRecords(const QList<LogRecord> &records);
    JournalFilter filter() const;

    // Columns of the pupil's card.
    enum CardColumn { CardDate, CardKind, CardTask, CardGiven, CardAnswer, CardVerdict, CardMistake,
                      CardAttempts, CardHint, CardSeconds, CardColumns };

    // Writes the shown class table and its records to a file (.xlsx or .csv).
    void exportTo(const QString &path) const;
    // «Экспорт…» writes in a worker thread: a school's year takes a while.
    bool isExporting() const { return m_exportThread != nullptr; }

signals:
    // A task of a pupil's card, as the arguments of its working.
    void solutionRequested(const QStringList &solve);
    void readingFinished();
    void cardShown();
    // The export started by «Экспорт…» is done; `error` is empty when written.
    void exportFinished(const QString &path, const QString &error);

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Reading;
    struct Card;

    // `table`, when given, was counted in the reading thread for `counted`.
    void setData(const std::shared_ptr<const JournalData> &data, const ClassTable *table = nullptr,
                 const JournalFilter *counted = nullptr);
    void startReading();
    void takeReading();
    void showFolder();
    void showAll();
    void showTable(const ClassTable &table);
    void showProgress();
    void showCard();
    void startCard();
    void takeCard();
    void openCardTask();
    void exportJournal();
    void printJournal();
    void openPupilCard(const QModelIndex &index);

    QString m_folder;
    std::shared_ptr<Reading> m_reading; // of the folder shown
    std::shared_ptr<Reading> m_running; // the one the thread has
    QThread *m_thread = nullptr;
    bool m_again = false;
    bool m_shown = false;
    std::shared_ptr<const JournalData> m_data;
    ClassTable m_shownTable;
    QLabel *m_skipped;
    QComboBox *m_period;
    QDateEdit *m_from;
    QDateEdit *m_to;
    QComboBox *m_class;
    QLabel *m_folderLabel;
    QTabWidget *m_tabs;
    ClassTableModel *m_classModel;
    QTableView *m_table;
    QComboBox *m_pupil;
    QComboBox *m_kind;
    QCheckBox *m_weekly;
    ProgressChart *m_progress;
    ShareChart *m_chart;
    QScrollArea *m_chartArea;
    QComboBox *m_cardPupil;
    QStandardItemModel *m_cardModel;
    QTableView *m_card;
    QPushButton *m_openTask;
    QList<QStringList> m_cardSolve;
    QThread *m_cardThread = nullptr;
    QThread *m_exportThread = nullptr;
    QPushButton *m_exportButton;
    std::shared_ptr<Card> m_cardRunning;
    bool m_cardAgain = false;
};

} // namespace practice
