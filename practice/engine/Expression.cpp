#include "practice/engine/Expression.h"

#include "practice/engine/InputError.h"

namespace practice {

namespace {

constexpr int kMaxDepth = 200;
constexpr int kMaxLength = 10000;

class Parser
{
public:
    Parser(const QString &text, int argument, long maxBits)
        : m_text(text), m_argument(argument), m_maxBits(maxBits)
    {
    }

    mpz_class parse()
    {
        mpz_class value = sum(0);
        skipBlanks();
        if (m_at < m_text.size()) {
            if (m_text[m_at] == u')')
                fail(QStringLiteral("лишняя закрывающая скобка"));
            fail(QStringLiteral("непонятный символ «%1»").arg(m_text[m_at]));
        }
        return value;
    }

private:
    [[noreturn]] void fail(const QString &what) const
    {
        throw InputError(QStringLiteral("Ошибка в выражении (символ %1): %2").arg(m_at + 1).arg(what), m_argument);
    }

    [[noreturn]] void tooBig() const
    {
        throw InputError(QStringLiteral("Выражение слишком велико для вычисления: его значения выходят за "
                                        "%1 двоичных цифр")
                             .arg(m_maxBits),
                         m_argument);
    }

    // Each value against the size limit; products and powers also against a
    // budget for the whole expression, so a long chain of large powers is
    // refused too rather than computed for minutes.
    void check(const mpz_class &value)
    {
        if (long(mpz_sizeinbase(value.get_mpz_t(), 2)) > m_maxBits)
            tooBig();
    }

    void spend(const mpz_class &value)
    {
        check(value);
        m_spent += double(mpz_sizeinbase(value.get_mpz_t(), 2));
        if (m_spent > 16.0 * double(m_maxBits))
            tooBig();
    }

    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    bool take(QChar c)
    {
        skipBlanks();
        if (m_at < m_text.size() && m_text[m_at] == c) {
            ++m_at;
            return true;
        }
        return false;
    }

    bool takeMinus()
    {
        return take(u'-') || take(QChar(0x2212));
    }

    mpz_class sum(int depth)
    {
        mpz_class value = product(depth);
        for (;;) {
            if (take(u'+'))
                value += product(depth);
            else if (takeMinus())
                value -= product(depth);
            else
                return value;
            check(value);
        }
    }

    mpz_class product(int depth)
    {
        mpz_class value = unary(depth);
        while (take(u'*') || take(QChar(0x00D7)) || take(QChar(0x00B7))) {
            const mpz_class factor = unary(depth);
            if (value != 0 && factor != 0
                && long(mpz_sizeinbase(value.get_mpz_t(), 2) + mpz_sizeinbase(factor.get_mpz_t(), 2)) - 1 > m_maxBits)
                tooBig();
            value *= factor;
            spend(value);
        }
        return value;
    }

    mpz_class unary(int depth)
    {
        if (depth > kMaxDepth)
            fail(QStringLiteral("слишком глубокая вложенность"));
        if (takeMinus())
            return -unary(depth + 1);
        if (take(u'+'))
            return unary(depth + 1);
        return power(depth);
    }

    mpz_class power(int depth)
    {
        const mpz_class base = primary(depth);
        if (!take(u'^'))
            return base;
        const mpz_class exponent = unary(depth + 1);
        if (exponent < 0)
            fail(QStringLiteral("отрицательный показатель степени не даёт целого числа"));
        if (base == 0)
            return exponent == 0 ? mpz_class(1) : mpz_class(0);
        if (base == 1)
            return base;
        if (base == -1)
            return mpz_odd_p(exponent.get_mpz_t()) ? mpz_class(-1) : mpz_class(1);
        // |base| ≥ 2: the result has at least exponent·(bits of |base| − 1) + 1 bits.
        const long baseBits = long(mpz_sizeinbase(base.get_mpz_t(), 2));
        if (exponent > m_maxBits || (baseBits - 1) * exponent.get_si() + 1 > m_maxBits)
            tooBig();
        mpz_class value;
        mpz_pow_ui(value.get_mpz_t(), base.get_mpz_t(), exponent.get_ui());
        spend(value);
        return value;
    }

    mpz_class primary(int depth)
    {
        skipBlanks();
        if (take(u'(')) {
            const mpz_class value = sum(depth + 1);
            if (!take(u')'))
                fail(QStringLiteral("не закрыта скобка"));
            return value;
        }
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= u'0' && m_text[m_at] <= u'9')
            ++m_at;
        if (m_at == start) {
            if (m_at >= m_text.size())
                fail(QStringLiteral("выражение оборвано, ожидалось число"));
            fail(QStringLiteral("ожидалось число или скобка, а не «%1»").arg(m_text[m_at]));
        }
        mpz_class value;
        const std::string digits = m_text.mid(start, m_at - start).toStdString();
        mpz_set_str(value.get_mpz_t(), digits.c_str(), 10);
        check(value);
        return value;
    }

    QString m_text;
    int m_argument;
    long m_maxBits;
    qsizetype m_at = 0;
    double m_spent = 0;
};

} // namespace

mpz_class evaluateExpression(const QString &text, int argument, long maxBits)
{
    if (text.trimmed().isEmpty())
        throw InputError(QStringLiteral("Пустое поле: введите выражение, например 4^2013+2^2012-16"), argument);
    if (text.size() > kMaxLength)
        throw InputError(QStringLiteral("Выражение слишком длинное: больше %1 символов").arg(kMaxLength), argument);
    return Parser(text, argument, maxBits).parse();
}

} // namespace practice
