// Marking: the right value in the asked form is right; the right value in
// another form, or no number of the asked base, is a slip of form that counts
// neither way; a wrong answer that one of the typical mistakes gives is named.
#include "practice/trainer/Marking.h"
#include "practice/engine/Solver.h"
#include "practice/trainer/Mistakes.h"
#include "practice/trainer/Numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace practice {

namespace {

constexpr int MaxExtraCharacters = 64;

// Blanks around dropped, letters upper case, the Cyrillic А В С Е of a
// Russian keyboard read as the Latin digits (as the lesson's test does),
// "." for "," and the minus sign or a dash for "-".
QString folded(const QString &answer)
{
    QString text = answer.trimmed();
    for (QChar &c : text) {
        switch (c.unicode()) {
        case u'а': case u'А': c = QLatin1Char('A'); break;
        case u'в': case u'В': c = QLatin1Char('B'); break;
        case u'с': case u'С': c = QLatin1Char('C'); break;
        case u'е': case u'Е': c = QLatin1Char('E'); break;
        case u'.': c = QLatin1Char(','); break;
        case u'−': case u'–': c = QLatin1Char('-'); break;
        default:
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - u'a' + u'A');
        }
    }
    return text;
}

QString withoutBlanks(const QString &text)
{
    QString compact;
    for (QChar c : text)
        if (!c.isSpace())
            compact += c;
    return compact;
}

bool isRecord(const QString &text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^-?[0-9A-Z]+(?:,[0-9A-Z]*(?:\\([0-9A-Z]+\\))?)?$"));
    return pattern.match(text).hasMatch();
}

// A record in its shortest form, so that equal numbers compare equal; a
// record with digits the base lacks keeps its digits, leading zeros dropped.
QString canonical(const QString &record, int base)
{
    if (const auto value = recordValue(record, base))
        return rationalRecord(*value, base);
    QString text = record;
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    while (text.size() > 1 && text.startsWith(QLatin1Char('0')) && text.at(1) != QLatin1Char(','))
        text.remove(0, 1);
    return negative ? QLatin1Char('-') + text : text;
}

bool isCodeTask(const Task &task)
{
    return task.kind == QLatin1String("codes") || task.solve.value(0) == QLatin1String("code");
}

// A bases task asks for a list, unless it asks for its least or greatest base alone.
bool isListTask(const Task &task)
{
    const QString last = task.solve.value(task.solve.size() - 1);
    return task.kind == QLatin1String("ege14-bases") && last != QLatin1String("min") && last != QLatin1String("max");
}

QString digitList(QList<QChar> digits)
{
    std::sort(digits.begin(), digits.end(), [](QChar a, QChar b) { return digitValue(a) < digitValue(b); });
    QStringList names;
    for (QChar c : digits)
        names << QString(c);
    if (names.size() == 1)
        return QStringLiteral("цифры %1").arg(names.first());
    const QString last = names.takeLast();
    return QStringLiteral("цифр %1 и %2").arg(names.join(QStringLiteral(", ")), last);
}

int stepOf(const Task &task, const MistakeGuess &guess)
{
    if (task.solve.isEmpty() || guess.stepKind.isEmpty())
        return -1;
    try {
        const Solution solution = solve(task.solve);
        for (const QString &kind : guess.stepKind.split(QLatin1Char('|'))) {
            int seen = 0;
            for (int i = 0; i < solution.steps.size(); ++i)
                if (solution.steps[i].kind == kind && seen++ == guess.stepOccurrence)
                    return i;
        }
    } catch (const InputError &) {
    }
    return -1;
}

Marking right(const QString &message = QStringLiteral("Верно!"))
{
    return {Verdict::Right, message, {}, -1};
}

Marking slip(const QString &message) { return {Verdict::Slip, message, {}, -1}; }

Marking wrong(const QString &message = QStringLiteral("Неверно."), const QString &mistake = {}, int step = -1)
{
    return {Verdict::Wrong, message, mistake, step};
}

std::optional<QList<qint64>> numberList(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    static const QRegularExpression number(QStringLiteral("^[0-9]{1,15}$"));
    QList<qint64> numbers;
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts)) {
        if (!number.match(part).hasMatch())
            return std::nullopt;
        numbers << part.toLongLong();
    }
    return numbers;
}

Marking markList(const Task &task, const QString &given)
{
    const auto numbers = numberList(given.trimmed());
    if (!numbers || numbers->isEmpty())
        return slip(QStringLiteral("Запишите основания числами через запятую в порядке возрастания, например 5, 12."));
    const QList<qint64> expected = *numberList(task.answer);
    if (*numbers == expected)
        return right();
    QList<qint64> sorted = *numbers;
    std::sort(sorted.begin(), sorted.end());
    const auto end = std::unique(sorted.begin(), sorted.end());
    if (QList<qint64>(sorted.begin(), end) == expected) {
        for (int i = 1; i < numbers->size(); ++i)
            for (int j = 0; j < i; ++j)
                if (numbers->at(i) == numbers->at(j))
                    return slip(QStringLiteral("Основание %1 записано дважды.").arg(numbers->at(i)));
        return slip(QStringLiteral("Основания записывают в порядке возрастания."));
    }
    for (const Mistake *mistake : mistakesFor(task))
        if (mistake->fitsList && mistake->fitsList(task, *numbers))
            return wrong(mistake->sentence, mistake->id);
    return wrong();
}

} // namespace

QString verdictId(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Right: return QStringLiteral("right");
    case Verdict::Slip: return QStringLiteral("slip");
    case Verdict::Wrong: break;
    }
    return QStringLiteral("wrong");
}

Marking mark(const Task &task, const QString &given)
{
    if (given.trimmed().isEmpty())
        return slip(QStringLiteral("Введите ответ."));
    if (given.size() > 4 * (task.answer.size() + MaxExtraCharacters))
        return wrong();
    if (isListTask(task))
        return markList(task, given);
    const int base = task.answerBase;
    const QString text = withoutBlanks(folded(given));
    const bool blanks = text != folded(given);
    // Far longer than the answer it cannot be right, and its period is not worth expanding.
    if (text.size() > task.answer.size() + MaxExtraCharacters)
        return wrong();
    if (!isRecord(text))
        return slip(isRecord(task.answer) && !task.answer.contains(QLatin1Char(','))
                        ? QStringLiteral("Ответ записывается одним числом, только цифрами.")
                        : QStringLiteral("Ответ записывается числом: цифры, перед дробной частью запятая, "
                                         "период — в круглых скобках, например 0,1(6)."));
    QList<QChar> foreign;
    for (QChar c : text)
        if (c.isLetterOrNumber() && digitValue(c) >= base && !foreign.contains(c))
            foreign << c;
    const auto value = recordValue(text, base);
    const auto expected = recordValue(task.answer, base);
    if (value && expected && *value == *expected) {
        if (isCodeTask(task) && text.size() != task.answer.size())
            return slip(QStringLiteral("Код записывается всеми %1 разрядами ячейки, вместе с нулями слева.")
                            .arg(task.answer.size()));
        if (blanks)
            return slip(QStringLiteral("Цифры числа пишут подряд, без пробелов."));
        if (text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('('))
            && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char(','))))
            return right(QStringLiteral("Верно! Нули в конце дробной части можно не писать."));
        return right();
    }
    const QString shape = canonical(text, base);
    for (const Mistake *mistake : mistakesFor(task)) {
        if (!mistake->guesses)
            continue;
        for (const MistakeGuess &guess : mistake->guesses(task))
            if (canonical(guess.answer, base) == shape && guess.answer != task.answer)
                return wrong(guess.detail.isEmpty() ? mistake->sentence : guess.detail, mistake->id, stepOf(task, guess));
    }
    if (!foreign.isEmpty())
        return slip(QStringLiteral("В системе с основанием %1 нет %2.").arg(base).arg(digitList(foreign)));
    // The period written out: its digits repeat at least twice but are not in brackets.
    static const QRegularExpression periodic(QStringLiteral("^(-?[0-9A-Z]+),([0-9A-Z]*)\\(([0-9A-Z]+)\\)$"));
    const QRegularExpressionMatch m = periodic.match(task.answer);
    if (m.hasMatch() && !text.contains(QLatin1Char('('))) {
        const QString integer = text.section(QLatin1Char(','), 0, 0), places = text.section(QLatin1Char(','), 1);
        QString digits = m.captured(2);
        while (digits.size() < places.size())
            digits += m.captured(3);
        if (canonical(integer, base) == canonical(m.captured(1), base) && !places.isEmpty()
            && places.size() >= m.captured(2).size() + 2 * m.captured(3).size() && digits.startsWith(places))
            return slip(QStringLiteral("Дробь периодическая: повторяющиеся цифры (период) записывают один раз "
                                       "в круглых скобках, например 0,1(6)."));
    }
    return wrong();
}

bool isRightAnswer(const Task &task, const QString &given)
{
    return mark(task, given).verdict == Verdict::Right;
}

QStringList acceptedAnswers(const Task &task)
{
    QStringList forms{task.answer};
    auto add = [&forms](const QString &form) {
        if (forms.size() < MaxAcceptedForms && !forms.contains(form))
            forms << form;
    };
    if (isListTask(task)) {
        const QStringList parts = task.answer.split(QLatin1Char(','));
        for (const char *separator : {", ", " ", ";", "; "})
            add(parts.join(QLatin1String(separator)));
        return forms;
    }
    // Other records of the same number first, then the same records typed otherwise.
    QStringList records{task.answer};
    static const QRegularExpression periodic(QStringLiteral("^(-?[0-9A-Z]+),([0-9A-Z]*)\\(([0-9A-Z]+)\\)$"));
    const QRegularExpressionMatch m = periodic.match(task.answer);
    if (m.hasMatch()) {
        const QString head = m.captured(1) + QLatin1Char(',') + m.captured(2), period = m.captured(3);
        records << head + QLatin1Char('(') + period + period + QLatin1Char(')');
        records << head + period.left(1) + QLatin1Char('(') + period.mid(1) + period.left(1) + QLatin1Char(')');
    } else if (task.answer.contains(QLatin1Char(','))) {
        records << task.answer + QLatin1Char('0');
    }
    if (!isCodeTask(task) && !task.answer.startsWith(QLatin1Char('-')))
        records << QLatin1Char('0') + task.answer;
    static const QString latin = QStringLiteral("ABCE"), russian = QStringLiteral("АВСЕ");
    auto cyrillic = [](QString form) {
        for (QChar &c : form)
            if (latin.contains(c))
                c = russian.at(latin.indexOf(c));
        return form;
    };
    auto point = [](QString form) { return form.replace(QLatin1Char(','), QLatin1Char('.')); };
    auto minus = [](const QString &form) {
        return form.startsWith(QLatin1Char('-')) ? QStringLiteral("−") + form.mid(1) : form;
    };
    // Each way of typing for every record before the next way, so the bound cuts the rarest.
    const QList<std::function<QString(const QString &)>> typings{
        [](const QString &form) { return form; },
        point,
        minus,
        [](const QString &form) { return form.toLower(); },
        cyrillic,
        [cyrillic](const QString &form) { return cyrillic(form).toLower(); },
        [point](const QString &form) { return point(form.toLower()); },
        [cyrillic, point](const QString &form) { return point(cyrillic(form)); },
    };
    for (const auto &typing : typings)
        for (const QString &record : records)
            add(typing(record));
    return forms;
}

} // namespace practice
