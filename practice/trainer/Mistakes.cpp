// The catalogue of typical mistakes: each row computes, from the task itself,
// the answers a pupil gets by making that mistake.
#include "practice/trainer/Mistakes.h"
#include "practice/trainer/MistakeFinders.h"

namespace practice {

using namespace mistakes;

const QList<Mistake> &mistakeCatalogue()
{
    const QString bases = QStringLiteral("ege14-bases");
    static const QList<Mistake> table = {
        // Conversions.
        {QStringLiteral("groups-from-left"),
         QStringLiteral("Двоичные цифры разбиты на группы не от запятой: целую часть делят на группы "
                        "справа налево, дробную — слева направо, дописывая нули по краям."),
         {QStringLiteral("convert-248")}, groupsFromLeft},
        {QStringLiteral("groups-not-padded"),
         QStringLiteral("Группы не дополнены нулями: каждая восьмеричная цифра — это ровно три двоичные, "
                        "шестнадцатеричная — четыре."), {QStringLiteral("convert-248")}, groupsNotPadded},
        {QStringLiteral("place-value-off"),
         QStringLiteral("Степени основания в развёрнутой записи сдвинуты на единицу: у последней цифры "
                        "целой части степень 0, у первой после запятой — −1."),
         {QStringLiteral("convert-int"), QStringLiteral("convert-fraction")}, placeValueOff},
        // Column arithmetic.
        {QStringLiteral("carry-forgotten"),
         QStringLiteral("Забыт перенос: когда сумма цифр разряда не меньше основания, единица переходит "
                        "в следующий разряд."), {QStringLiteral("arithmetic")}, carryForgotten},
        {QStringLiteral("borrow-forgotten"),
         QStringLiteral("Забыт заём: единица, занятая у старшего разряда, из него не вычтена."),
         {QStringLiteral("arithmetic")}, borrowForgotten},
        // Signed codes.
        {QStringLiteral("complement-without-one"),
         QStringLiteral("Записан обратный код: чтобы получить дополнительный, к обратному коду прибавляют 1."),
         {QStringLiteral("codes")}, complementWithoutOne},
        {QStringLiteral("sign-bit"),
         QStringLiteral("Неверен знаковый разряд: у отрицательного числа в старшем разряде кода стоит 1."),
         {QStringLiteral("codes")}, signBit},
        {QStringLiteral("other-code"),
         QStringLiteral("Записан не тот код: прямой, обратный и дополнительный коды отрицательного числа различаются."),
         {QStringLiteral("codes")}, otherCode},
        // ОГЭ 10.
        {QStringLiteral("term-as-decimal"),
         QStringLiteral("Число из другой системы счисления прочитано как десятичное, без перевода."),
         {QStringLiteral("oge10-sum"), QStringLiteral("oge10-compare")}, termAsDecimal},
        {QStringLiteral("other-extreme"),
         QStringLiteral("Найдено не то число: перепутаны максимальное и минимальное."),
         {QStringLiteral("oge10-compare")}, otherExtreme},
        // ЕГЭ 14.
        // Before the count off by one: a single digit D left out is this mistake.
        {QStringLiteral("not-above-misread"),
         QStringLiteral("Неверно понято «не превышает D»: это цифры меньше D и сама цифра D."),
         {QStringLiteral("ege14-digits")}, notAboveMisread},
        {QStringLiteral("count-off-by-one"),
         QStringLiteral("Счёт цифр сбился на единицу: у числа p^k в записи с основанием p k + 1 цифра — "
                        "единица и k нулей."), {QStringLiteral("ege14-digits")}, countOffByOne},
        {QStringLiteral("borrowed-run"),
         QStringLiteral("Не учтена цепочка старших цифр, которая появляется при вычитании с заёмом: "
                        "например, 10000₂ − 1 = 1111₂."), {QStringLiteral("ege14-digits")}, borrowRun},
        {QStringLiteral("x-for-quotient"),
         QStringLiteral("В ответе записано значение x, а спрашивают частное от деления выражения на число."),
         {QStringLiteral("ege14-unknown-digit")}, xForQuotient},
        {QStringLiteral("other-x"),
         QStringLiteral("Взято не то x: перепутаны наименьшее и наибольшее."),
         {QStringLiteral("ege14-unknown-digit")}, otherX},
        {QStringLiteral("other-base"), QStringLiteral("Взято не то основание: перепутаны наименьшее и наибольшее."),
         {bases}, otherBase},
        {QStringLiteral("bases-incomplete"), QStringLiteral("Найдены не все основания."), {bases}, nullptr, basesIncomplete},
        {QStringLiteral("bases-extra"),
         QStringLiteral("Среди оснований есть лишние: в них запись числа оканчивается иначе."), {bases}, nullptr,
         basesExtra},
        // ЕГЭ 5.
        {QStringLiteral("n-for-r"),
         QStringLiteral("Перепутаны N и R: N — число на входе алгоритма, R — результат его работы."),
         {QStringLiteral("ege5")}, nForR},
        // Every kind, after the kinds' own, which say more.
        {QStringLiteral("sign-lost"), QStringLiteral("Потерян знак «минус»."), {}, signLost},
        {QStringLiteral("reversed-digits"),
         QStringLiteral("Цифры записаны или прочитаны в обратном порядке."), {}, reversedDigits},
        {QStringLiteral("decimal-value"),
         QStringLiteral("Ответ записан в десятичной системе, а не в той, что названа в задании."), {}, decimalValue},
        {QStringLiteral("source-base"),
         QStringLiteral("Число не переведено: ответ записан в исходной системе счисления."), {}, sourceBase},
        {QStringLiteral("fraction-cut"),
         QStringLiteral("Периодическая дробь оборвана: нужно найти её период и записать его в скобках, "
                        "например 0,1(6)."), {}, fractionCut},
    };
    return table;
}

const Mistake *findMistake(const QString &id)
{
    for (const Mistake &mistake : mistakeCatalogue())
        if (mistake.id == id)
            return &mistake;
    return nullptr;
}

QList<const Mistake *> mistakesFor(const Task &task)
{
    QList<const Mistake *> rows;
    for (const Mistake &mistake : mistakeCatalogue())
        if (mistake.kinds.isEmpty() || mistake.kinds.contains(task.kind))
            rows << &mistake;
    return rows;
}

} // namespace practice
