#include "practice/teacher/VariantsCommand.h"

#include "practice/engine/InputError.h"
#include "practice/teacher/OutputFiles.h"
#include "practice/teacher/QuizExport.h"
#include "practice/teacher/SetWorkings.h"
#include "practice/teacher/VariantDocument.h"
#include "practice/teacher/VariantSet.h"

#include <QFuture>
#include <QJsonDocument>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QRandomGenerator>

#include <cstdio>
#include <optional>

namespace practice {

namespace {

struct Options
{
    VariantSettings settings;
    QString pdf, key, html, moodle, gift, json;
};

int number(const QString &text, const QString &what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw InputError(QStringLiteral("%1: ожидается целое число, а не «%2».").arg(what, text));
    return value;
}

Options parseOptions(const QStringList &arguments)
{
    Options options;
    std::optional<quint64> seed;
    bool haveKinds = false;
    options.settings.date = QDate::currentDate();
    // The first argument is the program.
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &option = arguments.at(i);
        if (option == QLatin1String("--with-working")) {
            options.settings.withWorking = true;
            continue;
        }
        if (option == QLatin1String("--two-up")) {
            options.settings.twoUp = true;
            continue;
        }
        static const QStringList valued = {"--variants", "--seed", "--kinds", "--tasks-per-variant", "--pdf",
                                           "--key", "--html", "--moodle", "--gift", "--json", "--date", "--title"};
        if (!valued.contains(option))
            throw InputError(QStringLiteral("Неизвестный параметр «%1».").arg(option));
        if (i + 1 >= arguments.size())
            throw InputError(QStringLiteral("После %1 нужно значение.").arg(option));
        const QString value = arguments.at(++i);
        if (option == QLatin1String("--variants")) {
            options.settings.variants = number(value, QStringLiteral("Число вариантов"));
        } else if (option == QLatin1String("--tasks-per-variant")) {
            options.settings.tasksPerVariant = number(value, QStringLiteral("Число заданий в варианте"));
        } else if (option == QLatin1String("--seed")) {
            bool ok = false;
            seed = value.toULongLong(&ok);
            if (!ok || value.startsWith(QLatin1Char('+')))
                throw InputError(QStringLiteral("Серия (--seed) — целое число от 0 до 18446744073709551615, а не «%1».").arg(value));
        } else if (option == QLatin1String("--kinds")) {
            options.settings.kinds = parseKinds(value);
            haveKinds = true;
        } else if (option == QLatin1String("--title")) {
            options.settings.title = value.trimmed();
        } else if (option == QLatin1String("--date")) {
            options.settings.date = QDate::fromString(value, Qt::ISODate);
            if (!options.settings.date.isValid())
                throw InputError(QStringLiteral("Дата пишется как 2026-09-01, а не «%1».").arg(value));
        } else {
            QString &path = option == QLatin1String("--pdf")      ? options.pdf
                          : option == QLatin1String("--key")      ? options.key
                          : option == QLatin1String("--html")     ? options.html
                          : option == QLatin1String("--moodle")   ? options.moodle
                          : option == QLatin1String("--gift")     ? options.gift
                                                                  : options.json;
            if (value.isEmpty())
                throw InputError(QStringLiteral("После %1 нужно имя файла.").arg(option));
            path = value;
        }
    }
    if (!haveKinds)
        throw InputError(QStringLiteral("Укажите виды заданий: --kinds вид[:уровень],…"));
    if (options.pdf.isEmpty() && options.key.isEmpty() && options.html.isEmpty() && options.moodle.isEmpty()
        && options.gift.isEmpty() && options.json.isEmpty())
        throw InputError(QStringLiteral("Укажите, куда писать: --pdf, --key, --html, --moodle, --gift или --json."));
    // Without a seed a new set is drawn; the key prints the seed it used.
    options.settings.seed = seed ? *seed : QRandomGenerator::system()->generate64();
    return options;
}

bool isHtmlPath(const QString &path)
{
    return path.endsWith(QLatin1String(".html"), Qt::CaseInsensitive)
        || path.endsWith(QLatin1String(".htm"), Qt::CaseInsensitive);
}

} // namespace

QString variantsUsage()
{
    return QStringLiteral(
        "Варианты для класса:\n"
        "  numsys-practice --variants N --seed S --kinds вид[:уровень],… --tasks-per-variant K\n"
        "                  [--pdf FILE] [--key FILE] [--html FILE] [--moodle FILE] [--gift FILE]\n"
        "                  [--json FILE] [--with-working] [--two-up] [--date ГГГГ-ММ-ДД]\n"
        "                  [--title НАЗВАНИЕ]\n"
        "    N вариантов (от 1 до 500) по K заданий, каждый на своей странице\n"
        "    (--two-up — по два на листе A4, чтобы разрезать пополам);\n"
        "    --key — ключ (PDF, или HTML по расширению .html) с ответами и серией,\n"
        "    --with-working — в ключе и в Moodle ещё и решение;\n"
        "    --moodle — Moodle XML, --gift — GIFT, в категории НАЗВАНИЕ (иначе — серия и виды);\n"
        "    виды заданий: --generate list.\n");
}

int runVariantsCommand(const QStringList &arguments)
{
    try {
        const Options options = parseOptions(arguments);
        const VariantSet set = buildVariants(options.settings);
        // Each working solved and rendered once, for the key and the quiz alike.
        const bool quiz = !options.moodle.isEmpty() || !options.gift.isEmpty();
        std::optional<SetWorkings> workings;
        if (set.settings.withWorking && (quiz || !options.key.isEmpty()))
            workings.emplace(set);
        const SetWorkings *kept = workings ? &*workings : nullptr;

        // The files are independent: each made in a thread of its own, the
        // same bytes as one after another.
        QThreadPool outputs;
        outputs.setMaxThreadCount(3);
        const auto later = [&outputs](auto make) { return QtConcurrent::run(&outputs, make); };
        QFuture<QByteArray> pdf, key;
        QFuture<QPair<QByteArray, QByteArray>> quizFiles;
        if (!options.pdf.isEmpty())
            pdf = later([&] { return setPdf(set, Parts::Variants); });
        if (!options.key.isEmpty())
            key = later([&] { return isHtmlPath(options.key) ? keyHtml(set, kept).toUtf8() : setPdf(set, Parts::Key, kept); });
        // Both quiz formats from one pass over the tasks and their workings.
        if (quiz)
            quizFiles = later([&] {
                const QList<QuizQuestion> questions = quizQuestions(set, kept);
                return qMakePair(options.moodle.isEmpty() ? QByteArray() : moodleXml(questions),
                                 options.gift.isEmpty() ? QByteArray() : gift(questions));
            });

        QList<OutputFile> files;
        if (!options.pdf.isEmpty())
            files.append({options.pdf, pdf.result()});
        if (!options.key.isEmpty())
            files.append({options.key, key.result()});
        if (!options.html.isEmpty())
            files.append({options.html, variantsHtml(set).toUtf8()});
        if (!options.moodle.isEmpty())
            files.append({options.moodle, quizFiles.result().first});
        if (!options.gift.isEmpty())
            files.append({options.gift, quizFiles.result().second});
        if (!options.json.isEmpty())
            files.append({options.json, QJsonDocument(toJson(set)).toJson()});
        writeOutputFiles(files);

        QString report = QStringLiteral("Вариантов: %1, заданий в каждом: %2, серия %3.\n")
                             .arg(set.settings.variants)
                             .arg(set.settings.tasksPerVariant)
                             .arg(set.settings.seed);
        for (const OutputFile &file : files)
            report += QStringLiteral("Записан файл %1\n").arg(file.path);
        std::fputs(report.toUtf8().constData(), stdout);
        return 0;
    } catch (const InputError &error) {
        std::fputs((QStringLiteral("numsys-practice: ") + error.message() + QLatin1Char('\n')).toUtf8().constData(), stderr);
        return 2;
    }
}

} // namespace practice
