#include "practice/trainer/Task.h"
#include "practice/engine/InputError.h"
#include "practice/trainer/Generators.h"
#include "practice/trainer/TaskSeries.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace practice {

namespace {

struct KindEntry
{
    TaskKind kind;
    Generator draw;
};

const QList<KindEntry> &kindTable()
{
    const QString basic = QStringLiteral("basic"), advanced = QStringLiteral("advanced"),
                  ege = QStringLiteral("ege"), oge = QStringLiteral("oge");
    static const QList<KindEntry> table = {
        {{QStringLiteral("convert-int"), QStringLiteral("Перевод целого числа"), {basic, advanced}}, drawConvertInteger},
        {{QStringLiteral("convert-248"), QStringLiteral("Перевод между системами 2, 8 и 16"), {basic, advanced}}, drawConvert248},
        {{QStringLiteral("convert-fraction"), QStringLiteral("Перевод дробей"), {basic, advanced}}, drawConvertFraction},
        {{QStringLiteral("arithmetic"), QStringLiteral("Арифметика в столбик"), {basic, advanced}}, drawArithmetic},
        {{QStringLiteral("codes"), QStringLiteral("Прямой, обратный и дополнительный код"), {basic, advanced}}, drawCodes},
        {{QStringLiteral("oge10-compare"), QStringLiteral("ОГЭ, задание 10: наибольшее или наименьшее из трёх чисел"), {oge}}, drawOgeCompare},
        {{QStringLiteral("oge10-sum"), QStringLiteral("ОГЭ, задание 10: сумма и разность чисел в системах 2, 8 и 16"), {oge}}, drawOgeSum},
        {{QStringLiteral("oge10-ones"), QStringLiteral("ОГЭ, задание 10: единицы в двоичной записи числа"), {oge}}, drawOgeOnes},
        {{QStringLiteral("ege14-digits"), QStringLiteral("ЕГЭ, задание 14: цифры в записи выражения"), {advanced, ege}}, drawEgeDigits},
        {{QStringLiteral("ege14-digits-x"), QStringLiteral("ЕГЭ, задание 14: параметр x в выражении"), {ege}}, drawEgeDigitsParameter},
        {{QStringLiteral("ege14-unknown-digit"), QStringLiteral("ЕГЭ, задание 14: неизвестная цифра x"), {ege}}, drawEgeUnknownDigit},
        {{QStringLiteral("ege14-equation"), QStringLiteral("ЕГЭ, задание 14: равенство чисел с неизвестными цифрами x (и y)"), {ege}}, drawEgeEquation},
        {{QStringLiteral("ege14-digit-pairs"), QStringLiteral("ЕГЭ, задание 14: неизвестные цифры x и y"), {ege}}, drawEgeDigitPairs},
        {{QStringLiteral("ege14-unknown-base"), QStringLiteral("ЕГЭ, задание 14: неизвестное основание p"), {advanced, ege}}, drawEgeUnknownBase},
        {{QStringLiteral("ege14-bases"), QStringLiteral("ЕГЭ, задание 14: основания по окончанию записи"), {advanced, ege}}, drawEgeBases},
        {{QStringLiteral("ege5"), QStringLiteral("ЕГЭ, задание 5: алгоритм над двоичной или троичной записью числа"), {ege}}, drawEgeBinaryRule},
    };
    return table;
}

const KindEntry *findKind(const QString &id)
{
    for (const KindEntry &entry : kindTable())
        if (entry.kind.id == id)
            return &entry;
    return nullptr;
}

} // namespace

QList<TaskKind> taskKinds()
{
    QList<TaskKind> kinds;
    for (const KindEntry &entry : kindTable())
        kinds << entry.kind;
    return kinds;
}

QString kindTitle(const QString &kind)
{
    const KindEntry *entry = findKind(kind);
    return entry ? entry->kind.title : kind;
}

QString levelTitle(const QString &level)
{
    if (level == QLatin1String("basic"))
        return QStringLiteral("базовый");
    if (level == QLatin1String("advanced"))
        return QStringLiteral("повышенный");
    if (level == QLatin1String("ege"))
        return QStringLiteral("ЕГЭ");
    if (level == QLatin1String("oge"))
        return QStringLiteral("ОГЭ");
    return level;
}

QJsonObject toJson(const Task &task)
{
    QJsonObject object{
        {QStringLiteral("kind"), task.kind},
        {QStringLiteral("level"), task.level},
        // A string: a JSON number would lose a 64-bit seed's last digits.
        {QStringLiteral("seed"), QString::number(task.seed)},
        {QStringLiteral("number"), task.number},
        {QStringLiteral("text"), task.text},
        {QStringLiteral("answer"), task.answer},
        {QStringLiteral("answerBase"), task.answerBase},
    };
    if (!task.solve.isEmpty())
        object.insert(QStringLiteral("solve"), QJsonArray::fromStringList(task.solve));
    return object;
}

Generator taskGenerator(const QString &kind, const QString &level)
{
    const KindEntry *entry = findKind(kind);
    if (!entry)
        throw InputError(QStringLiteral("Неизвестный вид заданий: %1").arg(kind));
    if (!entry->kind.levels.contains(level))
        throw InputError(QStringLiteral("У вида заданий %1 нет уровня %2 (есть: %3)")
                             .arg(kind, level, entry->kind.levels.join(QStringLiteral(", "))));
    return entry->draw;
}

QList<Task> generateTasks(const QString &kind, const QString &level, quint64 seed, int count)
{
    // No task twice in a series, within a bound on the draws (TaskSeries);
    // task n depends on tasks 1 … n − 1 alone, so it is the same whatever the count.
    return TaskSeries(kind, level, seed).take(count);
}

} // namespace practice
