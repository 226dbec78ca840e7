// One generator per task kind. Every answer is computed with GMP; a draw that
// gives a trivial or ambiguous task returns nothing and is drawn again.
#include "practice/trainer/Generators.h"
#include "practice/trainer/Numbers.h"

#include <gmpxx.h>

#include <algorithm>

namespace practice {

namespace {

const QString Basic = QStringLiteral("basic");
const QString Ege = QStringLiteral("ege");

QString num(long value) { return QString::number(value); }

QString convertText(const QString &record, int from, int to)
{
    return QStringLiteral("Переведите число %1 из системы счисления с основанием %2 "
                          "в систему счисления с основанием %3.")
        .arg(record).arg(from).arg(to);
}

Draft convertDraft(const QString &record, int from, int to, const QString &answer)
{
    return {convertText(record, from, to), answer,
            {QStringLiteral("convert"), record, num(from), num(to)}, to};
}

mpz_class power(long base, unsigned long exponent)
{
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), static_cast<unsigned long>(base), exponent);
    return result;
}

} // namespace

std::optional<Draft> drawConvertInteger(Random &random, const QString &level)
{
    static const int common[] = {2, 8, 16};
    int from = 10, to = 10;
    mpz_class value;
    if (level == Basic) {
        value = random.range(10, 1000);
        (random.chance(50) ? from : to) = random.pick(common, 3);
    } else {
        from = int(random.range(2, 36));
        to = int(random.range(2, 36));
        value = random.range(100, 2000000);
    }
    if (from == to)
        return std::nullopt;
    const QString record = integerRecord(value, from);
    const QString answer = integerRecord(value, to);
    if (record.size() < 2 || answer.size() < 2)
        return std::nullopt;
    return convertDraft(record, from, to, answer);
}

std::optional<Draft> drawConvert248(Random &random, const QString &level)
{
    static const int bases[] = {2, 8, 16};
    const int from = random.pick(bases, 3);
    const int to = random.pick(bases, 3);
    if (from == to)
        return std::nullopt;
    mpq_class value(mpz_class(random.range(level == Basic ? 9 : 0, 4095)));
    if (level != Basic) {
        // A binary fraction of up to twelve places: finite in all three bases.
        const int places = int(random.range(1, 12));
        const long numerator = random.range(1, (1L << places) - 1) | 1;
        value += mpq_class(mpz_class(numerator), power(2, places));
        value.canonicalize();
    }
    return convertDraft(rationalRecord(value, from), from, to, rationalRecord(value, to));
}

std::optional<Draft> drawConvertFraction(Random &random, const QString &level)
{
    const bool toDecimal = random.chance(50);
    mpq_class value;
    int base;
    if (level == Basic) {
        if (toDecimal) {
            static const int bases[] = {2, 4, 5, 8, 16};
            base = random.pick(bases, 5);
            const int places = int(random.range(1, base == 2 ? 5 : 3));
            value = mpq_class(mpz_class(random.range(1, power(base, places).get_si() * 8 - 1)),
                              power(base, places));
        } else {
            static const int bases[] = {2, 4, 8, 16};
            base = random.pick(bases, 4);
            const int places = int(random.range(1, 5));
            value = mpq_class(mpz_class(random.range(1, (1L << places) * 4 - 1)), power(2, places));
        }
    } else if (toDecimal) {
        // A periodic fraction of base p read as decimal: a small denominator.
        base = int(random.range(2, 16));
        value = mpq_class(mpz_class(random.range(1, 200)), mpz_class(random.range(3, 40)));
        value.canonicalize();
        if (periodLength(value, base) == 0 || periodLength(value, base) > 6
            || periodLength(value, 10) > 12)
            return std::nullopt;
    } else {
        // A finite decimal fraction that repeats in base q.
        static const int bases[] = {2, 3, 4, 5, 6, 7, 8, 12, 16};
        base = random.pick(bases, 9);
        value = mpq_class(mpz_class(random.range(1, 999)), mpz_class(random.chance(50) ? 10 : 100));
        value.canonicalize();
        if (periodLength(value, base) == 0 || periodLength(value, base) > 12)
            return std::nullopt;
    }
    value.canonicalize();
    if (value.get_den() == 1)
        return std::nullopt;
    const int from = toDecimal ? base : 10;
    const int to = toDecimal ? 10 : base;
    return convertDraft(rationalRecord(value, from), from, to, rationalRecord(value, to));
}

std::optional<Draft> drawArithmetic(Random &random, const QString &level)
{
    static const int common[] = {2, 8, 16};
    static const char *const operations[] = {"add", "sub", "mul", "div"};
    const bool basic = level == Basic;
    const int base = basic ? random.pick(common, 3) : int(random.range(2, 36));
    const QString operation = QLatin1String(basic ? operations[random.range(0, 1)] : operations[random.range(0, 3)]);
    mpz_class a, b, answer;
    QString text;
    const QString in = QStringLiteral("Вычислите в системе счисления с основанием %1: ").arg(base);
    if (operation == QLatin1String("add") || operation == QLatin1String("sub")) {
        a = random.range(base, basic ? 4095 : 200000);
        b = random.range(base, basic ? 4095 : 200000);
        if (a == b || (basic && operation == QLatin1String("sub") && a < b))
            return std::nullopt;
        answer = operation == QLatin1String("add") ? mpz_class(a + b) : mpz_class(a - b);
        text = in + QStringLiteral("%1 %2 %3.").arg(integerRecord(a, base),
                                                    operation == QLatin1String("add") ? QStringLiteral("+") : QStringLiteral("−"),
                                                    integerRecord(b, base));
    } else if (operation == QLatin1String("mul")) {
        a = random.range(base, 50000);
        b = random.range(2, std::max(3, base * base));
        if (b == base) // a shift, not a multiplication
            return std::nullopt;
        answer = a * b;
        text = in + QStringLiteral("%1 · %2.").arg(integerRecord(a, base), integerRecord(b, base));
    } else {
        b = random.range(2, std::max(3, base * base));
        const mpz_class quotient = random.range(base, 20000);
        const bool exact = random.chance(50);
        const mpz_class remainder = exact ? mpz_class(0) : mpz_class(random.range(1, b.get_si() - 1));
        a = quotient * b + remainder;
        answer = quotient;
        if (b == base)
            return std::nullopt;
        text = exact ? in + QStringLiteral("%1 : %2.").arg(integerRecord(a, base), integerRecord(b, base))
                     : QStringLiteral("Найдите неполное частное от деления %1 на %2 в системе счисления "
                                      "с основанием %3.")
                           .arg(integerRecord(a, base), integerRecord(b, base)).arg(base);
    }
    if (answer == 0)
        return std::nullopt;
    return Draft{text + QStringLiteral(" Ответ запишите в той же системе счисления."),
                 integerRecord(answer, base),
                 {operation, integerRecord(a, base), integerRecord(b, base), num(base)}, base};
}

std::optional<Draft> drawCodes(Random &random, const QString &level)
{
    static const char *const codes[] = {"direct", "inverse", "complement"};
    static const char *const names[] = {"прямой", "обратный", "дополнительный"};
    const int bits = level == Basic ? 8 : 16;
    const int which = int(random.range(0, 2));
    const long limit = (long(1) << (bits - 1)) - 1;
    // The additional code also holds -2^(bits-1); the other two stop one short.
    const long value = -random.range(1, which == 2 ? limit + 1 : limit);
    mpz_class code;
    const mpz_class magnitude = -value;
    if (which == 0)
        code = power(2, bits - 1) + magnitude;
    else if (which == 1)
        code = power(2, bits) - 1 - magnitude;
    else
        code = power(2, bits) - magnitude;
    QString answer = integerRecord(code, 2);
    answer = QString(bits - answer.size(), QLatin1Char('0')) + answer;
    return Draft{QStringLiteral("Запишите %1 код числа %2 в %3-разрядной ячейке.")
                     .arg(QString::fromUtf8(names[which])).arg(value).arg(bits),
                 answer, {QStringLiteral("code"), num(value), num(bits), QLatin1String(codes[which])}, 2};
}

std::optional<Draft> drawOgeCompare(Random &random, const QString &)
{
    int bases[] = {2, 8, 10, 16};
    // Three of the four bases in a drawn order.
    for (int i = 3; i > 0; --i)
        std::swap(bases[i], bases[random.range(0, i)]);
    const long middle = random.range(30, 230);
    long values[3];
    for (long &v : values)
        v = middle + random.range(-20, 20);
    if (values[0] == values[1] || values[1] == values[2] || values[0] == values[2])
        return std::nullopt;
    const bool greatest = random.chance(50);
    int chosen = 0;
    for (int i = 1; i < 3; ++i)
        if (greatest ? values[i] > values[chosen] : values[i] < values[chosen])
            chosen = i;
    QStringList shown;
    for (int i = 0; i < 3; ++i)
        shown << withBase(integerRecord(mpz_class(values[i]), bases[i]), bases[i]);
    return Draft{QStringLiteral("Среди приведённых ниже трёх чисел, записанных в различных системах "
                                "счисления, найдите %1 и запишите его в десятичной системе счисления. "
                                "В ответе запишите только число, основание системы счисления указывать "
                                "не нужно.\n%2")
                     .arg(greatest ? QStringLiteral("максимальное") : QStringLiteral("минимальное"),
                          shown.join(QStringLiteral(", "))),
                 num(values[chosen]),
                 bases[chosen] == 10 ? QStringList()
                                     : QStringList{QStringLiteral("convert"),
                                                   integerRecord(mpz_class(values[chosen]), bases[chosen]),
                                                   num(bases[chosen]), QStringLiteral("10")},
                 10};
}

std::optional<Draft> drawOgeSum(Random &random, const QString &)
{
    int bases[] = {2, 8, 16};
    for (int i = 2; i > 0; --i)
        std::swap(bases[i], bases[random.range(0, i)]);
    mpz_class sum;
    QStringList shown;
    for (int base : bases) {
        const mpz_class value = random.range(base == 2 ? 32 : 64, base == 2 ? 255 : 1023);
        sum += value;
        shown << withBase(integerRecord(value, base), base);
    }
    return Draft{QStringLiteral("Вычислите значение арифметического выражения:\n%1\n"
                                "В ответе запишите десятичное число, основание системы счисления "
                                "указывать не нужно.")
                     .arg(shown.join(QStringLiteral(" + "))),
                 integerRecord(sum, 10), {}, 10};
}

std::optional<Draft> drawEgeDigits(Random &random, const QString &level)
{
    // Terms c·(r^k)^e over one root r; the record is read in base r or r^j.
    static const int roots[] = {2, 3, 5, 6, 7};
    const int root = random.pick(roots, 5);
    const int rootPower = root <= 3 ? int(random.range(1, 3)) : int(random.range(1, 2));
    const int base = int(power(root, rootPower).get_si());
    const bool ege = level == Ege;
    const int terms = int(random.range(2, 4));
    struct Term { int k; unsigned long exponent; long coefficient; bool minus; };
    QList<Term> drawn;
    for (int i = 0; i < terms; ++i) {
        const int k = int(random.range(1, 4));
        const unsigned long exponent = static_cast<unsigned long>((ege ? random.range(200, 2030) : random.range(3, 40)) / k);
        drawn << Term{k, std::max(1UL, exponent), random.chance(50) ? 1 : long(random.range(2, 9)), random.chance(50)};
    }
    // Highest power first, as exam tasks write them; equal powers would merge into one term.
    std::sort(drawn.begin(), drawn.end(), [](const Term &a, const Term &b) { return a.k * a.exponent > b.k * b.exponent; });
    for (int i = 1; i < terms; ++i)
        if (drawn[i].k * drawn[i].exponent == drawn[i - 1].k * drawn[i - 1].exponent)
            return std::nullopt;
    mpz_class value;
    QString shown, argument;
    for (int i = 0; i < terms; ++i) {
        const Term &t = drawn[i];
        const bool minus = i > 0 && t.minus;
        const long termBase = long(power(root, t.k).get_si());
        const mpz_class term = t.coefficient * power(termBase, t.exponent);
        value += minus ? -term : term;
        const QString written = QStringLiteral("%1^%2").arg(termBase).arg(t.exponent);
        const QString factor = t.coefficient == 1 ? QString() : num(t.coefficient);
        if (i > 0) {
            shown += minus ? QStringLiteral(" − ") : QStringLiteral(" + ");
            argument += minus ? QLatin1Char('-') : QLatin1Char('+');
        }
        shown += factor.isEmpty() ? written : factor + QStringLiteral("·") + written;
        argument += factor.isEmpty() ? written : factor + QLatin1Char('*') + written;
    }
    if (random.chance(70)) {
        const long constant = random.range(1, root * root * root);
        value -= constant;
        shown += QStringLiteral(" − ") + num(constant);
        argument += QLatin1Char('-') + num(constant);
    }
    if (value <= 0)
        return std::nullopt;
    const QString record = integerRecord(value, base);
    const QString intro = QStringLiteral("Значение арифметического выражения %1 записали в системе "
                                         "счисления с основанием %2. ").arg(shown).arg(base);
    // The solver writes records in bases up to 36, so base 49 asks what the exam
    // asks there, the digits above 9, which no solver command counts.
    const int question = base > 36 ? 2 : int(random.range(0, base > 10 ? 2 : 1));
    if (question == 0)
        return Draft{intro + QStringLiteral("Сколько цифр в этой записи?"), num(record.size()),
                     {QStringLiteral("digits"), argument, num(base)}, 10};
    if (question == 2) {
        const long count = std::count_if(record.begin(), record.end(),
                                           [](QChar c) { return c >= QLatin1Char('A'); });
        if (count == 0)
            return std::nullopt;
        return Draft{intro + QStringLiteral("Определите количество цифр с числовым значением, "
                                            "превышающим 9, в записи этого числа."),
                     num(count), {}, 10};
    }
    // The greatest digit is the one exam tasks ask for most; any other digit below 10 too.
    const int top = std::min(base - 1, 9);
    const int digit = base == 2 ? 1 : random.chance(50) ? top : int(random.range(0, top));
    const long count = record.count(digitChar(digit));
    if (count == 0)
        return std::nullopt;
    const QString asked = base == 2 && digit == 1
        ? QStringLiteral("Сколько единиц содержится в этой записи?")
        : QStringLiteral("Сколько цифр %1 содержится в этой записи?").arg(digit);
    return Draft{intro + asked, num(count), {QStringLiteral("digits"), argument, num(base), num(digit)}, 10};
}

std::optional<Draft> drawEgeUnknownDigit(Random &random, const QString &)
{
    const int base = int(random.range(11, 25));
    const int operands = int(random.range(2, 3));
    // Each operand as digits with the unknown at -1; the unknown is never the leading digit.
    QList<QList<int>> numbers;
    for (int i = 0; i < operands; ++i) {
        QList<int> digits;
        const int length = int(random.range(4, 6));
        for (int j = 0; j < length; ++j)
            digits << int(random.range(j == 0 ? 1 : 0, base - 1));
        digits[random.range(1, length - 1)] = -1;
        numbers << digits;
    }
    const int divisor = int(random.range(base - 4, base + 6));
    const bool least = random.chance(50);
    auto valueFor = [&](int x) {
        mpz_class sum;
        for (const QList<int> &digits : numbers) {
            mpz_class v;
            for (int d : digits)
                v = v * base + (d < 0 ? x : d);
            sum += v;
        }
        return sum;
    };
    QList<int> fitting;
    for (int x = 0; x < base; ++x)
        if (valueFor(x) % divisor == 0)
            fitting << x;
    // No x, or every x, leaves nothing to find.
    if (fitting.isEmpty() || fitting.size() == base)
        return std::nullopt;
    const mpz_class quotient = valueFor(least ? fitting.first() : fitting.last()) / divisor;
    QStringList shown;
    for (const QList<int> &digits : numbers) {
        QString record;
        for (int d : digits)
            record += d < 0 ? QStringLiteral("x") : QString(digitChar(d));
        shown << withBase(record, base);
    }
    return Draft{QStringLiteral("Операнды арифметического выражения записаны в системе счисления с "
                                "основанием %1:\n%2\nВ записи чисел переменной x обозначена неизвестная "
                                "цифра из алфавита %1-ричной системы счисления. Определите %3 значение x, "
                                "при котором значение данного арифметического выражения кратно %4. Для "
                                "найденного значения x вычислите частное от деления значения "
                                "арифметического выражения на %4 и укажите его в ответе в десятичной "
                                "системе счисления. Основание системы счисления в ответе указывать не нужно.")
                     .arg(base)
                     .arg(shown.join(QStringLiteral(" + ")),
                          least ? QStringLiteral("наименьшее") : QStringLiteral("наибольшее"))
                     .arg(divisor),
                 integerRecord(quotient, 10), {}, 10};
}

std::optional<Draft> drawEgeBases(Random &random, const QString &level)
{
    const bool twoDigits = level == Ege;
    // Built around one base that fits, so that most draws have an answer.
    const long seedBase = random.range(3, twoDigits ? 16 : 30);
    const int high = twoDigits ? int(random.range(1, std::min(seedBase - 1, 9L))) : 0;
    const int low = int(random.range(twoDigits ? 0 : 1, std::min(seedBase - 1, 9L)));
    const long step = twoDigits ? seedBase * seedBase : seedBase;
    const long tail = twoDigits ? high * seedBase + low : low;
    const long number = random.range(1, (twoDigits ? 3000 : 300) / step) * step + tail;
    if (number < (twoDigits ? 100 : 30))
        return std::nullopt;
    QStringList bases;
    for (long b = std::max(high, low) + 1; b <= number; ++b) {
        // The record ends in the digits when the number leaves them as its last places.
        if (twoDigits ? number >= b && number % (b * b) == high * b + low : number % b == low)
            bases << num(b);
    }
    if (bases.size() < 2 || bases.size() > 10)
        return std::nullopt;
    const QString ending = twoDigits ? num(high) + num(low) : num(low);
    return Draft{QStringLiteral("Укажите через запятую в порядке возрастания все основания систем "
                                "счисления, в которых запись числа %1 оканчивается на %2.")
                     .arg(number).arg(ending),
                 bases.join(QLatin1Char(',')), {}, 10};
}

long binaryRuleResult(int rule, long n)
{
    QString record = QString::number(n, 2);
    switch (rule) {
    case 0:
        for (int i = 0; i < 2; ++i)
            record += QString::number(record.count(QLatin1Char('1')) % 2);
        break;
    case 1:
        if (n % 3 == 0)
            record += record.right(3);
        else
            record += QString::number(n % 3 * 3, 2);
        break;
    default:
        if (record.count(QLatin1Char('1')) % 2 == 0)
            record = QStringLiteral("10") + record.mid(2) + QLatin1Char('0');
        else
            record = QStringLiteral("11") + record.mid(2) + QLatin1Char('1');
        break;
    }
    return record.toLongLong(nullptr, 2);
}

std::optional<Draft> drawEgeBinaryRule(Random &random, const QString &)
{
    static const char *const rules[] = {
        "2) К этой записи дописываются справа ещё два разряда по следующему правилу:\n"
        "а) складываются все цифры двоичной записи, и остаток от деления суммы на 2 дописывается "
        "в конец числа (справа);\n"
        "б) над этой записью производятся те же действия — справа дописывается остаток от деления "
        "суммы её цифр на 2.",
        "2) Если число N делится на 3, то к этой записи дописываются три её последние двоичные цифры; "
        "если N на 3 не делится, то остаток от деления на 3 умножается на 3, переводится в двоичную "
        "запись и дописывается в конец.",
        "2) Если сумма цифр двоичной записи чётная, то к этой записи справа дописывается 0, а два левых "
        "разряда заменяются на 10; если сумма нечётная, то справа дописывается 1, а два левых разряда "
        "заменяются на 11.",
    };
    const int rule = int(random.range(0, 2));
    const long bound = random.range(64, 1200);
    const int question = int(random.range(0, 2));
    // The record of N needs three digits for every rule; R grows with N, so N = bound + 1 gives R > bound.
    long answer = -1;
    if (question == 0) {
        for (long n = 4; answer < 0 || n < answer; ++n) {
            const long r = binaryRuleResult(rule, n);
            if (r > bound && (answer < 0 || r < answer))
                answer = r;
        }
    } else if (question == 1) {
        for (long n = 4; answer < 0; ++n)
            if (binaryRuleResult(rule, n) > bound)
                answer = n;
    } else {
        for (long n = 4; n <= bound; ++n)
            if (binaryRuleResult(rule, n) < bound)
                answer = n;
        if (answer < 0)
            return std::nullopt;
    }
    static const char *const questions[] = {
        "Укажите минимальное число R, которое превышает %1 и может являться результатом работы "
        "алгоритма. В ответе это число запишите в десятичной системе счисления.",
        "Укажите минимальное число N, после обработки которого с помощью этого алгоритма получается "
        "число R, большее %1. В ответе это число запишите в десятичной системе счисления.",
        "Укажите максимальное число N, после обработки которого с помощью этого алгоритма получается "
        "число R, меньшее %1. В ответе это число запишите в десятичной системе счисления.",
    };
    return Draft{QStringLiteral("На вход алгоритма подаётся натуральное число N (N ≥ 4). "
                                "Алгоритм строит по нему новое число R следующим образом.\n"
                                "1) Строится двоичная запись числа N.\n%1\n"
                                "3) Полученная таким образом запись является двоичной записью "
                                "искомого числа R.\n%2")
                     .arg(QString::fromUtf8(rules[rule]), QString::fromUtf8(questions[question]).arg(bound)),
                 num(answer), {}, 10};
}

} // namespace practice
