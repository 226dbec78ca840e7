// An equality of records in an unknown base p whose letters stand for digits:
// 75·87 = 1xy2. The last digits bound p, each base left is checked digit by digit.

#include "practice/engine/UnknownDigits.h"

#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"
#include "practice/engine/UnknownOperands.h"

#include <algorithm>
#include <map>
#include <vector>

namespace practice::detail {

namespace {

const QString kLetters = QStringLiteral("xyzw");
// Bases tried one by one when the last digits do not bound p.
constexpr int kScanLimit = 36;
// Assignments of the letters tried in all.
constexpr long kMaxTrials = 1000000;
// The largest base a divisor of the last digits' difference is tried as.
constexpr long kMaxCandidate = 100000;

// A record in the base p, or in a base of its own ("18_10").
struct Factor
{
    QString record; // digits 0-9 A-Z and the letters
    int base = 0;   // 0: the unknown base p
};

struct Term
{
    int sign = 1;
    QList<Factor> factors;
};

// A polynomial in p, lowest coefficient first.
using Polynomial = QList<mpz_class>;

using Side = QList<Term>;
using Assignment = std::map<QChar, long>;

Side parseSide(const QString &input, int argument)
{
    QString text = input;
    text.replace(QChar(0x2212), u'-').replace(QChar(0x2013), u'-').replace(QChar(0x00B7), u'*').replace(QChar(0x00D7), u'*');
    Side side;
    Term term;
    QString record;
    int base = 0;
    bool expectOperand = true;
    auto finishRecord = [&] {
        if (record.isEmpty())
            throw InputError(QStringLiteral("Ожидалось число в записи равенства"), argument);
        if (record.size() > kMaxOperandDigits || side.size() + term.factors.size() >= kMaxOperands)
            throw InputError(QStringLiteral("Слишком длинное равенство: решение выписывается для чисел не длиннее "
                                            "%1 цифр, не больше %2 в части")
                                 .arg(kMaxOperandDigits)
                                 .arg(kMaxOperands),
                             argument);
        term.factors << Factor{record, base};
        record.clear();
        base = 0;
    };
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const QChar c = i < text.size() ? text[i] : QChar(u'+');
        if (c.isSpace())
            continue;
        if (c == u'_' && !record.isEmpty() && base == 0) {
            qsizetype j = i + 1;
            while (j < text.size() && text[j].isDigit())
                ++j;
            base = text.mid(i + 1, j - i - 1).toInt();
            if (base < 2 || base > kMaxOperandBase)
                throw InputError(QStringLiteral("Основание числа %1 должно быть целым числом от 2 до %2")
                                     .arg(record)
                                     .arg(kMaxOperandBase),
                                 argument);
            for (const QChar d : record)
                if (kLetters.contains(d) || digitValue(d) >= base)
                    throw InputError(QStringLiteral("Запись %1 не может быть числом в системе с основанием %2")
                                         .arg(record)
                                         .arg(base),
                                     argument);
            i = j - 1;
            continue;
        }
        if (c.isLetterOrNumber() && c.unicode() < 128) {
            if ((!expectOperand && record.isEmpty()) || base != 0)
                throw InputError(QStringLiteral("Между числами нужен знак действия"), argument);
            if (kLetters.contains(c))
                record += c;
            else if (digitValue(c) >= 0)
                record += digitChar(digitValue(c));
            expectOperand = false;
            continue;
        }
        if (c == u'*') {
            finishRecord();
            expectOperand = true;
            continue;
        }
        if (c == u'+' || c == u'-') {
            if (i == text.size() && side.isEmpty() && term.factors.isEmpty() && record.isEmpty())
                throw InputError(QStringLiteral("Пустая часть равенства"), argument);
            if (!(side.isEmpty() && term.factors.isEmpty() && record.isEmpty())) {
                finishRecord();
                side << term;
            }
            term = Term{c == u'-' ? -1 : 1, {}};
            expectOperand = true;
            continue;
        }
        throw InputError(QStringLiteral("Символ «%1» не может стоять в равенстве: нужны числа, буквы x, y, z, w и "
                                        "знаки + − ·")
                             .arg(c),
                         argument);
    }
    return side;
}

mpz_class recordValue(const QString &record, long p, const Assignment &letters)
{
    mpz_class value;
    for (const QChar c : record)
        value = value * p + (kLetters.contains(c) ? letters.at(c) : digitValue(c));
    return value;
}

mpz_class factorValue(const Factor &factor, long p, const Assignment &letters)
{
    return recordValue(factor.record, factor.base ? factor.base : p, letters);
}

Polynomial multiplied(const Polynomial &a, const Polynomial &b)
{
    Polynomial c(a.size() + b.size() - 1, mpz_class(0));
    for (qsizetype i = 0; i < a.size(); ++i)
        for (qsizetype j = 0; j < b.size(); ++j)
            c[i + j] += a[i] * b[j];
    return c;
}

// A side without letters as a polynomial in p.
Polynomial sidePolynomial(const Side &side)
{
    Polynomial total{0};
    for (const Term &term : side) {
        Polynomial product{term.sign};
        for (const Factor &factor : term.factors) {
            Polynomial f;
            if (factor.base)
                f << factorValue(factor, 0, {});
            else
                for (qsizetype k = factor.record.size() - 1; k >= 0; --k)
                    f << mpz_class(digitValue(factor.record[k]));
            product = multiplied(product, f);
        }
        while (total.size() < product.size())
            total << mpz_class(0);
        for (qsizetype i = 0; i < product.size(); ++i)
            total[i] += product[i];
    }
    return total;
}

QString polynomialFormula(const Polynomial &poly)
{
    QString text;
    for (qsizetype k = poly.size() - 1; k >= 0; --k) {
        if (poly[k] == 0)
            continue;
        const mpz_class magnitude = abs(poly[k]);
        QString term = k == 0 ? decimal(magnitude)
                       : (magnitude == 1 ? QString() : decimal(magnitude) + u'·') + u'p' +
                             (k == 1 ? QString() : QStringLiteral("^{%1}").arg(k));
        if (text.isEmpty())
            text = (poly[k] < 0 ? QStringLiteral("−") : QString()) + term;
        else
            text += (poly[k] < 0 ? QStringLiteral(" − ") : QStringLiteral(" + ")) + term;
    }
    return text.isEmpty() ? QStringLiteral("0") : text;
}

mpz_class sideValue(const Side &side, long p, const Assignment &letters)
{
    mpz_class total;
    for (const Term &term : side) {
        mpz_class product = 1;
        for (const Factor &factor : term.factors)
            product *= factorValue(factor, p, letters);
        total += term.sign * product;
    }
    return total;
}

QString sideFormula(const Side &side, bool expanded)
{
    QString text;
    for (const Term &term : side) {
        if (!text.isEmpty() || term.sign < 0)
            text += term.sign < 0 ? (text.isEmpty() ? QStringLiteral("−") : QStringLiteral(" − ")) : QStringLiteral(" + ");
        QStringList factors;
        for (const Factor &factor : term.factors) {
            if (factor.base)
                factors << (expanded ? decimal(factorValue(factor, 0, {})) : inBase(factor.record, factor.base));
            else if (!expanded)
                factors << factor.record;
            else {
                const QString e = expandedFormula(factor.record, QStringLiteral("p"));
                factors << ((term.factors.size() > 1 || side.size() > 1) && e.contains(u'+') ? u'(' + e + u')' : e);
            }
        }
        text += factors.join(u'·');
    }
    return text;
}

// The letters of a side in the order of kLetters.
QString lettersOf(const QList<Side> &sides)
{
    QString found;
    for (const QChar letter : kLetters)
        for (const Side &side : sides)
            for (const Term &term : side)
                for (const Factor &factor : term.factors)
                    if (factor.record.contains(letter) && !found.contains(letter))
                        found += letter;
    return found;
}

QString assignmentText(const Assignment &letters)
{
    QStringList parts;
    for (const QChar letter : kLetters)
        if (letters.count(letter))
            parts << QStringLiteral("%1=%2").arg(letter).arg(letters.at(letter));
    return parts.join(u',');
}

// Digits above 9 as their values in brackets: the letters of a base not yet
// known mean nothing to the reader, and O would pass for 0.
QString digitsInBase(mpz_class value, long p)
{
    QStringList digits;
    while (value > 0) {
        const mpz_class d = value % p;
        digits.prepend(d < 10 ? decimal(d) : QStringLiteral("(%1)").arg(decimal(d)));
        value /= p;
    }
    return digits.isEmpty() ? QStringLiteral("0") : digits.join(QString());
}

bool differentDigits(const QList<long> &digits)
{
    for (qsizetype i = 0; i < digits.size(); ++i)
        for (qsizetype j = i + 1; j < digits.size(); ++j)
            if (digits[i] == digits[j])
                return false;
    return true;
}

bool differentDigits(const Assignment &letters)
{
    QList<long> digits;
    for (const auto &[letter, digit] : letters)
        digits << digit;
    return differentDigits(digits);
}

// The record read off value in base p against a pattern of digits and letters.
bool matchRecord(const QString &pattern, mpz_class value, long p, Assignment &letters)
{
    QList<long> digits;
    while (value > 0) {
        digits.prepend(mpz_class(value % p).get_si());
        value /= p;
    }
    if (digits.size() != pattern.size())
        return false;
    Assignment found;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!kLetters.contains(c)) {
            if (digitValue(c) != digits[i])
                return false;
            continue;
        }
        const auto known = found.find(c);
        if (known != found.end() && known->second != digits[i])
            return false;
        found[c] = digits[i];
    }
    letters = found;
    return true;
}

// A side as const + Σ coefficient·letter in one base p: possible when no
// product has letters in more than one factor.
struct Linear
{
    mpz_class constant;
    QList<mpz_class> coefficients; // in the order of the letters
};

bool addLinear(const Side &side, int sign, long p, const QString &letters, Linear &form)
{
    for (const Term &term : side) {
        mpz_class product = sign * term.sign;
        const Factor *lettered = nullptr;
        for (const Factor &factor : term.factors) {
            if (factor.base == 0 && std::any_of(factor.record.begin(), factor.record.end(),
                                                [](QChar c) { return kLetters.contains(c); })) {
                if (lettered)
                    return false;
                lettered = &factor;
            } else {
                product *= factorValue(factor, p, {});
            }
        }
        if (!lettered) {
            form.constant += product;
            continue;
        }
        mpz_class place = product;
        for (qsizetype k = lettered->record.size() - 1; k >= 0; --k, place *= p) {
            const QChar c = lettered->record[k];
            const qsizetype index = letters.indexOf(c);
            if (index >= 0)
                form.coefficients[index] += place;
            else
                form.constant += place * digitValue(c);
        }
    }
    return true;
}

struct Trial
{
    int solutions = 0;
    int repeated = 0; // equalities true only with two letters on one digit
    Assignment found;
};

// Every assignment of digits below p to the letters, the first letter
// changing fastest; the first that fits is kept.
Trial tryDigits(const Side &left, const Side &right, const QString &letters, const QString &leading, long p,
                long count, bool distinct)
{
    Linear form{0, QList<mpz_class>(letters.size(), mpz_class(0))};
    bool linear = addLinear(left, 1, p, letters, form) && addLinear(right, -1, p, letters, form);
    // Sums in machine words when no partial sum can overflow.
    mpz_class bound = abs(form.constant);
    for (const mpz_class &a : form.coefficients)
        bound += abs(a) * (p - 1);
    linear = linear && bound.fits_slong_p();
    std::vector<long> coefficients;
    for (const mpz_class &a : form.coefficients)
        coefficients.push_back(linear ? a.get_si() : 0);
    const long constant = linear ? form.constant.get_si() : 0;

    Trial result;
    QList<long> digits(letters.size(), 0);
    for (long n = 0; n < count; ++n) {
        if (n > 0)
            for (qsizetype i = 0; i < digits.size() && ++digits[i] == p; ++i)
                digits[i] = 0;
        bool allowed = true;
        for (qsizetype i = 0; i < letters.size(); ++i)
            allowed = allowed && !(digits[i] == 0 && leading.contains(letters[i]));
        if (!allowed)
            continue;
        bool equal;
        if (linear) {
            long sum = constant;
            for (qsizetype i = 0; i < digits.size(); ++i)
                sum += coefficients[i] * digits[i];
            equal = sum == 0;
        } else {
            Assignment trial;
            for (qsizetype i = 0; i < letters.size(); ++i)
                trial[letters[i]] = digits[i];
            equal = sideValue(left, p, trial) == sideValue(right, p, trial);
        }
        if (!equal)
            continue;
        if (distinct && !differentDigits(digits))
            ++result.repeated;
        else if (++result.solutions == 1)
            for (qsizetype i = 0; i < letters.size(); ++i)
                result.found[letters[i]] = digits[i];
    }
    return result;
}

} // namespace

Solution solveUnknownBase(const QStringList &arguments)
{
    const QString form = QStringLiteral("unknown-base \"ЛЕВАЯ = ПРАВАЯ\" СЛОВО [min|max] [distinct]");
    if (arguments.size() < 3)
        requireArguments(arguments, 3, form);
    if (arguments.size() > 5)
        requireArguments(arguments, 5, form);
    // "distinct": the letters stand for different digits, as some tasks say.
    const bool distinct = arguments.size() > 3 && arguments.last().trimmed().toLower() == u"distinct";
    const qsizetype count = arguments.size() - (distinct ? 1 : 0);
    if (count > 4)
        requireArguments(arguments.mid(0, count), 4, form);
    const bool least = count < 4 || parseLeast(arguments[3], 3);
    const QStringList parts = arguments[1].split(u'=');
    if (parts.size() != 2)
        throw InputError(QStringLiteral("Нужно одно равенство со знаком «=» между левой и правой частями"), 1);
    const Side left = parseSide(parts[0], 1), right = parseSide(parts[1], 1);
    const QString letters = lettersOf({left, right});
    const QString word = arguments[2].trimmed();
    // "p" asks for the base itself, as the older tasks do.
    const bool baseAsked = word == u"p";
    for (const QChar c : word)
        if (!baseAsked && !letters.contains(c) && !(digitValue(c) >= 0 && !c.isLower()))
            throw InputError(QStringLiteral("Число для ответа составляется из цифр и букв равенства (%1), а не «%2»")
                                 .arg(letters, word.left(40)),
                             2);
    if (word.isEmpty())
        throw InputError(QStringLiteral("Пустое поле: введите число из букв, например yx"), 2);

    int maxDigit = 1;
    QString leading; // letters that begin a record of several digits
    for (const Side *side : {&left, &right})
        for (const Term &term : *side)
            for (const Factor &factor : term.factors) {
                if (factor.base)
                    continue;
                for (const QChar c : factor.record)
                    if (!kLetters.contains(c))
                        maxDigit = std::max(maxDigit, digitValue(c));
                if (factor.record.size() > 1 && kLetters.contains(factor.record[0]))
                    leading += factor.record[0];
            }
    const long pmin = maxDigit + 1;

    Solution solution;
    addStep(solution, QStringLiteral("task"),
            baseAsked ? QStringLiteral("В какой системе счисления с основанием p верно равенство %1 = %2?")
                            .arg(sideFormula(left, false), sideFormula(right, false))
                      : QStringLiteral("В системе счисления с основанием p верно равенство %1 = %2. Найдите %3ₚ.")
                            .arg(sideFormula(left, false), sideFormula(right, false), word));
    Step &equation = addStep(solution, QStringLiteral("polynomial"), QStringLiteral("Равенство через основание p"));
    equation.formulas << QStringLiteral("%1 = %2").arg(sideFormula(left, true), sideFormula(right, true));
    equation.notes << QStringLiteral("Наибольшая известная цифра — %1, поэтому p > %1").arg(maxDigit);
    if (distinct && letters.size() > 1) {
        QStringList named;
        for (const QChar c : letters)
            named << QString(c);
        const QString last = named.takeLast();
        equation.notes << QStringLiteral("Буквы %1 и %2 обозначают различные цифры").arg(named.join(QStringLiteral(", ")), last);
    }
    equation.claims << QStringList{QString::number(maxDigit), QString::number(pmin)};

    // The last digits: both sides agree modulo p.
    bool lastKnown = true;
    mpz_class lastLeft, lastRight;
    QStringList lastTerms;
    for (const Side *side : {&left, &right})
        for (const Term &term : *side) {
            mpz_class product = 1;
            QStringList digits;
            for (const Factor &factor : term.factors) {
                lastKnown = lastKnown && !kLetters.contains(factor.record.back()) && factor.base == 0;
                product *= std::max(0, digitValue(factor.record.back()));
                digits << QString::number(std::max(0, digitValue(factor.record.back())));
            }
            (side == &left ? lastLeft : lastRight) += term.sign * product;
            if (side == &left)
                lastTerms << (lastTerms.isEmpty() ? (term.sign < 0 ? QStringLiteral("−") : QString())
                                                  : (term.sign < 0 ? QStringLiteral(" − ") : QStringLiteral(" + "))) +
                                 digits.join(u'·');
        }
    QList<long> candidates;
    Step &bound = addStep(solution, QStringLiteral("divides"), QStringLiteral("Возможные основания"));
    mpz_class difference = lastLeft - lastRight;
    if (letters.isEmpty()) {
        // Without letters the equality is a polynomial equation in p; an
        // integer root divides its lowest coefficient that is not zero.
        Polynomial poly = sidePolynomial(left);
        const Polynomial r = sidePolynomial(right);
        while (poly.size() < r.size())
            poly << mpz_class(0);
        for (qsizetype i = 0; i < r.size(); ++i)
            poly[i] -= r[i];
        bound.formulas << QStringLiteral("%1 = 0").arg(polynomialFormula(poly));
        qsizetype low = 0;
        while (low < poly.size() && poly[low] == 0)
            ++low;
        if (low > 0 && low < poly.size()) {
            const Polynomial reduced = poly.mid(low);
            bound.formulas << QStringLiteral("p ≠ 0, делим на %1: %2 = 0")
                                  .arg(low == 1 ? QStringLiteral("p") : QStringLiteral("p^{%1}").arg(low),
                                       polynomialFormula(reduced));
        }
        difference = low < poly.size() ? poly[low] : mpz_class(0);
        lastKnown = difference != 0;
        if (lastKnown)
            bound.formulas << QStringLiteral("Целый корень p делит свободный член %1").arg(decimal(difference));
    } else if (lastKnown && difference != 0) {
        const QString sum = lastTerms.join(QString());
        bound.formulas << QStringLiteral("Последние цифры частей совпадают, поэтому %1 − %2 = %3 делится на p")
                              .arg(sum, decimal(lastRight), decimal(difference));
    }
    if (lastKnown && difference != 0) {
        const mpz_class magnitude = abs(difference);
        if (magnitude > kMaxCandidate)
            bound.notes << QStringLiteral("Основания больше %1 не проверяются").arg(kMaxCandidate);
        for (long d = pmin; d <= magnitude && d <= kMaxCandidate; ++d)
            if (magnitude % d == 0) {
                candidates << d;
                bound.claims << QStringList{decimal(difference), QString::number(d)};
            }
        QStringList shown;
        for (long d : candidates)
            shown << QString::number(d);
        bound.formulas << (candidates.isEmpty()
                               ? QStringLiteral("У числа %1 нет делителей больше %2").arg(decimal(magnitude)).arg(maxDigit)
                               : QStringLiteral("Делители %1, большие %2: %3")
                                     .arg(decimal(magnitude))
                                     .arg(maxDigit)
                                     .arg(shown.join(QStringLiteral(", "))));
    } else {
        for (long p = pmin; p <= kScanLimit; ++p)
            candidates << p;
        bound.formulas << QStringLiteral("Последние цифры не ограничивают p: проверяем основания от %1 до %2")
                              .arg(pmin)
                              .arg(kScanLimit);
    }
    if (!least)
        std::reverse(candidates.begin(), candidates.end());

    // Letters on the right alone are read off the record of the left side;
    // letters elsewhere are tried digit by digit.
    const bool readOff = lettersOf({left}).isEmpty() && right.size() == 1 && right[0].sign > 0 &&
                         right[0].factors.size() == 1 && right[0].factors[0].base == 0;
    Step &check = addStep(solution, QStringLiteral("check"), QStringLiteral("Проверяем каждое основание"));
    if (readOff)
        check.rows << CellRow{cell(QStringLiteral("p")), cell(QStringLiteral("левая часть")),
                              cell(QStringLiteral("её запись")), cell(QString())};
    else
        check.rows << CellRow{cell(QStringLiteral("p")), cell(QStringLiteral("цифры")), cell(QString())};
    long trials = 0;
    long chosen = -1;
    Assignment chosenLetters;
    for (long p : candidates) {
        Assignment found;
        bool fits = false;
        QString note;
        if (readOff) {
            const mpz_class value = sideValue(left, p, {});
            fits = matchRecord(right[0].factors[0].record, value, p, found) && (!distinct || differentDigits(found));
            check.rows << CellRow{cell(QString::number(p)), cell(decimal(value)), cell(digitsInBase(value, p)),
                                  cell(!fits ? QStringLiteral("не подходит")
                                       : found.empty() ? QStringLiteral("подходит")
                                                       : assignmentText(found).replace(u',', QStringLiteral(", ")))};
        } else {
            long count = 1;
            for (qsizetype i = 0; i < letters.size(); ++i) {
                if (count > kMaxTrials / p)
                    throw InputError(QStringLiteral("Слишком много вариантов цифр для перебора: уменьшите число букв"), 1);
                count *= p;
            }
            trials += count;
            if (trials > kMaxTrials)
                throw InputError(QStringLiteral("Слишком много вариантов цифр для перебора: уменьшите число букв"), 1);
            const Trial result = tryDigits(left, right, letters, leading, p, count, distinct);
            const int solutions = result.solutions, repeated = result.repeated;
            found = result.found;
            fits = solutions > 0;
            if (solutions > 1)
                note = QStringLiteral(" (вариантов цифр: %1)").arg(solutions);
            check.rows << CellRow{cell(QString::number(p)),
                                  cell(fits ? assignmentText(found).replace(u',', QStringLiteral(", ")) + note
                                       : repeated ? QStringLiteral("верно лишь при совпадающих цифрах")
                                                  : QStringLiteral("равенство не выполняется")),
                                  cell(fits ? QStringLiteral("подходит") : QString())};
        }
        check.claims << QStringList{QString::number(p), fits ? QStringLiteral("1") : QStringLiteral("0"),
                                    fits ? assignmentText(found) : QString()};
        if (fits) {
            chosen = p;
            chosenLetters = found;
            break;
        }
    }
    if (chosen < 0)
        throw InputError(QStringLiteral("Равенство не выполняется ни в одной из проверенных систем счисления"), 1);

    const mpz_class value = baseAsked ? mpz_class(chosen) : recordValue(word, chosen, chosenLetters);
    const QString which = least ? QStringLiteral("Наименьшее подходящее") : QStringLiteral("Наибольшее подходящее");
    Step &answer = addStep(solution, QStringLiteral("word"),
                           baseAsked ? QStringLiteral("%1 основание p = %2").arg(which).arg(chosen)
                                     : QStringLiteral("%1 основание p = %2; находим %3ₚ").arg(which).arg(chosen).arg(word));
    if (!baseAsked)
        answer.formulas << QStringLiteral("%1_{%2} = %3 = %4")
                               .arg(word)
                               .arg(chosen)
                               .arg(expandedFormula(word, QString::number(chosen)), decimal(value));
    if (!chosenLetters.empty())
        answer.notes << assignmentText(chosenLetters).replace(u'=', QStringLiteral(" = ")).replace(u',', QStringLiteral(", "));
    answer.claims << QStringList{QString::number(chosen), assignmentText(chosenLetters), word, decimal(value)};
    solution.answer = decimal(value);
    solution.values.insert(QStringLiteral("p"), qint64(chosen));
    for (const auto &[letter, digit] : chosenLetters)
        solution.values.insert(QString(letter), qint64(digit));
    addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ")).formulas << solution.answer;
    return solution;
}

} // namespace practice::detail
