#include "practice/window/PracticeWindow.h"

#include "practice/trainer/ResultsLog.h"
#include "practice/window/FirstPaint.h"
#include "practice/window/JournalPage.h"
#include "practice/window/SolverPage.h"
#include "practice/window/TrainerPage.h"
#include "practice/window/VariantsDialog.h"
#include "practice/window/WindowIcon.h"
#include "toolkit/Style.h"
#include "toolkit/TerminationSignals.h"

#include <QAction>
#include <QApplication>
#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QSettings>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTabWidget>
#include <QThread>
#include <QTranslator>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <sys/stat.h>
#include <thread>

namespace practice {

namespace {

QAction *action(QObject *parent, const QString &name, const QString &text)
{
    auto *result = new QAction(text, parent);
    result->setObjectName(name);
    return result;
}

} // namespace

QString logFolderKey()
{
    return QStringLiteral("log/folder");
}

QString chooseLogFolder(const QStringList &arguments)
{
    const qsizetype at = arguments.indexOf(QStringLiteral("--log"));
    if (at >= 0 && at + 1 < arguments.size() && !arguments[at + 1].isEmpty())
        return arguments[at + 1];
    const QString kept = QSettings().value(logFolderKey()).toString();
    return kept.isEmpty() ? defaultLogFolder() : kept;
}

PracticeWindow::PracticeWindow(const QString &logFolder, QWidget *parent)
    : QMainWindow(parent), m_logFolder(logFolder)
{
    setObjectName(QStringLiteral("practiceWindow"));
    setWindowTitle(QStringLiteral("Практикум"));

    // The first paint shows «Решение» only; the other pages stand as empty
    // tabs of the same titles until each is first chosen: a start that never
    // opens the trainer or the journal holds none of their memory.
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pageTabs"));
    m_solver = new SolverPage(m_pages);
    m_pages->addTab(m_solver, QStringLiteral("Решение"));
    m_pages->addTab(new QWidget(m_pages), QStringLiteral("Тренажёр"));
    m_pages->addTab(new QWidget(m_pages), QStringLiteral("Журнал"));
    setCentralWidget(m_pages);
    connect(m_pages, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == kTrainerTab)
            trainerPage();
        else if (index == kJournalTab)
            // The journal shows what the trainer (or another machine) has just written.
            journalPage()->refresh();
    });

    QMenu *file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("fileMenu"));
    QAction *variants = action(this, QStringLiteral("actionVariants"), QStringLiteral("&Варианты для печати…"));
    variants->setShortcut(QKeySequence::Print);
    connect(variants, &QAction::triggered, this, &PracticeWindow::openVariants);
    QAction *folder = action(this, QStringLiteral("actionLogFolder"), QStringLiteral("&Папка журнала…"));
    connect(folder, &QAction::triggered, this, &PracticeWindow::chooseLogFolder);
    QAction *quit = action(this, QStringLiteral("actionQuit"), QStringLiteral("В&ыход"));
    quit->setShortcut(QKeySequence::Quit);
    connect(quit, &QAction::triggered, this, &QWidget::close);
    file->addAction(variants);
    file->addAction(folder);
    file->addSeparator();
    file->addAction(quit);

    QMenu *help = menuBar()->addMenu(QStringLiteral("&Справка"));
    help->setObjectName(QStringLiteral("helpMenu"));
    QAction *about = action(this, QStringLiteral("actionAbout"), QStringLiteral("&О программе"));
    connect(about, &QAction::triggered, this, &PracticeWindow::showAbout);
    help->addAction(about);

    // Fits a small screen, or a large scaling factor, on first show.
    QSize size(960, 720);
    if (const QScreen *shown = screen())
        size = size.boundedTo(shown->availableGeometry().size() * 9 / 10);
    resize(size);
}

TrainerPage *PracticeWindow::trainerPage()
{
    if (!m_trainer)
        placePage(kTrainerTab, m_trainer = new TrainerPage(m_logFolder));
    return m_trainer;
}

JournalPage *PracticeWindow::journalPage()
{
    if (!m_journal)
        placePage(kJournalTab, m_journal = new JournalPage(m_logFolder));
    return m_journal;
}

void PracticeWindow::placePage(int index, QWidget *page)
{
    // The page is built without a parent, as if the window were not shown:
    // one that sets its focus while built under a shown window loses the
    // focus it would have when it is switched to. Its empty tab gives way to
    // it with no page change signalled.
    const QSignalBlocker quiet(m_pages);
    const int current = m_pages->currentIndex();
    QWidget *empty = m_pages->widget(index);
    const QString title = m_pages->tabText(index);
    m_pages->removeTab(index);
    m_pages->insertTab(index, page, title);
    delete empty;
    m_pages->setCurrentIndex(current);
}

void PracticeWindow::setLogFolder(const QString &folder)
{
    m_logFolder = folder;
    if (m_trainer)
        m_trainer->setLogFolder(folder);
    if (m_journal)
        m_journal->setLogFolder(folder);
}

QString PracticeWindow::logFolder() const
{
    return m_logFolder;
}

void PracticeWindow::chooseLogFolder()
{
    QFileDialog dialog(this, QStringLiteral("Папка журнала"), m_logFolder);
    dialog.setObjectName(QStringLiteral("logFolderDialog"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().constFirst();
    QSettings().setValue(logFolderKey(), folder);
    setLogFolder(folder);
}

void PracticeWindow::openVariants()
{
    VariantsDialog dialog(this);
    dialog.exec();
}

void PracticeWindow::showAbout()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("О программе"),
                    QStringLiteral("<b>Системы счисления: практикум</b><p>Решение заданий с выкладками, "
                                   "тренажёр с заданиями экзаменационного типа, журнал результатов и "
                                   "варианты для печати.</p>"),
                    QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("aboutBox"));
    box.exec();
}

QString setAsideUnreadableSettings(const QString &path)
{
    // The program's own settings are a few lines.
    constexpr qint64 largest = 1 << 20;
    struct stat info {};
    const QByteArray encoded = QFile::encodeName(path);
    if (::lstat(encoded.constData(), &info) != 0 || (S_ISREG(info.st_mode) && info.st_size <= largest))
        return {};
    const QString aside = path + QStringLiteral(".unreadable");
    QFile::remove(aside);
    if (::rename(encoded.constData(), QFile::encodeName(aside).constData()) != 0)
        return QStringLiteral("файл настроек %1 не читается и не переименовывается; настройки не сохранятся")
            .arg(QDir::toNativeSeparators(path));
    return QStringLiteral("файл настроек %1 не читается (%2); он переименован в %3, настройки начаты заново")
        .arg(QDir::toNativeSeparators(path),
             S_ISREG(info.st_mode) ? QStringLiteral("больше 1 МиБ") : QStringLiteral("это не обычный файл"),
             QDir::toNativeSeparators(aside));
}

int runWindow(int argc, char *argv[])
{
    // Qt takes the first thread that asks for its thread data as the main
    // one: asked here first, before the bus thread can, or the window's
    // thread would be taken for a secondary one (and, at times, take no input).
    QThread::currentThread();
    // Fontconfig reads its configuration (dozens of XML files) while Qt
    // connects to the display; the first text then finds it read.
    std::thread fontConfiguration([] { FcInit(); });
    // The first accessibility query, and the menu bar asking whether the
    // desktop shows menus itself, wait for the session bus; connecting to it
    // (outside a desktop session, finding or starting one) needs no
    // application object and goes on while Qt connects to the display.
    std::thread sessionBus([] { QDBusConnection::sessionBus(); });
    QApplication application(argc, argv);
    fontConfiguration.join();
    // The menu bar's extension button would load every image-format plugin
    // for an icon it rarely shows.
    useApplicationStyle();
    // Plain names keep the settings and data folders easy to find and type.
    QCoreApplication::setOrganizationName(QStringLiteral("numsys"));
    QCoreApplication::setApplicationName(QStringLiteral("numsys-practice"));
    const QString settingsNote = setAsideUnreadableSettings(
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/numsys/numsys-practice.conf"));
    if (!settingsNote.isEmpty())
        std::fprintf(stderr, "numsys-practice: %s\n", settingsNote.toLocal8Bit().constData());
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Системы счисления: практикум"));
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMSYS_PRACTICE_APP_ID));
    // SIGTERM, SIGHUP and SIGINT end the loop between events, so no write is cut short.
    Toolkit::quitOnTerminationSignals();
    PracticeWindow window(chooseLogFolder(application.arguments()));
    sessionBus.join();
    // Neither the icon nor Qt's texts are in the first frame's pixels.
    afterFirstPaint(&window, [&application] {
        QApplication::setWindowIcon(practiceIcon());
        // Qt's own texts (dialog buttons) in Russian, as the rest of the window.
        auto *translator = new QTranslator(&application);
        if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                             QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(translator);
    });
    window.show();
    return application.exec();
}

} // namespace practice
