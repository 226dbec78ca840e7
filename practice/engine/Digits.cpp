// How many digits (or how many of one digit) the base-q record of an
// integer expression holds, worked as the exam expects: every term as c·q^k,
// the record built from the lowest place up as runs of one digit.

#include "practice/engine/Digits.h"

#include "practice/engine/Exercises.h"
#include "practice/engine/Expression.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"
#include "practice/engine/PowerRecord.h"

#include <algorithm>
#include <map>

#include <QRegularExpression>

namespace practice {

using detail::addStep;

int parseRecordBase(const QString &text, int argument)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw InputError(QStringLiteral("Пустое поле: введите основание системы счисления от 2 до %1")
                             .arg(kMaxRecordBase),
                         argument);
    bool ok = false;
    const int base = trimmed.toInt(&ok);
    if (!ok || base < 2 || base > kMaxRecordBase)
        throw InputError(QStringLiteral("Основание системы счисления должно быть целым числом от 2 до %1, а не «%2»")
                             .arg(kMaxRecordBase)
                             .arg(trimmed.left(40)),
                         argument);
    return base;
}

int parseRecordDigit(const QString &text, int base, int argument)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        throw InputError(QStringLiteral("Пустое поле: введите цифру, которую считать"), argument);
    int value = -1;
    const bool bracketed = trimmed.startsWith(u'[') && trimmed.endsWith(u']') && trimmed.size() > 2;
    if (bracketed)
        trimmed = trimmed.mid(1, trimmed.size() - 2).trimmed();
    if (bracketed || base > 36) {
        bool ok = false;
        value = trimmed.toInt(&ok);
        if (!ok || value < 0)
            throw InputError(QStringLiteral("Цифру в системе с основанием больше 36 задают её значением: 48 "
                                            "или [48], а не «%1»")
                                 .arg(text.trimmed().left(40)),
                             argument);
    } else {
        value = trimmed.size() == 1 ? digitValue(trimmed[0]) : -1;
        if (value < 0)
            throw InputError(QStringLiteral("Нужна одна цифра, а не «%1»").arg(trimmed.left(40)), argument);
    }
    if (value >= base)
        throw InputError(QStringLiteral("Цифра %1 не существует в системе с основанием %2")
                             .arg(value < 36 ? QString(digitChar(value)) : QStringLiteral("[%1]").arg(value))
                             .arg(base),
                         argument);
    return value;
}

DigitQuestion parseDigitQuestion(const QString &text, int base, int argument)
{
    const QString trimmed = text.trimmed();
    if (trimmed.startsWith(QStringLiteral("gt:"), Qt::CaseInsensitive)) {
        const int above = parseRecordDigit(trimmed.mid(3), base, argument);
        return {DigitQuestion::Above, above};
    }
    if (trimmed.startsWith(QStringLiteral("le:"), Qt::CaseInsensitive))
        return {DigitQuestion::AtMost, parseRecordDigit(trimmed.mid(3), base, argument)};
    return {DigitQuestion::Digit, parseRecordDigit(trimmed, base, argument)};
}

long countAsked(const RunRecord &record, const DigitQuestion &question)
{
    switch (question.kind) {
    case DigitQuestion::All:
        return record.length();
    case DigitQuestion::Digit:
        return record.count(question.digit);
    case DigitQuestion::Above:
        return record.countAbove(question.digit);
    case DigitQuestion::AtMost:
        return record.length() - record.countAbove(question.digit);
    }
    return 0;
}

QString questionText(const DigitQuestion &question, int base)
{
    switch (question.kind) {
    case DigitQuestion::All:
        return QStringLiteral("Сколько цифр");
    case DigitQuestion::Digit:
        return question.digit == 0 ? QStringLiteral("Сколько значащих нулей")
                                   : QStringLiteral("Сколько цифр %1").arg(digitText(question.digit, base));
    case DigitQuestion::Above:
        return QStringLiteral("Сколько цифр со значением больше %1").arg(question.digit);
    case DigitQuestion::AtMost:
        return QStringLiteral("Сколько цифр со значением, не превышающим %1,").arg(question.digit);
    }
    return QString();
}

RunRecord workRecord(const ExpressionNode &expression, const QString &shown, int base, Solution &solution)
{
    const std::optional<PowerSum> sum = powerSum(expression, base);
    if (!sum) {
        Step &step = addStep(solution, QStringLiteral("note"), QStringLiteral("Запись вычислена целиком"));
        step.notes << QStringLiteral("Выражение не сводится к сумме степеней числа %1 с небольшими "
                                     "коэффициентами, поэтому его значение переведено в систему с основанием %1 "
                                     "целиком, а запись разобрана на группы одинаковых цифр")
                          .arg(base);
        return recordOfValue(expression.value, base);
    }
    if (!sum->rewrites.isEmpty()) {
        Step &step = addStep(solution, QStringLiteral("rewrite"),
                             QStringLiteral("Каждое слагаемое — как c·%1ᵏ").arg(base));
        step.formulas = sum->rewrites;
        step.notes << QStringLiteral("Степени переписываем через основание %1, коэффициент c меньше %1 — это одна "
                                     "цифра записи")
                          .arg(base);
    }
    // Terms of equal degree merged, highest degree first.
    std::map<long, mpz_class> merged;
    for (const PowerTerm &term : sum->terms)
        merged[term.degree] += term.coefficient;
    QList<PowerTerm> ordered;
    for (auto it = merged.rbegin(); it != merged.rend(); ++it)
        if (it->second != 0)
            ordered.append({it->second, it->first});
    Step &terms = addStep(solution, QStringLiteral("terms"), QStringLiteral("Слагаемые по убыванию степеней"));
    QString line = shown + QStringLiteral(" = ");
    for (qsizetype i = 0; i < ordered.size(); ++i) {
        line += termText(ordered[i], base, i == 0);
        terms.claims.append({QString::fromStdString(ordered[i].coefficient.get_str()), QString::number(base),
                             QString::number(ordered[i].degree)});
    }
    if (ordered.isEmpty())
        line += u'0';
    // Already in order and in powers of q: the line would say it twice.
    terms.formulas << (line.section(QStringLiteral(" = "), 0, 0) == line.section(QStringLiteral(" = "), 1) ? shown : line);
    if (ordered.size() < sum->terms.size())
        terms.notes << QStringLiteral("Слагаемые с одной и той же степенью сложены");

    QStringList places;
    const RunRecord record = recordOfSum(sum->terms, base, &places);
    Step &build = addStep(solution, QStringLiteral("places"), QStringLiteral("Запись по разрядам, от младших к старшим"));
    constexpr int kMaxPlaceLines = 80;
    if (places.size() > kMaxPlaceLines) {
        const qsizetype shownLines = places.size();
        places = places.mid(0, kMaxPlaceLines / 2) + QStringList{QStringLiteral("…")}
            + places.mid(shownLines - kMaxPlaceLines / 2);
    }
    build.formulas = places;
    if (record.negative)
        build.notes << QStringLiteral("Значение отрицательное: записываем его модуль, перед ним стоит знак «−»");
    const bool borrows = std::any_of(places.begin(), places.end(), [](const QString &l) { return l.contains(QStringLiteral("заём")); });
    if (borrows)
        build.notes << QStringLiteral("Правило: %1ⁿ − %1ᵐ при n > m — это n − m цифр %2, за которыми m нулей; "
                                      "заём у старшего разряда проходит через нули, и каждый из них становится "
                                      "цифрой %2")
                           .arg(base)
                           .arg(digitText(base - 1, base));
    const bool carries = std::any_of(ordered.begin(), ordered.end(),
                                     [base](const PowerTerm &t) { return abs(t.coefficient) >= base; });
    if (carries)
        build.notes << QStringLiteral("Правило: коэффициент %1 или больше не помещается в один разряд — "
                                      "его старшая часть переносится в следующий разряд")
                           .arg(base);
    return record;
}

void addRunsStep(const RunRecord &record, const QString &shown, Solution &solution)
{
    Step &step = addStep(solution, QStringLiteral("runs"),
                         QStringLiteral("Запись в системе с основанием %1").arg(record.base));
    step.formulas << QStringLiteral("%1 = %2_{%3}").arg(shown, runsFormula(record)).arg(record.base);
    step.notes << QStringLiteral("Цифры подряд, слева направо: ") + runsText(record);
    if (record.base > 36)
        step.notes << QStringLiteral("Цифра больше 9 записана своим десятичным значением в квадратных скобках: [%1] — "
                                     "цифра %1")
                          .arg(record.base - 1);
    constexpr int kMaxRunClaims = 10000;
    if (record.runs.size() <= kMaxRunClaims)
        for (const DigitRun &run : record.runs)
            step.claims.append({QString::number(record.base), QString::number(run.digit), QString::number(run.count)});
}

void addCountStep(const RunRecord &record, const DigitQuestion &question, Solution &solution)
{
    const long counted = countAsked(record, question);
    const int base = record.base;
    const QString stepKind = question.kind == DigitQuestion::Above ? QStringLiteral("digits-above")
        : question.kind == DigitQuestion::AtMost                    ? QStringLiteral("digits-at-most")
                                                                    : QStringLiteral("digits");
    Step &count = addStep(solution, stepKind, QStringLiteral("Считаем цифры"));
    QStringList sum;
    for (const DigitRun &run : record.runs) {
        const bool asked = question.kind == DigitQuestion::All
            || (question.kind == DigitQuestion::Digit && run.digit == question.digit)
            || (question.kind == DigitQuestion::Above && run.digit > question.digit)
            || (question.kind == DigitQuestion::AtMost && run.digit <= question.digit);
        if (asked)
            sum << QString::number(run.count);
    }
    const QString total = sum.size() > 1 && sum.size() <= 24 ? sum.join(QStringLiteral(" + ")) + QStringLiteral(" = ")
                                                            : QString();
    switch (question.kind) {
    case DigitQuestion::All:
        count.formulas << QStringLiteral("Всего цифр в записи: %1%2").arg(total).arg(counted);
        break;
    case DigitQuestion::Digit:
        count.formulas << QStringLiteral("Цифр %1 в записи: %2%3").arg(digitText(question.digit, base), total).arg(counted);
        if (question.digit == 0)
            count.notes << QStringLiteral("Значащие нули — все нули записи: запись не начинается с нуля");
        break;
    case DigitQuestion::Above:
        count.formulas << QStringLiteral("Цифр со значением больше %1: %2%3").arg(question.digit).arg(total).arg(counted);
        break;
    case DigitQuestion::AtMost:
        count.formulas << QStringLiteral("Цифр со значением не больше %1: %2%3").arg(question.digit).arg(total).arg(counted);
        // The pupil's usual slip: «не превышает» read as «меньше».
        count.notes << QStringLiteral("«Не превышает %1» — это меньше %1 или равно %1: цифра %2 тоже считается")
                           .arg(question.digit)
                           .arg(digitText(question.digit, base));
        break;
    }
    count.claims.append({QString::number(base), QString::number(record.length()),
                         QString::number(question.kind == DigitQuestion::All ? -1 : question.digit),
                         QString::number(counted)});
}

namespace detail {

Solution solveDigits(const QStringList &arguments)
{
    const QString form = QStringLiteral("digits ВЫРАЖЕНИЕ ОСНОВАНИЕ [ЦИФРА | gt:ЦИФРА | le:ЦИФРА]");
    if (arguments.size() < 3)
        requireArguments(arguments, 3, form);
    if (arguments.size() > 4)
        requireArguments(arguments, 4, form);
    const int base = parseRecordBase(arguments[2], 2);
    DigitQuestion question;
    if (arguments.size() == 4)
        question = parseDigitQuestion(arguments[3], base, 3);
    const QString expression = arguments[1].trimmed();
    const ExpressionNode tree = parseExpression(expression, 1, ExpressionOptions{kMaxExpressionBits, false});
    const QString shown = expressionMarkup(expression);

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            QStringLiteral("%1 в записи числа %2 в системе счисления с основанием %3?")
                .arg(questionText(question, base), shown)
                .arg(base));
    const RunRecord record = workRecord(tree, shown, base, solution);
    addRunsStep(record, shown, solution);
    addCountStep(record, question, solution);
    solution.answer = QString::number(countAsked(record, question));
    // The answer box says it; no formula repeats it above.
    addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ"));
    return solution;
}

} // namespace detail

} // namespace practice

namespace practice {

QString expressionMarkup(const QString &typed)
{
    static const QString superscripts = QStringLiteral("⁰¹²³⁴⁵⁶⁷⁸⁹"), subscripts = QStringLiteral("₀₁₂₃₄₅₆₇₈₉");
    QString text;
    for (qsizetype i = 0; i < typed.size();) {
        const QChar c = typed[i];
        if (superscripts.contains(c) || subscripts.contains(c)) {
            const QString &set = superscripts.contains(c) ? superscripts : subscripts;
            QString digits;
            for (; i < typed.size() && set.contains(typed[i]); ++i)
                digits += QChar(char16_t(u'0' + set.indexOf(typed[i])));
            text += (&set == &superscripts ? QStringLiteral("^{") : QStringLiteral("_{")) + digits + u'}';
            continue;
        }
        text += c;
        ++i;
    }
    static const QRegularExpression stars(QStringLiteral("\\*\\*")), exponent(QStringLiteral("\\^\\s*(\\d+)")),
        subscript(QStringLiteral("_(\\d+)")), times(QStringLiteral("\\s*[*×⋅∙·]\\s*")),
        minus(QStringLiteral("[-–—]")), binary(QStringLiteral("\\s*([+−])\\s*")), blanks(QStringLiteral("\\s+")),
        leading(QStringLiteral("(^|[(]) ([+−]) "));
    text.replace(stars, QStringLiteral("^"));
    text.replace(exponent, QStringLiteral("^{\\1}"));
    text.replace(subscript, QStringLiteral("_{\\1}"));
    text.replace(times, QStringLiteral("·"));
    text.replace(minus, QStringLiteral("−"));
    text.replace(blanks, QStringLiteral(" "));
    text.replace(binary, QStringLiteral(" \\1 "));
    text.replace(leading, QStringLiteral("\\1\\2"));
    return text.trimmed();
}

} // namespace practice
