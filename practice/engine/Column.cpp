// Column addition, subtraction, multiplication and long division of
// integers in any base 2..36, on a grid of digit cells.

#include "practice/engine/Exercises.h"
#include "practice/engine/InputError.h"
#include "practice/engine/Numeral.h"

namespace practice::detail {

namespace {

int digitAt(const QString &digits, int position) // position 0 is the last digit
{
    return position < digits.size() ? digitValue(digits[digits.size() - 1 - position]) : -1;
}

QString stripZeros(QString digits)
{
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

// The digits of a value for display in the grid (the answers themselves come
// from the column work).
QString shown(const mpz_class &value, int base)
{
    return QString::fromStdString(value.get_str(base)).toUpper();
}

QString inBaseDigits(int value, int base)
{
    return shown(mpz_class(value), base);
}

// A grid row of width cells (after one sign cell) holding digits that end
// at column endColumn, with an optional sign just before the first digit.
CellRow gridRow(int width, const QString &digits, int endColumn, const QString &sign = QString(),
                bool underline = false, int underlineFrom = -1)
{
    CellRow row(width + 1);
    const int start = endColumn - int(digits.size()) + 1;
    for (int i = 0; i < digits.size(); ++i)
        row[1 + start + i].text = digits[i];
    if (!sign.isEmpty())
        row[start].text = sign;
    if (underline)
        for (int c = (underlineFrom < 0 ? start : underlineFrom); c <= endColumn; ++c)
            row[1 + c].underline = true;
    return row;
}

QString sumOfPlain(const QString &a, const QString &b, int base, Step &step)
{
    const int width = int(std::max(a.size(), b.size())) + 1;
    CellRow top = gridRow(width, a, width - 1);
    CellRow second = gridRow(width, b, width - 1, QString(), true, 0);
    // The sign stands left of the whole column.
    second[0].text = QStringLiteral("+");
    QString result;
    int carry = 0;
    for (int j = 0; j < width; ++j) {
        if (carry)
            top[width - j].mark = QString::number(carry);
        if (j >= a.size() && j >= b.size()) {
            if (carry)
                result.prepend(digitChar(carry));
            break;
        }
        const int da = std::max(0, digitAt(a, j)), db = std::max(0, digitAt(b, j));
        const int sum = da + db + carry;
        const int digit = sum % base, out = sum / base;
        step.claims.append({QString::number(base), QString::number(da), QString::number(db), QString::number(carry),
                            QString::number(digit), QString::number(out)});
        result.prepend(digitChar(digit));
        carry = out;
    }
    step.rows = {top, second, gridRow(width, result, width - 1)};
    return result;
}

QString differenceOfPlain(const QString &a, const QString &b, int base, Step &step)
{
    const int width = int(a.size());
    CellRow top = gridRow(width, a, width - 1);
    CellRow second = gridRow(width, b, width - 1, QString(), true, 0);
    second[0].text = QStringLiteral("−");
    QString result;
    int borrow = 0;
    for (int j = 0; j < width; ++j) {
        const int da = digitAt(a, j), db = std::max(0, digitAt(b, j));
        // A dot over a digit that lends one unit to the column on its right.
        if (borrow)
            top[width - j].mark = QStringLiteral("•");
        int digit = da - db - borrow;
        const int out = digit < 0 ? 1 : 0;
        digit += out * base;
        step.claims.append({QString::number(base), QString::number(da), QString::number(db),
                            QString::number(borrow), QString::number(digit), QString::number(out)});
        result.prepend(digitChar(digit));
        borrow = out;
    }
    result = stripZeros(result);
    step.rows = {top, second, gridRow(width, result, width - 1)};
    return result;
}

QString productOf(const QString &a, const QString &b, int base, Solution &solution)
{
    const int la = int(a.size()), lb = int(b.size());
    const int width = la + lb;
    Step &partials = addStep(solution, QStringLiteral("partial"),
                             lb == 1 ? QStringLiteral("Умножаем первое число на цифру второго")
                                     : QStringLiteral("Неполные произведения: первое число умножаем на каждую "
                                                      "цифру второго, начиная с последней"));
    const mpz_class aValue = digitsValue(a, base);
    struct Partial
    {
        QString digits;
        int shift;
    };
    QList<Partial> rows;
    for (int i = 0; i < lb; ++i) {
        const int d = digitAt(b, i);
        if (d == 0) {
            partials.notes.append(QStringLiteral("%1-я с конца цифра 0: неполное произведение равно нулю, "
                                                    "его не пишем, следующее сдвигаем ещё на разряд")
                                         .arg(i + 1));
            continue;
        }
        // The partial product worked digit by digit with its carries.
        QString digits;
        int carry = 0;
        for (int j = 0; j < la; ++j) {
            const int value = digitAt(a, j) * d + carry;
            digits.prepend(digitChar(value % base));
            carry = value / base;
        }
        if (carry)
            digits.prepend(inBaseDigits(carry, base));
        digits = stripZeros(digits);
        partials.formulas.append(QStringLiteral("%1 · %2 = %3").arg(a, QString(digitChar(d)), digits));
        partials.claims.append({QString::number(base), decimal(aValue), QString::number(d), QString::number(i),
                                decimal(digitsValue(digits, base))});
        rows.append({digits, i});
    }

    Step &sum = addStep(solution, QStringLiteral("sum"),
                        rows.size() > 1 ? QStringLiteral("Складываем неполные произведения, сдвигая каждое "
                                                         "следующее на разряд влево")
                                        : QStringLiteral("Записываем произведение"));
    CellRow top = gridRow(width, a, width - 1);
    CellRow second = gridRow(width, b, width - 1, QString(), true, 0);
    second[0].text = QStringLiteral("×");
    sum.rows = {top, second};
    if (rows.isEmpty()) {
        sum.rows.append(gridRow(width, QStringLiteral("0"), width - 1));
        return QStringLiteral("0");
    }
    const int firstPartial = int(sum.rows.size());
    for (int k = 0; k < rows.size(); ++k) {
        CellRow row = gridRow(width, rows[k].digits, width - 1 - rows[k].shift);
        if (k == 1)
            row[0].text = QStringLiteral("+");
        if (k == rows.size() - 1)
            for (int c = 0; c < width; ++c)
                row[1 + c].underline = true;
        sum.rows.append(row);
    }
    QString result;
    mpz_class carry = 0;
    int highest = 0;
    for (const Partial &p : rows)
        highest = std::max(highest, int(p.digits.size()) + p.shift);
    for (int j = 0; j < highest || carry != 0; ++j) {
        int columnSum = 0;
        for (const Partial &p : rows)
            if (j >= p.shift)
                columnSum += std::max(0, digitAt(p.digits, j - p.shift));
        if (carry != 0 && j < width)
            sum.rows[firstPartial][width - j].mark = shown(carry, base);
        const mpz_class total = carry + columnSum;
        const int digit = int(mpz_class(total % base).get_si());
        const mpz_class out = total / base;
        sum.claims.append({QString::number(base), QString::number(columnSum), decimal(carry),
                           QString::number(digit), decimal(out)});
        result.prepend(digitChar(digit));
        carry = out;
    }
    result = stripZeros(result);
    sum.rows.append(gridRow(width, result, width - 1));
    return result;
}

QString quotientOf(const QString &a, const QString &b, int base, Solution &solution, QString &remainder)
{
    const mpz_class divisor = digitsValue(b, base);
    Step &step = addStep(solution, QStringLiteral("divide"),
                         QStringLiteral("Делим уголком: берём первое неполное делимое, не меньшее делителя, "
                                        "подбираем цифру частного, вычитаем и сносим следующую цифру"));
    const int la = int(a.size());
    struct Stage
    {
        mpz_class current;
        int q;
        int column;
    };
    QList<Stage> stages;
    QString quotient;
    mpz_class current = 0;
    for (int i = 0; i < la; ++i) {
        current = current * base + digitValue(a[i]);
        if (quotient.isEmpty() && current < divisor && i + 1 < la)
            continue;
        int q = 0;
        while (mpz_class((q + 1) * divisor) <= current)
            ++q;
        const mpz_class product = divisor * q;
        const mpz_class rest = current - product;
        step.claims.append({QString::number(base), decimal(current), decimal(divisor), QString::number(q),
                            decimal(product), decimal(rest)});
        if (q != 0)
            stages.append({current, q, i});
        quotient += digitChar(q);
        current = rest;
    }
    quotient = stripZeros(quotient);
    remainder = shown(current, base);

    const int right = std::max(int(b.size()), int(quotient.size()));
    const int width = la + 1 + right;
    CellRow head = gridRow(width, a, la - 1);
    head[1 + la].text = QStringLiteral("│");
    for (int i = 0; i < b.size(); ++i) {
        head[2 + la + i].text = b[i];
    }
    for (int i = 0; i < right; ++i)
        head[2 + la + i].underline = true;
    step.rows.append(head);
    for (int k = 0; k < stages.size(); ++k) {
        const Stage &stage = stages[k];
        if (k > 0)
            step.rows.append(gridRow(width, shown(stage.current, base), stage.column));
        const QString current = shown(stage.current, base);
        CellRow product = gridRow(width, shown(divisor * stage.q, base), stage.column, QStringLiteral("−"), true,
                                  stage.column - int(current.size()) + 1);
        step.rows.append(product);
    }
    if (stages.isEmpty())
        step.notes.append(QStringLiteral("Делимое меньше делителя: частное 0, остаток равен делимому"));
    // The quotient sits under the divisor, in the second row.
    while (step.rows.size() < 2)
        step.rows.append(CellRow(width + 1));
    for (int i = 0; i < quotient.size(); ++i)
        step.rows[1][2 + la + i].text = quotient[i];
    step.rows[1][1 + la].text = QStringLiteral("│");
    step.rows.append(gridRow(width, remainder, la - 1));
    return quotient;
}

} // namespace

QString columnAddSteps(const QString &a, const QString &b, int base, Solution &solution, const QString &caption)
{
    Step &step = addStep(solution, QStringLiteral("add"), caption);
    return sumOfPlain(a, b, base, step);
}

Solution solveColumn(const QStringList &arguments)
{
    const QString op = arguments[0].trimmed();
    requireArguments(arguments, 4, op + QStringLiteral(" A B ОСНОВАНИЕ"));
    const int base = parseBase(arguments[3], 3);
    const Numeral a = parseNumeral(arguments[1], base, 1, false);
    const Numeral b = parseNumeral(arguments[2], base, 2, false);
    if (a.integer.size() > kMaxColumnDigits)
        tooLong(1, a.integer.size(), kMaxColumnDigits);
    if (b.integer.size() > kMaxColumnDigits)
        tooLong(2, b.integer.size(), kMaxColumnDigits);
    if (op == u"mul" && a.integer.size() * b.integer.size() > kMaxProductCells)
        throw InputError(QStringLiteral("Числа слишком длинные, чтобы показать умножение в столбик: %1 и %2 цифр, "
                                        "а неполных произведений выписывается не больше чем на %3 цифр")
                             .arg(a.integer.size())
                             .arg(b.integer.size())
                             .arg(kMaxProductCells),
                         2);
    if (op == u"div" && b.integer == u"0")
        throw InputError(QStringLiteral("Делить на ноль нельзя"), 2);

    const QString symbol = op == u"add" ? QStringLiteral("+")
        : op == u"sub"                  ? QStringLiteral("−")
        : op == u"mul"                  ? QStringLiteral("·")
                                        : QStringLiteral(":");
    const auto written = [](const Numeral &n) {
        return n.negative ? QStringLiteral("(−%1)").arg(n.integer) : n.integer;
    };
    Solution solution;
    addStep(solution, QStringLiteral("task"),
            QStringLiteral("Вычислить в системе счисления с основанием %1: %2 %3 %4")
                .arg(base)
                .arg(written(a), symbol, written(b)));

    QString digits;
    bool negative = false;
    if (op == u"add" || op == u"sub") {
        const bool bNegative = op == u"sub" ? !b.negative : b.negative;
        const bool bigger = a.integer.size() != b.integer.size() ? a.integer.size() > b.integer.size()
                                                                 : a.integer >= b.integer;
        QString rewritten;
        if (a.negative == bNegative) {
            negative = a.negative;
            if (negative || op == u"sub")
                rewritten = QStringLiteral("%1(%2 + %3)").arg(negative ? QStringLiteral("−") : QString(),
                                                             a.integer, b.integer);
            if (!rewritten.isEmpty())
                addStep(solution, QStringLiteral("sign"), QStringLiteral("Сводим к сложению модулей"))
                    .formulas.append(QStringLiteral("%1 %2 %3 = %4").arg(written(a), symbol, written(b), rewritten));
            digits = columnAddSteps(a.integer, b.integer, base, solution, QStringLiteral("Складываем в столбик; "
                                                                                           "переносы — над цифрами"));
        } else {
            const Numeral &large = bigger ? a : b;
            const Numeral &small = bigger ? b : a;
            negative = bigger ? a.negative : bNegative;
            rewritten = QStringLiteral("%1(%2 − %3)").arg(negative ? QStringLiteral("−") : QString(), large.integer,
                                                         small.integer);
            if (op != u"sub" || !bigger || a.negative)
                addStep(solution, QStringLiteral("sign"),
                        QStringLiteral("Знаки разные: из большего модуля вычитаем меньший, знак — как у числа с "
                                       "большим модулем"))
                    .formulas.append(QStringLiteral("%1 %2 %3 = %4").arg(written(a), symbol, written(b), rewritten));
            Step &step = addStep(solution, QStringLiteral("sub"),
                                 QStringLiteral("Вычитаем в столбик; точка над цифрой — из этого разряда заняли "
                                                "единицу (она стала на единицу меньше, а правый разряд получил %1)")
                                     .arg(base));
            digits = differenceOfPlain(large.integer, small.integer, base, step);
        }
    } else if (op == u"mul") {
        negative = a.negative != b.negative;
        if (negative)
            addStep(solution, QStringLiteral("sign"),
                    QStringLiteral("Знаки разные: перемножаем модули, произведение отрицательное"));
        digits = productOf(a.integer, b.integer, base, solution);
    } else {
        negative = a.negative != b.negative;
        if (a.negative || b.negative)
            addStep(solution, QStringLiteral("sign"),
                    QStringLiteral("Делим модули; частное отрицательное, если знаки разные; остаток берёт знак "
                                   "делимого"));
        QString remainder;
        digits = quotientOf(a.integer, b.integer, base, solution, remainder);
        solution.remainder = signText(a.negative && remainder != u"0") + remainder;
    }
    digits = stripZeros(digits);
    solution.answer = signText(negative && digits != u"0") + digits;
    Step &answer = addStep(solution, QStringLiteral("answer"), QStringLiteral("Ответ"));
    answer.formulas.append(QStringLiteral("%1 %2 %3 = %4")
                               .arg(inBase(written(a), base), symbol, inBase(written(b), base),
                                    inBase(solution.answer, base))
                           + (op == u"div" ? QStringLiteral(", остаток %1").arg(inBase(solution.remainder, base))
                                           : QString()));
    return solution;
}

} // namespace practice::detail
