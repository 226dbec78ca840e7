#pragma once

#include "practice/trainer/Marking.h"
#include "practice/trainer/ResultsLog.h"
#include "practice/trainer/Task.h"

#include <QElapsedTimer>
#include <QHash>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

namespace practice {

class WorkingView;

// «Тренажёр»: one generated task at a time, marked at once, each marked
// answer appended to the results log.
class TrainerPage : public QWidget
{
    Q_OBJECT

public:
    explicit TrainerPage(const QString &logFolder, QWidget *parent = nullptr);
    ~TrainerPage() override;

    void setLogFolder(const QString &folder);
    QString logFolder() const;
    // The pupil's name as kept in the settings; empty until given.
    QString pupil() const;
    void setPupil(const QString &name);

    // Starts again from the first task of the kind, level and seed shown.
    void start();

signals:
    // A marked answer was written to the log (or failed to be).
    void answerMarked();
    // Each record as it goes to the log, the columns an older log lacks included.
    void recorded(const practice::LogRecord &record);

private:
    void fillLevels();
    void showTask();
    void check();
    void tryAgain();
    void showSolution();
    void nextTask();
    void showHint();
    void openExam();
    void askPupilIfUnknown();
    void askPupil();
    void readEarlierAttempts();
    void settleEarlierAttempts();
    void takeEarlierAttempts();
    void writeRecord(const Task &task, const QString &given, const Marking &marking);
    void setVerdict(const QString &text, const QString &color);
    void sayVerdict();
    void updateScore();
    void showTaskError(const QString &message);

    ResultsLog m_log;
    QString m_logFolder;
    bool m_logErrorShown = false;

    QString m_kindId;
    QString m_levelId;
    quint64 m_seed = 0;
    QList<Task> m_tasks;
    int m_index = -1;
    bool m_open = false; // the current task still takes an answer
    int m_attempt = 1;   // of the current task, counting earlier runs of the series
    int m_hintSteps = 0; // steps of the working shown as a hint
    QString m_given;     // the last marked answer
    QHash<int, int> m_earlier; // attempts at each task of the series before this start
    QHash<QString, QHash<int, int>> m_runAttempts; // the same, per series, in this run
    // The log folder is read for earlier attempts in a thread; only the latest
    // read is wanted, older ones finish and are dropped.
    QList<QThread *> m_reads;
    QThread *m_wantedRead = nullptr;
    std::shared_ptr<QHash<int, int>> m_wantedAttempts;
    QString seriesKey() const;
    QElapsedTimer m_clock;
    int m_answered = 0;
    int m_right = 0;

    QComboBox *m_kind;
    QComboBox *m_level;
    QLineEdit *m_seedEdit;
    QLabel *m_pupilLabel;
    QLabel *m_number;
    QLabel *m_text;
    QLineEdit *m_answer;
    QPushButton *m_check;
    QPushButton *m_retry;
    QPushButton *m_solution;
    QPushButton *m_next;
    QPushButton *m_hint;
    QLabel *m_rightAnswer;
    QLabel *m_verdict;
    QLabel *m_score;
    QLabel *m_logError;
    QPushButton *m_pupilButton;
    WorkingView *m_working;
};

} // namespace practice
