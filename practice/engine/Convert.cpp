// Conversion of a number from base p to base q: through decimal (Horner's
// scheme, the division ladder, repeated multiplication of the fraction), or
// by binary groups between 2, 8 and 16.

#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"

#include <cmath>
#include <map>

namespace practice::detail {

namespace {

const QString kConvertForm = QStringLiteral("convert ЧИСЛО ИЗ В");

int groupBits(int base)
{
    return base == 2 ? 1 : base == 8 ? 3 : base == 16 ? 4 : 0;
}

QString groupName(int bits)
{
    return bits == 3 ? QStringLiteral("триаду") : QStringLiteral("тетраду");
}

QString groupsName(int bits)
{
    return bits == 3 ? QStringLiteral("триады") : QStringLiteral("тетрады");
}

// Long rows of groups go in pieces, so the table fits a page.
void appendChunked(Step &step, const CellRow &top, const CellRow &bottom)
{
    constexpr qsizetype kGroupsPerRow = 16;
    for (qsizetype i = 0; i < top.size(); i += kGroupsPerRow) {
        step.rows.append(top.mid(i, kGroupsPerRow));
        step.rows.append(bottom.mid(i, kGroupsPerRow));
    }
}

QString binaryOf(int value, int bits)
{
    QString text;
    for (int i = bits - 1; i >= 0; --i)
        text += (value >> i & 1) ? u'1' : u'0';
    return text;
}

// Each digit of base 8 or 16 becomes its triad or tetrad.
QString expandDigits(const QString &digits, int base, Step &step, CellRow &top, CellRow &bottom)
{
    const int bits = groupBits(base);
    QString binary;
    for (const QChar c : digits) {
        const int value = digitValue(c);
        const QString group = binaryOf(value, bits);
        top.append(cell(QString(c)));
        bottom.append(cell(group));
        step.claims.append({group, QString::number(value)});
        binary += group;
    }
    return binary;
}

// Binary digits cut into groups of bits from the comma, each read as a digit.
QString collectGroups(QString &binary, int bits, bool fractionPart, Step &step, CellRow &top, CellRow &bottom)
{
    if (binary.isEmpty())
        return QString();
    const qsizetype pad = (bits - binary.size() % bits) % bits;
    if (fractionPart)
        binary += QString(pad, u'0');
    else
        binary.prepend(QString(pad, u'0'));
    QString digits;
    for (qsizetype i = 0; i < binary.size(); i += bits) {
        const QString group = binary.mid(i, bits);
        int value = 0;
        for (const QChar c : group)
            value = value * 2 + (c == u'1');
        top.append(cell(group));
        bottom.append(cell(QString(digitChar(value))));
        step.claims.append({group, QString::number(value)});
        digits += digitChar(value);
    }
    return digits;
}

// The comma between the integer and the fractional groups.
void appendComma(CellRow &top, CellRow &bottom)
{
    top.append(cell(QStringLiteral(",")));
    bottom.append(cell(QStringLiteral(",")));
}

void convertByGroups(const Numeral &numeral, int from, int to, Solution &solution,
                     QString &integerAnswer, QString &fractionAnswer)
{
    QString integerBits = numeral.integer;
    QString fractionBits = numeral.fraction;
    if (from != 2) {
        const int bits = groupBits(from);
        Step &step = addStep(solution, QStringLiteral("groups"),
                             QStringLiteral("Каждую цифру системы с основанием %1 заменяем %2 двоичных цифр")
                                 .arg(from)
                                 .arg(bits == 3 ? QStringLiteral("триадой — группой из трёх")
                                                : QStringLiteral("тетрадой — группой из четырёх")));
        CellRow top, bottom;
        integerBits = expandDigits(numeral.integer, from, step, top, bottom);
        if (!numeral.fraction.isEmpty()) {
            appendComma(top, bottom);
            fractionBits = expandDigits(numeral.fraction, from, step, top, bottom);
        }
        appendChunked(step, top, bottom);
        qsizetype zeros = 0;
        while (zeros + 1 < integerBits.size() && integerBits[zeros] == u'0')
            ++zeros;
        integerBits = integerBits.mid(zeros);
        while (fractionBits.endsWith(u'0'))
            fractionBits.chop(1);
        step.notes.append(QStringLiteral("Двоичная запись без крайних нулей: ")
                          + inBase(integerBits + (fractionBits.isEmpty() ? QString() : u',' + fractionBits), 2));
    }
    if (to == 2) {
        integerAnswer = integerBits;
        fractionAnswer = fractionBits;
        return;
    }
    const int bits = groupBits(to);
    Step &step = addStep(solution, QStringLiteral("groups"),
                         QStringLiteral("Разбиваем двоичную запись на %1 от запятой (влево — целую часть, "
                                        "вправо — дробную), дописывая нули по краям, и заменяем каждую %2 цифрой "
                                        "системы с основанием %3")
                             .arg(groupsName(bits), groupName(bits))
                             .arg(to));
    CellRow top, bottom;
    integerAnswer = collectGroups(integerBits, bits, false, step, top, bottom);
    if (!fractionBits.isEmpty()) {
        appendComma(top, bottom);
        fractionAnswer = collectGroups(fractionBits, bits, true, step, top, bottom);
    }
    appendChunked(step, top, bottom);
    step.formulas.append(inBase(integerBits + (fractionBits.isEmpty() ? QString() : u',' + fractionBits), 2));
    while (fractionAnswer.endsWith(u'0'))
        fractionAnswer.chop(1);
}

// The digits after the comma as an exact common fraction.
mpq_class fractionSteps(const Numeral &numeral, Solution &solution)
{
    const int p = numeral.base;
    const QString written = QStringLiteral("0,") + numeral.fraction
        + (numeral.period.isEmpty() ? QString() : u'(' + numeral.period + u')');
    const mpq_class value = fractionValue(numeral);
    if (numeral.period.isEmpty()) {
        Step &step = addStep(solution, QStringLiteral("expand"),
                             QStringLiteral("Дробную часть записываем в развёрнутой форме и складываем"));
        QStringList terms, values;
        mpz_class power = 1;
        for (qsizetype i = 0; i < numeral.fraction.size(); ++i) {
            power *= p;
            const int digit = digitValue(numeral.fraction[i]);
            mpq_class term(digit, power);
            term.canonicalize();
            if (i < kMaxExpandedTerms) {
                terms.append(QStringLiteral("%1·%2^{-%3}").arg(digit).arg(p).arg(i + 1));
                if (digit != 0)
                    values.append(rational(term));
            }
            step.claims.append({QString::number(digit), QString::number(p),
                                QString::number(-(i + 1)), rational(term)});
        }
        if (numeral.fraction.size() > kMaxExpandedTerms) {
            terms.append(QStringLiteral("…"));
            values.append(QStringLiteral("…"));
        }
        if (values.isEmpty())
            values.append(QStringLiteral("0"));
        QStringList chain;
        if (p == 10) {
            chain = QStringList{written, decimal(digitsValue(numeral.fraction, 10)) + u'/' + decimal(power)};
        } else {
            chain = QStringList{inBase(written, p), terms.join(QStringLiteral(" + "))};
            if (values.size() > 1 || values.value(0) != rational(value))
                chain.append(values.join(QStringLiteral(" + ")));
        }
        if (chain.last() != rational(value))
            chain.append(rational(value));
        step.formulas.append(chain.join(QStringLiteral(" = ")));
        return value;
    }
    const QString pre = numeral.fraction;
    const QString whole = numeral.fraction + numeral.period;
    const mpz_class preValue = digitsValue(pre, p);
    const mpz_class wholeValue = digitsValue(whole, p);
    const qsizetype k = pre.size(), m = numeral.period.size();
    Step &step = addStep(solution, QStringLiteral("periodic"),
                         QStringLiteral("Периодическую дробь записываем обыкновенной: x = %1; умножаем x на %2^{%3} "
                                        "и на %2^{%4} и вычитаем, период сокращается")
                             .arg(inBase(written, p))
                             .arg(p)
                             .arg(k + m)
                             .arg(k));
    mpz_class pk, pm;
    mpz_ui_pow_ui(pk.get_mpz_t(), unsigned(p), unsigned(k));
    mpz_ui_pow_ui(pm.get_mpz_t(), unsigned(p), unsigned(m));
    step.formulas.append(QStringLiteral("x·%1^{%2} − x·%1^{%3} = %4 − %5")
                             .arg(p)
                             .arg(k + m)
                             .arg(k)
                             .arg(inBase(whole, p), inBase(pre.isEmpty() ? QStringLiteral("0") : pre, p)));
    step.formulas.append(QStringLiteral("x = (%1 − %2) / (%3·(%4 − 1)) = %5/%6 = %7")
                             .arg(decimal(wholeValue), decimal(preValue), decimal(pk), decimal(pm),
                                  decimal(mpz_class(wholeValue - preValue)), decimal(mpz_class(pk * (pm - 1))),
                                  rational(value)));
    step.claims.append({decimal(wholeValue), decimal(preValue), QString::number(p), QString::number(k),
                        QString::number(m), rational(value)});
    return value;
}

// Digits of a fraction 0 ≤ f < 1 in base q by repeated multiplication; the
// period starts where a fractional part comes back.
QString multiplySteps(const mpq_class &fraction, int q, Solution &solution)
{
    Step &step = addStep(solution, QStringLiteral("multiply"),
                         QStringLiteral("Дробную часть умножаем на %1; целые части произведений — цифры "
                                        "после запятой, по порядку сверху вниз")
                             .arg(q));
    std::map<mpq_class, int> seen;
    QString digits;
    mpq_class x = fraction;
    while (x != 0) {
        const auto found = seen.find(x);
        if (found != seen.end()) {
            step.notes.append(QStringLiteral("Дробная часть %1 уже встречалась: цифры с %2-й после запятой "
                                             "повторяются, это период")
                                  .arg(decimalOrFraction(x))
                                  .arg(found->second + 1));
            return digits.left(found->second) + u'(' + digits.mid(found->second) + u')';
        }
        if (digits.size() >= kMaxFractionDigits) {
            step.notes.append(QStringLiteral("Достигнут предел длины решения: выписаны первые %1 цифр после "
                                             "запятой, дробь на них не кончается и период не найден")
                                  .arg(kMaxFractionDigits));
            solution.exact = false;
            return digits + QStringLiteral("…");
        }
        seen.emplace(x, int(digits.size()));
        const mpq_class product = x * q;
        const mpz_class whole = product.get_num() / product.get_den();
        const mpq_class rest = product - mpq_class(whole);
        const int digit = int(whole.get_si());
        step.rows.append({cell(decimalOrFraction(x)), cell(QStringLiteral("·")), cell(QString::number(q)),
                          cell(QStringLiteral("=")), cell(decimalOrFraction(product)), cell(QStringLiteral("→")),
                          cell(digit >= 10 ? QStringLiteral("%1 → %2").arg(digit).arg(digitChar(digit))
                                           : QString::number(digit))});
        step.claims.append({rational(x), QString::number(q), QString::number(digit), rational(rest)});
        digits += digitChar(digit);
        x = rest;
    }
    step.notes.append(QStringLiteral("Дробная часть стала равна нулю: дробь конечная"));
    return digits;
}

} // namespace

mpz_class toDecimalSteps(const QString &digits, int from, Solution &solution)
{
    const int n = int(digits.size());
    if (n <= kMaxExpandedTerms) {
        Step &step = addStep(solution, QStringLiteral("expand"),
                             QStringLiteral("Записываем число в развёрнутой форме и складываем"));
        QStringList terms, values;
        mpz_class sum;
        for (int i = 0; i < n; ++i) {
            const int digit = digitValue(digits[i]);
            mpz_class power;
            mpz_ui_pow_ui(power.get_mpz_t(), unsigned(from), unsigned(n - 1 - i));
            const mpz_class term = power * digit;
            terms.append(QStringLiteral("%1·%2^{%3}").arg(digit).arg(from).arg(n - 1 - i));
            if (digit != 0)
                values.append(decimal(term));
            sum += term;
            step.claims.append({QString::number(digit), QString::number(from), QString::number(n - 1 - i),
                                decimal(term)});
        }
        if (values.isEmpty())
            values.append(QStringLiteral("0"));
        step.formulas.append(QStringLiteral("%1 = %2 = %3 = %4")
                                 .arg(inBase(digits, from), terms.join(QStringLiteral(" + ")),
                                      values.join(QStringLiteral(" + ")), decimal(sum)));
    }
    Step &step = addStep(solution, QStringLiteral("horner"),
                         QStringLiteral("Схема Горнера: начинаем с первой цифры, каждый раз умножаем на %1 и "
                                        "прибавляем следующую цифру")
                             .arg(from));
    mpz_class value = digitValue(digits[0]);
    for (int i = 1; i < n; ++i) {
        const int digit = digitValue(digits[i]);
        const mpz_class next = value * from + digit;
        step.rows.append({cell(decimal(value)), cell(QStringLiteral("·")), cell(QString::number(from)),
                          cell(QStringLiteral("+")), cell(QString::number(digit)), cell(QStringLiteral("=")),
                          cell(decimal(next))});
        step.claims.append({decimal(value), QString::number(from), QString::number(digit), decimal(next)});
        value = next;
    }
    step.notes.append(QStringLiteral("%1 = %2").arg(inBase(digits, from), inBase(decimal(value), 10)));
    return value;
}

QString ladderSteps(const mpz_class &value, int to, Solution &solution)
{
    Step &step = addStep(solution, QStringLiteral("ladder"),
                         QStringLiteral("Делим на %1 с остатком, пока частное не станет равным нулю; остатки — "
                                        "цифры числа, читаем их снизу вверх")
                             .arg(to));
    QString digits;
    mpz_class a = value;
    do {
        const mpz_class b = a / to;
        const int r = int(mpz_class(a - b * to).get_si());
        step.rows.append({cell(decimal(a)), cell(QStringLiteral(":")), cell(QString::number(to)),
                          cell(QStringLiteral("=")), cell(decimal(b)), cell(QStringLiteral("остаток")),
                          cell(r >= 10 ? QStringLiteral("%1 → %2").arg(r).arg(digitChar(r)) : QString::number(r))});
        step.claims.append({decimal(a), QString::number(to), decimal(b), QString::number(r)});
        digits.prepend(digitChar(r));
        a = b;
    } while (a != 0);
    step.notes.append(QStringLiteral("Остатки снизу вверх: %1 = %2").arg(inBase(decimal(value), 10),
                                                                             inBase(digits, to)));
    return digits;
}

Solution solveConvert(const QStringList &arguments)
{
    requireArguments(arguments, 4, kConvertForm);
    const int from = parseBase(arguments[2], 2);
    const int to = parseBase(arguments[3], 3);
    const Numeral numeral = parseNumeral(arguments[1], from, 1, true);
    const bool grouping = groupBits(from) && groupBits(to) && from != to && numeral.period.isEmpty();
    const qsizetype digitCount = numeral.integer.size() + numeral.fraction.size() + numeral.period.size();
    if (grouping) {
        if (digitCount > kMaxGroupDigits)
            tooLong(1, digitCount, kMaxGroupDigits);
    } else if (from != to || !numeral.period.isEmpty()) {
        // Before any arithmetic: the value's decimal length follows from its digit count.
        const double decimalDigits = double(numeral.integer.size()) * std::log10(double(from));
        if (decimalDigits > kMaxDecimalDigits + 1 || numeral.fraction.size() + numeral.period.size() > kMaxDecimalDigits)
            throw InputError(QStringLiteral("Число слишком длинное, чтобы показать решение: в нём %1 цифр, а "
                                            "перевод через десятичную систему выписывается для чисел до %2 "
                                            "десятичных знаков в целой части и до %2 цифр в дробной")
                                 .arg(digitCount)
                                 .arg(kMaxDecimalDigits),
                             1);
    } else if (digitCount > kMaxGroupDigits) {
        tooLong(1, digitCount, kMaxGroupDigits);
    }

    Solution solution;
    const QString written = signText(numeral.negative) + numeral.integer
        + (numeral.hasFraction() ? u',' + numeral.fraction
                  + (numeral.period.isEmpty() ? QString() : u'(' + numeral.period + u')')
                                 : QString());
    Step &task = addStep(solution, QStringLiteral("task"),
                         QStringLiteral("Перевести число %1 в систему счисления с основанием %2")
                             .arg(inBase(written, from))
                             .arg(to));
    if (numeral.negative)
        task.notes.append(QStringLiteral("Число отрицательное: переводим его модуль и ставим перед ответом знак «−»"));

    QString integerAnswer, fractionAnswer;
    if (grouping) {
        convertByGroups(numeral, from, to, solution, integerAnswer, fractionAnswer);
    } else if (from == to && numeral.period.isEmpty()) {
        addStep(solution, QStringLiteral("note"), QStringLiteral("Основания совпадают: запись числа не меняется"));
        integerAnswer = numeral.integer;
        fractionAnswer = numeral.fraction;
        while (fractionAnswer.endsWith(u'0'))
            fractionAnswer.chop(1);
    } else {
        mpz_class integer = from == 10 || numeral.integer.size() == 1
            ? digitsValue(numeral.integer, from)
            : toDecimalSteps(numeral.integer, from, solution);
        if (from != 10 && numeral.integer.size() == 1 && integer != 0)
            addStep(solution, QStringLiteral("note"),
                    QStringLiteral("Целая часть — одна цифра: %1 = %2")
                        .arg(inBase(numeral.integer, from), inBase(decimal(integer), 10)));
        mpq_class fraction;
        if (numeral.hasFraction()) {
            fraction = fractionSteps(numeral, solution);
            if (fraction == 1) {
                // A period of the largest digit, like 0,(9) = 1.
                addStep(solution, QStringLiteral("note"),
                        QStringLiteral("Дробная часть равна 1: прибавляем её к целой части"));
                integer += 1;
                fraction = 0;
            }
        }
        integerAnswer = to == 10 || (integer == 0 && fraction != 0) ? decimal(integer)
                                                                     : ladderSteps(integer, to, solution);
        if (fraction != 0)
            fractionAnswer = multiplySteps(fraction, to, solution);
    }
    while (integerAnswer.size() > 1 && integerAnswer.startsWith(u'0'))
        integerAnswer.remove(0, 1);
    if (integerAnswer.isEmpty())
        integerAnswer = QStringLiteral("0");
    const bool zero = integerAnswer == u"0" && fractionAnswer.isEmpty();
    solution.answer = signText(numeral.negative && !zero) + integerAnswer
        + (fractionAnswer.isEmpty() ? QString() : u',' + fractionAnswer);
    Step &answer = addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ"));
    answer.formulas.append(QStringLiteral("%1 = %2").arg(inBase(written, from), inBase(solution.answer, to)));
    return solution;
}

} // namespace practice::detail
