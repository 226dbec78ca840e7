#include "practice/engine/BinaryRules.h"

#include <algorithm>

namespace practice::ege5 {

namespace {

qsizetype ones(const QString &record) { return record.count(u'1'); }

// Twice over, the digit sum of the record modulo the base is appended.
std::function<Trace(qint64)> checkDigits(int base)
{
    return [base](qint64 n) {
        const QString record = QString::number(n, base);
        QString result = record;
        for (int step = 0; step < 2; ++step) {
            int sum = 0;
            for (QChar c : result)
                sum += c.digitValue();
            result += QString::number(sum % base);
        }
        return Trace{record, QStringLiteral("…") + result.right(2), result, result.toLongLong(nullptr, base)};
    };
}

// A multiple of 3 gets its last digits again; any other N gets its remainder
// times a factor, in the record's base, on the right.
std::function<Trace(qint64)> lastDigitsOrRemainder(int base, int count, int factor)
{
    return [=](qint64 n) {
        const QString record = QString::number(n, base);
        const QString tail = n % 3 == 0 ? record.right(count) : QString::number(n % 3 * factor, base);
        const QString result = record + tail;
        return Trace{record, QStringLiteral("…") + tail, result, result.toLongLong(nullptr, base)};
    };
}

// Three times: the digit met less often is appended, on a tie the last digit again.
Trace rarerDigit(qint64 n)
{
    const QString record = QString::number(n, 2);
    QString result = record;
    for (int step = 0; step < 3; ++step) {
        const qsizetype one = ones(result), zero = result.size() - one;
        result += one == zero ? result.back() : one < zero ? QChar(u'1') : QChar(u'0');
    }
    return {record, QStringLiteral("…") + result.right(3), result, result.toLongLong(nullptr, 2)};
}

// Even and odd N each get their own digits on the left and on the right.
struct Ends
{
    QString evenLeft, evenRight, oddLeft, oddRight;
};

std::function<Trace(qint64)> evenOddEnds(const Ends &ends)
{
    return [ends](qint64 n) {
        const QString record = QString::number(n, 2);
        const bool even = n % 2 == 0;
        const QString &left = even ? ends.evenLeft : ends.oddLeft, &right = even ? ends.evenRight : ends.oddRight;
        const QString result = left + record + right;
        return Trace{record, left + QStringLiteral("…") + right, result, result.toLongLong(nullptr, 2)};
    };
}

QString endsClause(const QString &left, const QString &right)
{
    if (right.isEmpty())
        return QStringLiteral("слева дописывается ") + left;
    if (left.isEmpty())
        return QStringLiteral("справа дописывается ") + right;
    return QStringLiteral("слева дописывается %1, а справа дописывается %2").arg(left, right);
}

QString endsText(const Ends &ends)
{
    return QStringLiteral("2. Далее эта запись обрабатывается по следующему правилу:\n"
                          "а) если число N чётное, то к двоичной записи числа %1;\n"
                          "б) если число N нечётное, то к двоичной записи числа %2.\n"
                          "Полученная таким образом запись является двоичной записью искомого числа R.")
        .arg(endsClause(ends.evenLeft, ends.evenRight), endsClause(ends.oddLeft, ends.oddRight));
}

Trace leadingDigits(qint64 n)
{
    const QString record = QString::number(n, 2);
    const bool even = ones(record) % 2 == 0;
    const QString lead = even ? QStringLiteral("10") : QStringLiteral("11");
    const QString last = even ? QStringLiteral("0") : QStringLiteral("1");
    const QString result = lead + (record + last).mid(2);
    return {record, lead + QStringLiteral("…") + last, result, result.toLongLong(nullptr, 2)};
}

Trace secondDigits(qint64 n)
{
    const QString record = QString::number(n, 2);
    QString result = record + record.at(record.size() - 2);
    result += result.at(1);
    return {record, QStringLiteral("…") + result.right(2), result, result.toLongLong(nullptr, 2)};
}

// The last digit gives way to the second digit from the left, written twice.
Trace secondInPlaceOfLast(qint64 n)
{
    const QString record = QString::number(n, 2);
    const QString twice(2, record.at(1));
    const QString result = record.left(record.size() - 1) + twice;
    return {record, QStringLiteral("…") + twice, result, result.toLongLong(nullptr, 2)};
}

// A ternary record whose digit sum is a multiple of 3 gets 112 in place of
// its two leading digits; any other gets its digit sum, in ternary, on the right.
Trace ternaryLeading(qint64 n)
{
    const QString record = QString::number(n, 3);
    int sum = 0;
    for (QChar c : record)
        sum += c.digitValue();
    const QString tail = QString::number(sum, 3);
    const bool replaced = sum % 3 == 0;
    const QString result = replaced ? QStringLiteral("112") + record.mid(2) : record + tail;
    return {record, replaced ? QStringLiteral("112…") : QStringLiteral("…") + tail, result, result.toLongLong(nullptr, 3)};
}

// A multiple of 3 gets 1 on the left and 02 on the right; any other N gets
// four times its remainder, in ternary, on the given side.
std::function<Trace(qint64)> ternaryEnds(bool tailLeft)
{
    return [tailLeft](qint64 n) {
        const QString record = QString::number(n, 3);
        const QString tail = n % 3 == 0 ? QStringLiteral("02") : QString::number(n % 3 * 4, 3);
        QString result, change;
        if (n % 3 == 0)
            result = QStringLiteral("1") + record + tail, change = QStringLiteral("1…02");
        else if (tailLeft)
            result = tail + record, change = tail + QStringLiteral("…");
        else
            result = record + tail, change = QStringLiteral("…") + tail;
        return Trace{record, change, result, result.toLongLong(nullptr, 3)};
    };
}

QString ternaryText(const QString &side)
{
    return QStringLiteral("2. Далее эта запись обрабатывается по следующему правилу:\n"
                          "а) если число N делится на 3, то слева к записи приписывается 1, а справа — 02;\n"
                          "б) если число N на 3 не делится, то остаток от деления на 3 умножается на 4, "
                          "переводится в троичную систему счисления и дописывается %1.\n"
                          "Полученная таким образом запись является троичной записью искомого числа R.")
        .arg(side);
}

} // namespace

const QList<Rule> &rules()
{
    static const Ends kDemo2025{QStringLiteral("10"), QString(), QStringLiteral("1"), QStringLiteral("01")};
    static const Ends kRightOnly{QString(), QStringLiteral("01"), QString(), QStringLiteral("10")};
    static const Ends kElevenOrTen{QStringLiteral("11"), QString(), QStringLiteral("1"), QStringLiteral("10")};
    static const QList<Rule> table = {
        {QStringLiteral("parity"), 2, 1, QStringLiteral("два разряда чётности справа"),
         QStringLiteral("2. К этой записи дописываются справа ещё два разряда по следующему правилу:\n"
                        "а) складываются все цифры двоичной записи числа N, и остаток от деления суммы на 2 "
                        "дописывается в конец числа (справа);\n"
                        "б) над этой записью производятся те же действия — справа дописывается остаток от деления "
                        "суммы её цифр на 2.\n"
                        "Полученная таким образом запись (в ней на два разряда больше, чем в записи исходного "
                        "числа N) является двоичной записью искомого числа R."),
         checkDigits(2)},
        {QStringLiteral("div3"), 2, 4, QStringLiteral("кратно 3 — три последние цифры, иначе остаток · 3"),
         QStringLiteral("2. Далее эта запись обрабатывается по следующему правилу:\n"
                        "а) если число N делится на 3, то к этой записи дописываются три последние двоичные цифры;\n"
                        "б) если число N на 3 не делится, то остаток от деления умножается на 3, переводится "
                        "в двоичную запись и дописывается в конец числа.\n"
                        "Полученная таким образом запись является двоичной записью искомого числа R."),
         lastDigitsOrRemainder(2, 3, 3)},
        {QStringLiteral("rarer"), 2, 2, QStringLiteral("трижды дописывается более редкая цифра"),
         QStringLiteral("2. Подсчитывается количество нулей и единиц в полученной записи. Если их количество "
                        "одинаково, в конец записи добавляется её последняя цифра. В противном случае в конец "
                        "записи добавляется цифра, которая встречается реже.\n"
                        "3. Шаг 2 повторяется ещё два раза."),
         rarerDigit},
        {QStringLiteral("even-odd"), 2, 1, QStringLiteral("чётное — 10 слева, нечётное — 1 слева и 01 справа"),
         endsText(kDemo2025), evenOddEnds(kDemo2025), true},
        {QStringLiteral("leading"), 2, 4, QStringLiteral("цифра чётности справа, два левых разряда заменяются"),
         QStringLiteral("2. Далее эта запись обрабатывается по следующему правилу:\n"
                        "а) если сумма цифр в двоичной записи числа чётная, то к этой записи справа дописывается 0, "
                        "а затем два левых разряда заменяются на 10;\n"
                        "б) если сумма цифр в двоичной записи числа нечётная, то к этой записи справа дописывается "
                        "1, а затем два левых разряда заменяются на 11.\n"
                        "Полученная таким образом запись является двоичной записью искомого числа R."),
         leadingDigits},
        {QStringLiteral("second"), 2, 4, QStringLiteral("вторая цифра справа, затем вторая слева"),
         QStringLiteral("2. К этой записи дописываются справа ещё два разряда по следующему правилу:\n"
                        "а) справа дописывается вторая справа цифра двоичной записи числа N;\n"
                        "б) к полученной записи справа дописывается её вторая слева цифра.\n"
                        "Полученная таким образом запись (в ней на два разряда больше, чем в записи исходного "
                        "числа N) является двоичной записью искомого числа R."),
         secondDigits},
        {QStringLiteral("ternary"), 3, 1, QStringLiteral("троичная запись: кратно 3 — 1 слева и 02 справа, иначе остаток · 4 справа"),
         ternaryText(QStringLiteral("справа")), ternaryEnds(false)},
        {QStringLiteral("ternary-left"), 3, 1, QStringLiteral("троичная запись: кратно 3 — 1 слева и 02 справа, иначе остаток · 4 слева"),
         ternaryText(QStringLiteral("слева")), ternaryEnds(true)},
        {QStringLiteral("ternary-div3"), 3, 1, QStringLiteral("троичная запись: кратно 3 — две последние цифры, иначе остаток · 5"),
         QStringLiteral("2. Далее эта запись обрабатывается по следующему правилу:\n"
                        "а) если число N делится на 3, то к этой записи дописываются две последние троичные цифры;\n"
                        "б) если число N на 3 не делится, то остаток от деления умножается на 5, переводится "
                        "в троичную запись и дописывается в конец числа.\n"
                        "Полученная таким образом запись является троичной записью искомого числа R."),
         lastDigitsOrRemainder(3, 2, 5)},
        {QStringLiteral("ternary-sum"), 3, 1, QStringLiteral("троичная запись: дважды остаток суммы цифр от деления на 3"),
         QStringLiteral("2. К этой записи дописываются справа ещё два разряда по следующему правилу:\n"
                        "а) вычисляется сумма цифр троичной записи числа N, и остаток от деления этой суммы на 3 "
                        "дописывается в конец записи;\n"
                        "б) над полученной записью производятся те же действия — справа дописывается остаток от "
                        "деления суммы её цифр на 3.\n"
                        "Полученная таким образом запись (в ней на два разряда больше, чем в записи исходного "
                        "числа N) является троичной записью искомого числа R."),
         checkDigits(3)},
        {QStringLiteral("ternary-112"), 3, 1, QStringLiteral("троичная запись: сумма цифр кратна 3 — два левых разряда заменяются на 112, иначе сумма справа"),
         QStringLiteral("2. Далее эта запись обрабатывается по следующему правилу:\n"
                        "а) если сумма цифр троичной записи числа N делится на 3, то два левых разряда этой "
                        "записи заменяются на 112;\n"
                        "б) если сумма цифр троичной записи числа N на 3 не делится, то эта сумма переводится "
                        "в троичную систему счисления и дописывается в конец записи.\n"
                        "Полученная таким образом запись является троичной записью искомого числа R."),
         ternaryLeading},
        {QStringLiteral("even-odd-right"), 2, 1, QStringLiteral("чётное — 01 справа, нечётное — 10 справа"),
         endsText(kRightOnly), evenOddEnds(kRightOnly), true},
        {QStringLiteral("even-odd-11"), 2, 1, QStringLiteral("чётное — 11 слева, нечётное — 1 слева и 10 справа"),
         endsText(kElevenOrTen), evenOddEnds(kElevenOrTen), true},
        {QStringLiteral("second-left"), 2, 2, QStringLiteral("последняя цифра заменяется дважды записанной второй слева"),
         QStringLiteral("2. Последняя (самая правая) цифра двоичной записи удаляется, а вместо неё справа дважды "
                        "записывается вторая слева цифра этой записи.\n"
                        "Полученная таким образом запись является двоичной записью искомого числа R."),
         secondInPlaceOfLast},
    };
    return table;
}

const QList<Question> &questions()
{
    static const QList<Question> table = {
        {QStringLiteral("min-n-gt"), QStringLiteral("наименьшее N, при котором R > X")},
        {QStringLiteral("min-n-ge"), QStringLiteral("наименьшее N, при котором R ≥ X")},
        {QStringLiteral("min-r-gt"), QStringLiteral("наименьшее R, большее X")},
        {QStringLiteral("max-r-le"), QStringLiteral("наибольшее R, не превышающее X")},
        {QStringLiteral("max-n-lt"), QStringLiteral("наибольшее N, при котором R < X")},
        {QStringLiteral("max-n-le"), QStringLiteral("наибольшее N, при котором R ≤ X")},
        {QStringLiteral("min-n-4"), QStringLiteral("наименьшее N > X, при котором R кратно 4"), 4},
        {QStringLiteral("max-r-n"), QStringLiteral("наибольшее R при N ≤ X")},
        {QStringLiteral("min-n-3"), QStringLiteral("наименьшее N > X, при котором R кратно 3"), 3},
        {QStringLiteral("min-n-6"), QStringLiteral("наименьшее N > X, при котором R кратно 6"), 6},
        {QStringLiteral("max-r-range"), QStringLiteral("наибольшее R при A ≤ N ≤ B (X = A..B; правила even-odd)"), 0, true},
    };
    return table;
}

const Rule *findRule(const QString &id)
{
    for (const Rule &rule : rules())
        if (rule.id == id)
            return &rule;
    return nullptr;
}

const Question *findQuestion(const QString &id)
{
    for (const Question &question : questions())
        if (question.id == id)
            return &question;
    return nullptr;
}

bool boundsN(const QString &question) { return question == u"max-r-n"; }

QString questionText(const QString &question, qint64 x)
{
    const QString decimal = QStringLiteral(" В ответе запишите это число в десятичной системе счисления.");
    const QString byN = QStringLiteral("Укажите %1 число N, после обработки которого с помощью этого алгоритма "
                                       "получается число R, %2.");
    const QString byR = QStringLiteral("Укажите %1 число R, %2, которое может быть получено с помощью этого "
                                       "алгоритма.");
    const QString n = QString::number(x);
    if (question == u"min-n-gt")
        return byN.arg(QStringLiteral("минимальное"), QStringLiteral("большее ") + n) + decimal;
    if (question == u"min-n-ge")
        return byN.arg(QStringLiteral("минимальное"), QStringLiteral("не меньшее, чем ") + n) + decimal;
    if (question == u"min-r-gt")
        return byR.arg(QStringLiteral("минимальное"), QStringLiteral("большее ") + n) + decimal;
    if (question == u"max-r-le")
        return byR.arg(QStringLiteral("максимальное"), QStringLiteral("не превышающее ") + n) + decimal;
    if (question == u"max-n-lt")
        return byN.arg(QStringLiteral("максимальное"), QStringLiteral("меньшее ") + n) + decimal;
    if (question == u"max-n-le")
        return byN.arg(QStringLiteral("максимальное"), QStringLiteral("не превышающее ") + n) + decimal;
    if (const Question *q = findQuestion(question); q && q->divisor > 0)
        return QStringLiteral("При каком наименьшем числе N > %1 в результате работы алгоритма получится число R, "
                              "кратное %2?").arg(n).arg(q->divisor)
            + decimal;
    return QStringLiteral("Укажите максимальное число R, которое может быть результатом работы этого алгоритма.")
        + decimal;
}

std::optional<qint64> rangeAnswer(const Rule &rule, qint64 a, qint64 b)
{
    if (!rule.growsByParity || a > b)
        return std::nullopt;
    qint64 best = rule.apply(b).value;
    if (b - 1 >= a)
        best = std::max(best, rule.apply(b - 1).value);
    return best;
}

QString rangeQuestionText(qint64 a, qint64 b)
{
    auto grouped = [](qint64 value) {
        QString digits = QString::number(value);
        for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
            digits.insert(i, QChar(0x00A0));
        return digits;
    };
    return QStringLiteral("Укажите максимальное число R, которое может быть результатом работы этого алгоритма "
                          "при условии, что N принадлежит отрезку [%1; %2]. В ответе запишите это число в десятичной системе счисления.")
        .arg(grouped(a), grouped(b));
}

std::optional<qint64> answer(const Rule &rule, const QString &question, qint64 x)
{
    auto r = [&rule](qint64 n) { return rule.apply(n).value; };
    std::optional<qint64> best;
    if (const Question *q = findQuestion(question); q && q->range)
        return std::nullopt;
    if (const Question *q = findQuestion(question); q && q->divisor > 0) {
        for (qint64 n = std::max(rule.minN, x + 1); n <= x + kMaxThreshold; ++n)
            if (r(n) % q->divisor == 0)
                return n;
        return std::nullopt;
    }
    if (question == u"min-n-gt" || question == u"min-n-ge") {
        // R > N: N = X + 1 gives R > X.
        for (qint64 n = rule.minN; n <= x + 1; ++n)
            if (question == u"min-n-gt" ? r(n) > x : r(n) >= x)
                return n;
        return std::nullopt;
    }
    if (question == u"min-r-gt") {
        // Once N reaches the best R so far, every further R is larger still.
        for (qint64 n = rule.minN; !best || n < *best; ++n) {
            const qint64 value = r(n);
            if (value > x && (!best || value < *best))
                best = value;
        }
        return best;
    }
    if (question == u"max-r-le") {
        for (qint64 n = rule.minN; n <= x; ++n) {
            const qint64 value = r(n);
            if (value <= x && (!best || value > *best))
                best = value;
        }
        return best;
    }
    if (question == u"max-n-lt" || question == u"max-n-le") {
        const bool below = question == u"max-n-lt";
        for (qint64 n = rule.minN; n < x; ++n)
            if (below ? r(n) < x : r(n) <= x)
                best = n;
        return best;
    }
    for (qint64 n = rule.minN; n <= x; ++n)
        if (!best || r(n) > *best)
            best = r(n);
    return best;
}

} // namespace practice::ege5
