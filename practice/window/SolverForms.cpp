#include "practice/window/SolverForms.h"

#include "practice/engine/BinaryRules.h"

namespace practice {

namespace {

SolverField edit(const QString &name, const QString &label, const QString &text, const QString &hint = {})
{
    return {SolverField::Edit, name, label, text, hint, {}, 0, false};
}

SolverField choice(const QString &name, const QString &label, QList<std::pair<QString, QString>> items,
                   int current = 0)
{
    return {SolverField::Combo, name, label, {}, {}, std::move(items), current, false};
}

SolverField flag(const QString &name, const QString &text, const QString &word)
{
    return {SolverField::Flag, name, text, word, {}, {}, 0, false};
}

QList<std::pair<QString, QString>> least()
{
    return {{QStringLiteral("наименьшее"), QStringLiteral("min")}, {QStringLiteral("наибольшее"), QStringLiteral("max")}};
}

QList<SolverForm> makeForms()
{
    const QString base36 = QStringLiteral("от 2 до 36");
    const QString base64 = QStringLiteral("от 2 до 64");
    SolverField operation = choice(QStringLiteral("operationCombo"), QStringLiteral("Действие:"),
                                   {{QStringLiteral("+  сложение"), QStringLiteral("add")},
                                    {QStringLiteral("−  вычитание"), QStringLiteral("sub")},
                                    {QStringLiteral("·  умножение"), QStringLiteral("mul")},
                                    {QStringLiteral(":  деление"), QStringLiteral("div")}});
    operation.choosesKind = true;
    // The automaton's rules and questions as the engine lists them.
    QList<std::pair<QString, QString>> rules, questions;
    for (const ege5::Rule &rule : ege5::rules())
        rules.append({rule.title, rule.id});
    for (const ege5::Question &question : ege5::questions())
        questions.append({question.title, question.id});

    return {
        {QStringLiteral("Перевод числа из одной системы в другую"), QStringLiteral("convert"),
         QStringLiteral("convertFields"),
         {edit(QStringLiteral("numberEdit"), QStringLiteral("Число:"), QStringLiteral("120"),
               QStringLiteral("дробная часть после запятой, период в скобках: 0,1(6)")),
          edit(QStringLiteral("fromBaseEdit"), QStringLiteral("Из системы с основанием:"), QStringLiteral("10"), base36),
          edit(QStringLiteral("toBaseEdit"), QStringLiteral("В систему с основанием:"), QStringLiteral("2"), base36)}},
        {QStringLiteral("Действие в столбик"), QStringLiteral("column"), QStringLiteral("columnFields"),
         {operation, edit(QStringLiteral("operandAEdit"), QStringLiteral("Первое число:"), QStringLiteral("101")),
          edit(QStringLiteral("operandBEdit"), QStringLiteral("Второе число:"), QStringLiteral("11")),
          edit(QStringLiteral("columnBaseEdit"), QStringLiteral("Основание системы:"), QStringLiteral("2"), base36)}},
        {QStringLiteral("Прямой, обратный и дополнительный код"), QStringLiteral("code"), QStringLiteral("codeFields"),
         {edit(QStringLiteral("codeNumberEdit"), QStringLiteral("Число или код:"), QStringLiteral("-5"),
               QStringLiteral("десятичное число; код из стольких двоичных цифр, сколько бит, переводится обратно")),
          choice(QStringLiteral("bitsCombo"), QStringLiteral("Разрядность:"),
                 {{QStringLiteral("8 бит"), QStringLiteral("8")},
                  {QStringLiteral("16 бит"), QStringLiteral("16")},
                  {QStringLiteral("32 бита"), QStringLiteral("32")}}),
          choice(QStringLiteral("codeFormCombo"), QStringLiteral("Код:"),
                 {{QStringLiteral("прямой код"), QStringLiteral("direct")},
                  {QStringLiteral("обратный код"), QStringLiteral("inverse")},
                  {QStringLiteral("дополнительный код"), QStringLiteral("complement")}},
                 2)}},
        {QStringLiteral("Число цифр в записи выражения"), QStringLiteral("digits"), QStringLiteral("digitsFields"),
         {edit(QStringLiteral("expressionEdit"), QStringLiteral("Выражение:"), QStringLiteral("4^2013+2^2012-16"),
               QStringLiteral("целые числа, + − * × · ^ ** и скобки, степени 4²⁰¹³, числа 643_7")),
          edit(QStringLiteral("digitsBaseEdit"), QStringLiteral("Основание системы:"), QStringLiteral("2"), base64),
          edit(QStringLiteral("digitEdit"), QStringLiteral("Считать цифру:"), QStringLiteral("1"),
               QStringLiteral("пусто — считать все цифры; gt:9 — цифры больше 9, le:9 — не больше 9"))}},
        {QStringLiteral("Неизвестная цифра x: кратность"), QStringLiteral("unknown-digit"),
         QStringLiteral("unknownDigitFields"),
         {edit(QStringLiteral("unknownSumEdit"), QStringLiteral("Выражение:"),
               QStringLiteral("82934x2_21 + 2924xx7_21 + 67564x8_21"),
               QStringLiteral("числа с основанием после «_», x — неизвестная цифра, знаки + и −")),
          edit(QStringLiteral("unknownDivisorEdit"), QStringLiteral("Кратно:"), QStringLiteral("20")),
          choice(QStringLiteral("unknownLeastCombo"), QStringLiteral("Значение x:"), least())}},
        {QStringLiteral("Равенство чисел с цифрой x"), QStringLiteral("equation"), QStringLiteral("equationFields"),
         {edit(QStringLiteral("equationEdit"), QStringLiteral("Равенство:"), QStringLiteral("19x61_12 + 3393x_17 = 60x05_15"),
               QStringLiteral("числа с основанием после «_», x — неизвестная цифра")),
          choice(QStringLiteral("equationLeastCombo"), QStringLiteral("Значение x:"), least())}},
        {QStringLiteral("Неизвестные цифры x и y: все пары"), QStringLiteral("digit-pairs"),
         QStringLiteral("digitPairsFields"),
         {edit(QStringLiteral("pairsSumEdit"), QStringLiteral("Выражение:"),
               QStringLiteral("67xx3_12 + 2x9x_14 + 44xx3_15 - 2xy7_18"),
               QStringLiteral("числа с основанием после «_», x и y — неизвестные цифры")),
          edit(QStringLiteral("pairsDivisorEdit"), QStringLiteral("Кратно:"), QStringLiteral("77")),
          choice(QStringLiteral("pairsCombineCombo"), QStringLiteral("В ответе:"),
                 {{QStringLiteral("произведение всех x и y"), QStringLiteral("product")},
                  {QStringLiteral("сумма всех x и y"), QStringLiteral("sum")}})}},
        {QStringLiteral("Неизвестное основание p"), QStringLiteral("unknown-base"), QStringLiteral("unknownBaseFields"),
         {edit(QStringLiteral("baseEqualityEdit"), QStringLiteral("Равенство:"), QStringLiteral("75*87 = 1xy2"),
               QStringLiteral("цифры и буквы x, y, z, w, знаки + − ·; число с «_B» — в системе B")),
          edit(QStringLiteral("baseWordEdit"), QStringLiteral("Найти число:"), QStringLiteral("yx"),
               QStringLiteral("из букв равенства; p — само основание")),
          choice(QStringLiteral("baseLeastCombo"), QStringLiteral("Основание p:"), least()),
          flag(QStringLiteral("unknownBaseDistinct"), QStringLiteral("буквы — разные цифры"),
               QStringLiteral("distinct"))}},
        {QStringLiteral("Параметр x в выражении"), QStringLiteral("digits-x"), QStringLiteral("digitsParameterFields"),
         {edit(QStringLiteral("parameterExpressionEdit"), QStringLiteral("Выражение с x:"), QStringLiteral("7^170+7^100-x"),
               QStringLiteral("x — натуральное число, вычитаемое из выражения")),
          edit(QStringLiteral("parameterBaseEdit"), QStringLiteral("Основание системы:"), QStringLiteral("7"), base64),
          edit(QStringLiteral("parameterLimitEdit"), QStringLiteral("x не больше:"), QStringLiteral("2030"),
               QStringLiteral("«-» — без предела")),
          // The exam's example asks for the greatest x.
          choice(QStringLiteral("parameterLeastCombo"), QStringLiteral("Значение x:"), least(), 1),
          edit(QStringLiteral("parameterConditionEdit"), QStringLiteral("Условие:"), QStringLiteral("0=71"),
               QStringLiteral("0=71 — ровно 71 нуль; 6>0 — шестёрок больше, чем нулей; 0=max — нулей больше всего"))}},
        {QStringLiteral("Основания по окончанию записи"), QStringLiteral("bases"), QStringLiteral("basesFields"),
         {edit(QStringLiteral("basesNumberEdit"), QStringLiteral("Десятичное число:"), QStringLiteral("51")),
          edit(QStringLiteral("basesEndingEdit"), QStringLiteral("Запись оканчивается на:"), QStringLiteral("3")),
          edit(QStringLiteral("basesLengthEdit"), QStringLiteral("Цифр в записи:"), QString(),
               QStringLiteral("пусто — любое число цифр"))}},
        {QStringLiteral("ОГЭ: сумма и разность чисел"), QStringLiteral("oge-sum"), QStringLiteral("ogeSumFields"),
         {edit(QStringLiteral("ogeSumEdit"), QStringLiteral("Выражение:"), QStringLiteral("10111101_2 + 1101_8 - 111_16"),
               QStringLiteral("числа с основанием после «_», знаки + и −"))}},
        {QStringLiteral("ОГЭ: наибольшее или наименьшее из трёх"), QStringLiteral("oge-compare"),
         QStringLiteral("ogeCompareFields"),
         {choice(QStringLiteral("ogeCompareCombo"), QStringLiteral("Найти:"),
                 {{QStringLiteral("наибольшее"), QStringLiteral("max")},
                  {QStringLiteral("наименьшее"), QStringLiteral("min")}}),
          edit(QStringLiteral("ogeCompareAEdit"), QStringLiteral("Первое число:"), QStringLiteral("1101011_2"),
               QStringLiteral("с основанием после «_»")),
          edit(QStringLiteral("ogeCompareBEdit"), QStringLiteral("Второе число:"), QStringLiteral("152_8")),
          edit(QStringLiteral("ogeCompareCEdit"), QStringLiteral("Третье число:"), QStringLiteral("6C_16"))}},
        {QStringLiteral("ОГЭ: единицы в двоичной записи"), QStringLiteral("ones"), QStringLiteral("onesFields"),
         {edit(QStringLiteral("onesNumberEdit"), QStringLiteral("Десятичное число:"), QStringLiteral("365"))}},
        {QStringLiteral("ЕГЭ 5: алгоритм над двоичной или троичной записью"), QStringLiteral("ege5"),
         QStringLiteral("ege5Fields"),
         {choice(QStringLiteral("ege5RuleCombo"), QStringLiteral("Правило:"), rules),
          choice(QStringLiteral("ege5QuestionCombo"), QStringLiteral("Вопрос:"), questions),
          edit(QStringLiteral("ege5ThresholdEdit"), QStringLiteral("X:"), QStringLiteral("130"),
               QStringLiteral("порог вопроса"))}},
    };
}

} // namespace

const QList<SolverForm> &solverForms()
{
    static const QList<SolverForm> forms = makeForms();
    return forms;
}

} // namespace practice
