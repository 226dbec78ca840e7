#pragma once

#include <QMainWindow>

class QTabWidget;

namespace practice {

class JournalPage;
class SolverPage;
class TrainerPage;

// «Практикум»: the solver, the trainer and the journal on three pages.
class PracticeWindow : public QMainWindow
{
    Q_OBJECT

public:
    // logFolder: where the trainer writes and the journal reads results.
    explicit PracticeWindow(const QString &logFolder, QWidget *parent = nullptr);

    void setLogFolder(const QString &folder);
    QString logFolder() const;

    // The trainer's and the journal's pages, built at the first call or the
    // first choice of their tab, whichever comes first.
    TrainerPage *trainerPage();
    JournalPage *journalPage();

private:
    void chooseLogFolder();
    void openVariants();
    void showAbout();
    void placePage(int index, QWidget *page);

    static constexpr int kTrainerTab = 1;
    static constexpr int kJournalTab = 2;

    QString m_logFolder;
    QTabWidget *m_pages;
    SolverPage *m_solver;
    TrainerPage *m_trainer = nullptr;
    JournalPage *m_journal = nullptr;
};

// The results folder: the one given with --log DIR, else the one set in the
// window, else the program's data folder.
QString chooseLogFolder(const QStringList &arguments);
// The settings key the window keeps the results folder under.
QString logFolderKey();

// A settings file that is no regular file (a FIFO would hang the start) or
// is beyond any the program writes (a name of megabytes would stall it) is
// renamed aside, so that the program starts with fresh settings. Says what
// it did, or nothing when the file is fine or absent.
QString setAsideUnreadableSettings(const QString &path);

// Opens the «Практикум» window and runs the event loop; the exit code.
int runWindow(int argc, char *argv[]);

} // namespace practice
