#include "practice/teacher/ExportCommand.h"

#include "practice/engine/InputError.h"
#include "practice/teacher/JournalExport.h"
#include "practice/teacher/OutputFiles.h"
#include "practice/trainer/JournalStore.h"
#include "practice/trainer/ResultsLog.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace practice {

namespace {

QDate dateOption(const QCommandLineParser &parser, const QString &name)
{
    if (!parser.isSet(name))
        return {};
    const QDate date = QDate::fromString(parser.value(name), Qt::ISODate);
    if (!date.isValid())
        throw InputError(QStringLiteral("--%1: ожидается дата ГГГГ-ММ-ДД, а не «%2».").arg(name, parser.value(name)));
    return date;
}

// The records' file beside the class table's: «журнал.csv» → «журнал-записи.csv».
QString recordsPath(const QString &tablePath)
{
    // The folder as the teacher wrote it, so that messages name the file as given.
    const QFileInfo info(tablePath);
    return tablePath.left(tablePath.size() - info.fileName().size()) + info.completeBaseName()
        + QStringLiteral("-записи.") + info.suffix();
}

} // namespace

QString exportUsage()
{
    return QStringLiteral(
        "numsys-practice --log DIR --export FILE.xlsx|FILE.csv [--from ГГГГ-ММ-ДД] [--to ГГГГ-ММ-ДД] [--class К]\n"
        "  журнал тренажёра из папки DIR: таблица класса (доля верных ответов и число заданий\n"
        "  по ученикам и видам заданий, итоги, время) и все записи; .xlsx — одна книга с листами\n"
        "  «Класс» и «Записи», .csv — таблица класса в FILE.csv и записи в FILE-записи.csv\n"
        "  (UTF-8 с BOM, разделитель «;»); --from, --to, --class отбирают период и класс.\n");
}

int runExportCommand(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({
        {QStringLiteral("log"), QString(), QStringLiteral("DIR")},
        {QStringLiteral("export"), QString(), QStringLiteral("FILE")},
        {QStringLiteral("from"), QString(), QStringLiteral("DATE")},
        {QStringLiteral("to"), QString(), QStringLiteral("DATE")},
        {QStringLiteral("class"), QString(), QStringLiteral("CLASS")},
    });
    try {
        if (!parser.parse(arguments))
            throw InputError(parser.errorText());
        if (!parser.positionalArguments().isEmpty())
            throw InputError(QStringLiteral("Лишний аргумент «%1».").arg(parser.positionalArguments().first()));
        const QString target = parser.value(QStringLiteral("export"));
        const QString suffix = QFileInfo(target).suffix().toLower();
        if (target.isEmpty() || (suffix != QLatin1String("xlsx") && suffix != QLatin1String("csv")))
            throw InputError(QStringLiteral("После --export нужен файл .xlsx или .csv."));
        const QString folder = parser.isSet(QStringLiteral("log")) ? parser.value(QStringLiteral("log"))
                                                                   : defaultLogFolder();
        if (!QFileInfo(folder).isDir())
            throw InputError(QStringLiteral("Нет папки журнала «%1».").arg(folder));
        JournalFilter filter;
        filter.from = dateOption(parser, QStringLiteral("from"));
        filter.to = dateOption(parser, QStringLiteral("to"));
        filter.pupilClass = parser.value(QStringLiteral("class"));
        // The records' texts stay in the files until they are written out.
        const std::shared_ptr<const JournalData> journal = readJournal(folder);
        const ClassTable table = journal->classTable(filter);
        const RecordStream records = [&](const std::function<void(const LogRecord &)> &visit) {
            journal->forEachRecord(filter, visit);
        };
        QList<OutputFile> files;
        if (suffix == QLatin1String("xlsx")) {
            files << OutputFile{target, journalWorkbook(table, records)};
        } else {
            files << OutputFile{target, classTableCsv(table)} << recordsCsvFile(recordsPath(target), records);
        }
        writeOutputFiles(files);
        for (const OutputFile &file : files)
            std::fprintf(stdout, "Записан файл %s\n", file.path.toLocal8Bit().constData());
        return 0;
    } catch (const InputError &error) {
        std::fprintf(stderr, "numsys-practice: %s\n", error.message().toLocal8Bit().constData());
        return 2;
    }
}

} // namespace practice
