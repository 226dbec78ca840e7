// Placeholder until the trainer lands.
#include "practice/engine/InputError.h"
#include "practice/trainer/GenerateCommand.h"
#include "practice/trainer/Journal.h"
#include "practice/trainer/Task.h"

namespace practice {

QList<TaskKind> taskKinds() { return {}; }
QString levelTitle(const QString &level) { return level; }
QJsonObject toJson(const Task &) { return {}; }
QList<Task> generateTasks(const QString &, const QString &, quint64, int) { throw InputError(QStringLiteral("not built yet")); }
bool isRightAnswer(const Task &task, const QString &given) { return task.answer == given; }
QStringList acceptedAnswers(const Task &task) { return {task.answer}; }
ResultsLog::ResultsLog(const QString &folder) : m_folder(folder) {}
QString ResultsLog::filePath() const { return m_folder; }
bool ResultsLog::append(const LogRecord &) { return false; }
QString ResultsLog::errorString() const { return m_error; }
QString defaultLogFolder() { return {}; }
QList<LogRecord> readLogFolder(const QString &) { return {}; }
QList<JournalRow> summarize(const QList<LogRecord> &) { return {}; }
int runGenerateCommand(const QStringList &) { return 2; }
QString generateUsage() { return {}; }

} // namespace practice
