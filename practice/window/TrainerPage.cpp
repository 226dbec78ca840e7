#include "practice/window/TrainerPage.h"

#include "practice/engine/Solver.h"
#include "practice/render/HtmlRenderer.h"
#include "practice/render/TextRenderer.h"
#include "practice/trainer/EarlierAttempts.h"
#include "practice/trainer/Journal.h"
#include "practice/window/ExamDialog.h"
#include "practice/window/PupilDialog.h"
#include "practice/window/WorkingView.h"
#include "toolkit/Accessibility.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpressionValidator>
#include <QSettings>
#include <QThread>
#include <QVBoxLayout>

#include <exception>

namespace practice {

namespace {

// Tasks drawn at a time; task n is the same whatever the count.
constexpr int batch = 10;

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *result = new QPushButton(text, parent);
    result->setObjectName(name);
    return result;
}

QLabel *label(QWidget *parent, const QString &name)
{
    auto *result = new QLabel(parent);
    result->setObjectName(name);
    result->setWordWrap(true);
    result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return result;
}

QString newSeed()
{
    // Short enough for a teacher to read out and type again.
    return QString::number(QRandomGenerator::system()->bounded(1, 1000000));
}

} // namespace

TrainerPage::TrainerPage(const QString &logFolder, QWidget *parent)
    : QWidget(parent), m_log(logFolder), m_logFolder(logFolder)
{
    setObjectName(QStringLiteral("trainerPage"));

    m_kind = new QComboBox(this);
    m_kind->setObjectName(QStringLiteral("trainerKindCombo"));
    for (const TaskKind &kind : taskKinds())
        m_kind->addItem(kind.title, kind.id);
    m_level = new QComboBox(this);
    m_level->setObjectName(QStringLiteral("trainerLevelCombo"));
    m_seedEdit = new QLineEdit(newSeed(), this);
    m_seedEdit->setObjectName(QStringLiteral("trainerSeedEdit"));
    m_seedEdit->setToolTip(QStringLiteral("С тем же номером серии и теми же заданиями и уровнем "
                                          "задания повторяются на любом компьютере"));
    m_seedEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,19}")), m_seedEdit));
    auto *startButton = button(this, QStringLiteral("trainerStartButton"), QStringLiteral("&Начать"));
    auto *seedButton = button(this, QStringLiteral("trainerNewSeedButton"), QStringLiteral("Нов&ая серия"));
    m_pupilLabel = label(this, QStringLiteral("pupilLabel"));
    // A name is what was typed, never markup.
    m_pupilLabel->setTextFormat(Qt::PlainText);
    m_pupilButton = button(this, QStringLiteral("changePupilButton"), QStringLiteral("С&менить…"));
    // The name is heard with the button that changes it, the one control of the row.
    m_pupilButton->setAccessibleName(QStringLiteral("Сменить ученика"));
    auto *pupilButton = m_pupilButton;

    m_number = label(this, QStringLiteral("taskNumberLabel"));
    QFont heading = m_number->font();
    heading.setBold(true);
    m_number->setFont(heading);
    m_text = label(this, QStringLiteral("taskText"));
    m_text->setTextFormat(Qt::PlainText);
    QFont large = m_text->font();
    large.setPointSizeF(large.pointSizeF() * 1.15);
    m_text->setFont(large);
    m_answer = new QLineEdit(this);
    m_answer->setObjectName(QStringLiteral("answerEdit"));
    m_answer->setPlaceholderText(QStringLiteral("Ваш ответ"));
    m_answer->setAccessibleName(QStringLiteral("Ответ"));
    m_kind->setAccessibleName(QStringLiteral("Задания"));
    m_level->setAccessibleName(QStringLiteral("Уровень"));
    m_seedEdit->setAccessibleName(QStringLiteral("Серия"));
    m_check = button(this, QStringLiteral("checkButton"), QStringLiteral("&Проверить"));
    m_retry = button(this, QStringLiteral("retryButton"), QStringLiteral("Ещё &раз"));
    m_solution = button(this, QStringLiteral("showSolutionButton"), QStringLiteral("Показать р&ешение"));
    m_next = button(this, QStringLiteral("nextTaskButton"), QStringLiteral("Сле&дующее задание"));
    m_hint = button(this, QStringLiteral("hintButton"), QStringLiteral("Подска&зка"));
    m_hint->setToolTip(QStringLiteral("Показать следующий шаг решения"));
    auto *examButton = button(this, QStringLiteral("examButton"), QStringLiteral("&Контрольная…"));
    m_verdict = label(this, QStringLiteral("verdictLabel"));
    m_verdict->setTextFormat(Qt::RichText);
    // A screen reader speaks each verdict and message when it is shown.
    Toolkit::makeAlert(m_verdict);
    // Hidden while empty, its place kept: a reader would say an empty notification.
    QSizePolicy verdictPolicy = m_verdict->sizePolicy();
    verdictPolicy.setRetainSizeWhenHidden(true);
    m_verdict->setSizePolicy(verdictPolicy);
    m_verdict->hide();
    m_rightAnswer = label(this, QStringLiteral("rightAnswerLabel"));
    m_rightAnswer->setTextFormat(Qt::RichText);
    m_score = label(this, QStringLiteral("scoreLabel"));
    m_logError = label(this, QStringLiteral("logErrorLabel"));
    m_logError->setStyleSheet(QStringLiteral("color: #b00020;"));
    m_logError->hide();
    Toolkit::makeAlert(m_logError);
    m_working = new WorkingView(this);
    m_working->setObjectName(QStringLiteral("trainerWorkingView"));
    m_working->setAccessibleName(QStringLiteral("Решение"));
    m_working->setOpenLinks(false);

    auto *settingsRow = new QHBoxLayout;
    settingsRow->addWidget(m_level);
    auto *seedLabel = new QLabel(QStringLiteral("Сер&ия:"), this);
    seedLabel->setBuddy(m_seedEdit);
    settingsRow->addWidget(seedLabel);
    settingsRow->addWidget(m_seedEdit);
    settingsRow->addWidget(seedButton);
    settingsRow->addWidget(startButton);
    settingsRow->addStretch(1);
    settingsRow->addWidget(examButton);
    auto *pupilRow = new QHBoxLayout;
    pupilRow->addWidget(m_pupilLabel, 1);
    pupilRow->addWidget(pupilButton);
    auto *settings = new QFormLayout;
    settings->addRow(QStringLiteral("Задания:"), m_kind);
    // A row of several controls: the label is related to its first, the level.
    auto *levelLabel = new QLabel(QStringLiteral("Уровень:"), this);
    levelLabel->setBuddy(m_level);
    settings->addRow(levelLabel, settingsRow);
    auto *pupilCaption = new QLabel(QStringLiteral("Ученик:"), this);
    pupilCaption->setBuddy(m_pupilButton);
    settings->addRow(pupilCaption, pupilRow);

    auto *answerRow = new QHBoxLayout;
    answerRow->addWidget(m_answer, 1);
    answerRow->addWidget(m_check);
    answerRow->addWidget(m_hint);
    auto *afterRow = new QHBoxLayout;
    afterRow->addWidget(m_verdict, 1);
    afterRow->addWidget(m_retry);
    afterRow->addWidget(m_solution);
    afterRow->addWidget(m_next);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(settings);
    layout->addSpacing(8);
    layout->addWidget(m_number);
    layout->addWidget(m_text);
    layout->addLayout(answerRow);
    layout->addLayout(afterRow);
    layout->addWidget(m_rightAnswer);
    layout->addWidget(m_score);
    layout->addWidget(m_logError);
    layout->addWidget(m_working, 1);

    connect(m_kind, &QComboBox::currentIndexChanged, this, [this] {
        fillLevels();
        start();
    });
    connect(m_level, &QComboBox::activated, this, &TrainerPage::start);
    connect(startButton, &QPushButton::clicked, this, &TrainerPage::start);
    connect(m_seedEdit, &QLineEdit::returnPressed, this, &TrainerPage::start);
    connect(seedButton, &QPushButton::clicked, this, [this] {
        m_seedEdit->setText(newSeed());
        start();
    });
    connect(pupilButton, &QPushButton::clicked, this, &TrainerPage::askPupil);
    connect(m_check, &QPushButton::clicked, this, &TrainerPage::check);
    connect(m_answer, &QLineEdit::returnPressed, this, [this] {
        if (m_open)
            check();
        else if (m_next->isEnabled())
            nextTask();
    });
    connect(m_retry, &QPushButton::clicked, this, &TrainerPage::tryAgain);
    connect(m_solution, &QPushButton::clicked, this, &TrainerPage::showSolution);
    connect(m_next, &QPushButton::clicked, this, &TrainerPage::nextTask);
    connect(m_hint, &QPushButton::clicked, this, &TrainerPage::showHint);
    connect(examButton, &QPushButton::clicked, this, &TrainerPage::openExam);
    // Every control takes the focus from the keyboard, and shows it.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setFocusPolicy(Qt::StrongFocus);

    setPupil(PupilDialog::storedName());
    fillLevels();
    updateScore();
    start();
}

void TrainerPage::setLogFolder(const QString &folder)
{
    m_logFolder = folder;
    m_log = ResultsLog(folder);
    m_logErrorShown = false;
    m_logError->hide();
}

QString TrainerPage::logFolder() const
{
    return m_logFolder;
}

QString TrainerPage::pupil() const
{
    return PupilDialog::storedName();
}

void TrainerPage::setPupil(const QString &name)
{
    PupilDialog::store(name, PupilDialog::storedClass());
    const QString stored = PupilDialog::storedName();
    const QString pupilClass = PupilDialog::storedClass();
    const QString shown = pupilClass.isEmpty() ? stored : QStringLiteral("%1, %2").arg(stored, pupilClass);
    // Cut short so that a long name cannot widen the window.
    constexpr int shownChars = 40;
    m_pupilLabel->setText(stored.isEmpty() ? QStringLiteral("не указан")
                          : shown.size() > shownChars ? shown.left(shownChars - 1) + QChar(0x2026) : shown);
    m_pupilLabel->setToolTip(shown.size() > shownChars ? shown : QString());
    m_pupilButton->setAccessibleDescription(stored.isEmpty() ? QStringLiteral("Ученик не указан")
                                                              : QStringLiteral("Ученик: %1").arg(shown));
}

void TrainerPage::fillLevels()
{
    const QString id = m_kind->currentData().toString();
    const QString previous = m_level->currentData().toString();
    m_level->clear();
    for (const TaskKind &kind : taskKinds()) {
        if (kind.id != id)
            continue;
        for (const QString &level : kind.levels)
            m_level->addItem(levelTitle(level), level);
    }
    const int keep = m_level->findData(previous);
    if (keep >= 0)
        m_level->setCurrentIndex(keep);
}

void TrainerPage::start()
{
    bool ok = false;
    const quint64 seed = m_seedEdit->text().toULongLong(&ok);
    if (!ok) {
        m_seedEdit->setText(newSeed());
        return start();
    }
    m_kindId = m_kind->currentData().toString();
    m_levelId = m_level->currentData().toString();
    m_seed = seed;
    readEarlierAttempts();
    m_tasks.clear();
    m_index = 0;
    showTask();
}

void TrainerPage::showTask()
{
    m_open = false;
    m_working->clearWorking();
    m_verdict->clear();
    m_verdict->hide();
    m_rightAnswer->clear();
    m_answer->clear();
    m_retry->hide();
    m_solution->hide();
    m_hint->setEnabled(false);
    m_hintSteps = 0;
    m_given.clear();
    m_check->setEnabled(false);
    m_next->setEnabled(false);
    if (m_index >= m_tasks.size()) {
        try {
            m_tasks = generateTasks(m_kindId, m_levelId, m_seed, int(m_index / batch + 1) * batch);
        } catch (const InputError &error) {
            return showTaskError(error.message());
        } catch (const std::exception &error) {
            return showTaskError(QString::fromLocal8Bit(error.what()));
        }
        if (m_index >= m_tasks.size())
            return showTaskError(QStringLiteral("Задания этого вида не удалось составить"));
    }
    const Task &task = m_tasks[m_index];
    m_number->setText(QStringLiteral("Задание %1").arg(task.number));
    m_text->setText(task.text);
    // Heard with the answer field, which has the focus: a reader says the task.
    m_answer->setAccessibleDescription(task.text);
    m_open = true;
    m_attempt = m_earlier.value(task.number) + 1;
    m_answer->setReadOnly(false);
    m_check->setEnabled(true);
    m_next->setEnabled(true);
    m_hint->setEnabled(!task.solve.isEmpty());
    m_answer->setFocus();
    m_clock.start();
}

QString TrainerPage::seriesKey() const
{
    return QStringLiteral("%1\n%2\n%3\n%4").arg(pupilKey(pupil()), m_kindId, m_levelId).arg(m_seed);
}

TrainerPage::~TrainerPage()
{
    for (QThread *read : std::as_const(m_reads)) {
        read->wait();
        delete read;
    }
}

void TrainerPage::readEarlierAttempts()
{
    // A series started again goes on counting attempts, so the journal scores a task once.
    // Read once per start, in a thread: the folder may be a school's slow share.
    // This run's answers count too, should the log not keep a task's number.
    m_earlier = m_runAttempts.value(seriesKey());
    auto found = std::make_shared<QHash<int, int>>();
    const Series series{pupil(), m_kindId, m_levelId, m_seed};
    QThread *read = QThread::create([found, folder = m_logFolder, series] {
        *found = earlierAttempts(folder, series);
    });
    m_reads.append(read);
    m_wantedRead = read;
    m_wantedAttempts = found;
    connect(read, &QThread::finished, this, [this, read] {
        if (read == m_wantedRead)
            takeEarlierAttempts();
        m_reads.removeOne(read);
        read->deleteLater();
    });
    read->start();
}

void TrainerPage::settleEarlierAttempts()
{
    // An answer is logged with its attempt: a read still under way is waited for.
    if (!m_wantedRead)
        return;
    m_wantedRead->wait();
    takeEarlierAttempts();
}

void TrainerPage::takeEarlierAttempts()
{
    const QHash<int, int> found = *m_wantedAttempts;
    m_wantedRead = nullptr;
    m_wantedAttempts.reset();
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        m_earlier[it.key()] = std::max(m_earlier.value(it.key()), it.value());
    // The task on screen may have been shown before the log was read.
    if (m_open && m_index >= 0 && m_index < m_tasks.size())
        m_attempt = std::max(m_attempt, m_earlier.value(m_tasks[m_index].number) + 1);
}

void TrainerPage::showTaskError(const QString &message)
{
    m_number->clear();
    m_text->setText(QStringLiteral("Не удалось составить задание: %1").arg(message));
}

void TrainerPage::askPupilIfUnknown()
{
    // Cancelled, the question comes again at the next marked answer.
    if (pupil().isEmpty())
        askPupil();
}

void TrainerPage::askPupil()
{
    if (PupilDialog::ask(this)) {
        setPupil(PupilDialog::storedName());
        readEarlierAttempts();
    }
    // The answer field takes the keys again, whatever the window manager does.
    window()->activateWindow();
}

void TrainerPage::openExam()
{
    auto *dialog = new ExamDialog(m_logFolder, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &ExamDialog::workRecorded, this, &TrainerPage::answerMarked);
    connect(dialog, &ExamDialog::recorded, this, &TrainerPage::recorded);
    connect(dialog, &QDialog::finished, this, [this] {
        // The work may have asked for the name.
        setPupil(PupilDialog::storedName());
        window()->activateWindow();
        m_answer->setFocus();
    });
    dialog->open();
}

void TrainerPage::showHint()
{
    if (m_index < 0 || m_index >= m_tasks.size() || !m_open)
        return;
    const Task &task = m_tasks[m_index];
    try {
        const Solution solution = solve(task.solve);
        // The answer step is left for «Показать решение».
        int shown = m_hintSteps + 1;
        while (shown < solution.steps.size() && solution.steps[shown - 1].kind == QLatin1String("task"))
            ++shown;
        const int last = int(solution.steps.size()) - (solution.steps.constLast().kind == QLatin1String("answer") ? 1 : 0);
        m_hintSteps = std::min(shown, last);
        const QString heading = QStringLiteral("Подсказка: шаг %1 из %2").arg(m_hintSteps - 1).arg(last - 1);
        m_working->showWorking(QStringLiteral("<p style=\"color:#555555\">%1</p>").arg(heading)
                                   + renderHtmlSteps(solution, m_hintSteps),
                               heading + u'\n' + renderTextSteps(solution, m_hintSteps));
        m_hint->setEnabled(m_hintSteps < last);
    } catch (const InputError &error) {
        m_working->showWorking(error.message().toHtmlEscaped(), error.message());
        m_hint->setEnabled(false);
    }
    m_answer->setFocus();
}

void TrainerPage::check()
{
    if (!m_open)
        return;
    const QString given = m_answer->text();
    const Task &task = m_tasks[m_index];
    const Marking marking = mark(task, given);
    if (marking.verdict == Verdict::Slip) {
        // A slip of form is not counted: the pupil writes the answer again.
        setVerdict(marking.message, QStringLiteral("#8a5a00"));
        m_answer->selectAll();
        m_answer->setFocus();
        return;
    }
    askPupilIfUnknown();
    settleEarlierAttempts();
    writeRecord(task, given, marking);
    m_given = given.trimmed();
    const bool right = marking.verdict == Verdict::Right;
    ++m_answered;
    if (right)
        ++m_right;
    updateScore();

    m_open = false;
    m_check->setEnabled(false);
    m_hint->setEnabled(false);
    m_answer->setReadOnly(true);
    m_solution->show();
    QString text = QStringLiteral("Ваш ответ: <b>%1</b> — ").arg(m_given.toHtmlEscaped());
    text += QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                .arg(right ? QStringLiteral("#1b7f2a") : QStringLiteral("#b00020"), marking.message.toHtmlEscaped());
    if (marking.step > 0 && !task.solve.isEmpty()) {
        // Steps are numbered as the working shows them, after the task's own line.
        text += QStringLiteral(" Посмотрите шаг %1 решения.").arg(marking.step);
    }
    if (m_attempt > 1)
        text += QStringLiteral("<br><span style=\"color:#555555\">Попытка %1: в журнале засчитывается первый ответ.</span>")
                    .arg(m_attempt);
    m_verdict->setText(text);
    sayVerdict();
    if (!right)
        m_retry->show();
    // Enter in the answer field goes on to the next task.
    m_answer->setFocus();
    emit answerMarked();
}

void TrainerPage::tryAgain()
{
    m_retry->hide();
    m_solution->hide();
    m_verdict->clear();
    m_verdict->hide();
    ++m_attempt;
    m_hint->setEnabled(m_index >= 0 && m_index < m_tasks.size() && !m_tasks[m_index].solve.isEmpty());
    m_open = true;
    m_answer->setReadOnly(false);
    m_answer->selectAll();
    m_answer->setFocus();
    m_check->setEnabled(true);
    m_clock.start();
}

void TrainerPage::showSolution()
{
    if (m_index < 0 || m_index >= m_tasks.size())
        return;
    const Task &task = m_tasks[m_index];
    // Once the working is shown, the task is answered: no marks for copying it.
    m_open = false;
    m_check->setEnabled(false);
    m_answer->setReadOnly(true);
    m_retry->hide();
    m_solution->hide();
    m_hint->setEnabled(false);
    // Under the verdict, which holds the pupil's own answer.
    m_rightAnswer->setText(QStringLiteral("Верный ответ: <b>%1</b>").arg(task.answer.toHtmlEscaped()));
    // The working ends in the answer; without one the answer stands alone.
    QString html;
    QString readerText = QStringLiteral("Ответ: %1").arg(task.answer);
    QString failure;
    if (!task.solve.isEmpty()) {
        try {
            const Solution solution = solve(task.solve);
            html = renderHtml(solution);
            readerText = renderText(solution);
        } catch (const InputError &error) {
            failure = error.message();
        } catch (const std::exception &error) {
            failure = QString::fromLocal8Bit(error.what());
        }
    }
    if (html.isEmpty()) {
        html = QStringLiteral("<p style=\"font-size:large\">Ответ: <b>%1</b></p>").arg(task.answer.toHtmlEscaped());
        if (!failure.isEmpty()) {
            html += QStringLiteral("<p>Решение не удалось показать: %1</p>").arg(failure.toHtmlEscaped());
            readerText += QStringLiteral("\nРешение не удалось показать: %1").arg(failure);
        }
    }
    // A reader gets the working as the plain-text form prints it: one step a
    // line, powers and bases as Unicode digits, no layout tables.
    m_working->showWorking(html, readerText);
    m_answer->setFocus();
}

void TrainerPage::nextTask()
{
    ++m_index;
    showTask();
}

void TrainerPage::writeRecord(const Task &task, const QString &given, const Marking &marking)
{
    LogRecord record;
    record.time = QDateTime::currentDateTime();
    record.pupil = pupil();
    record.kind = task.kind;
    record.level = task.level;
    record.seed = task.seed;
    record.task = task.text;
    record.given = given.trimmed();
    record.right = marking.verdict == Verdict::Right;
    record.pupilClass = PupilDialog::storedClass();
    record.number = task.number;
    record.attempt = m_attempt;
    record.hint = m_hintSteps > 0;
    record.mistake = marking.mistake;
    record.seconds = double(m_clock.elapsed()) / 1000.0;
    m_earlier[task.number] = std::max(m_earlier.value(task.number), m_attempt);
    m_runAttempts[seriesKey()][task.number] = m_earlier[task.number];
    emit recorded(record);
    if (m_log.append(record) || m_logErrorShown)
        return;
    // Once is enough: the pupil goes on practising either way.
    m_logErrorShown = true;
    m_logError->setText(QStringLiteral("Результаты не записываются в журнал: %1").arg(m_log.errorString()));
    m_logError->show();
}

void TrainerPage::setVerdict(const QString &text, const QString &color)
{
    m_verdict->setText(QStringLiteral("<span style=\"color:%1; font-weight:bold\">%2</span>")
                           .arg(color, text.toHtmlEscaped()));
    sayVerdict();
}

void TrainerPage::sayVerdict()
{
    // Shown, it is spoken; already showing, it is spoken again.
    if (m_verdict->isHidden())
        m_verdict->show();
    else
        Toolkit::announce(m_verdict);
}

void TrainerPage::updateScore()
{
    m_score->setText(QStringLiteral("За эту сессию: ответов %1, верных %2").arg(m_answered).arg(m_right));
}

} // namespace practice
