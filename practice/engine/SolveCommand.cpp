#include "practice/engine/SolveCommand.h"

#include "practice/engine/Exercises.h"
#include "practice/engine/Solver.h"
#include "practice/render/TextRenderer.h"

#include <QJsonDocument>

#include <cstdio>

namespace practice {

QString solveUsage()
{
    return QStringLiteral(
        "Решение с выкладками (с --json — один объект JSON: \"answer\", \"steps\", \"exact\"):\n"
        "  numsys-practice --solve convert NUMBER FROM TO\n"
        "      перевод числа NUMBER из системы с основанием FROM в систему TO (2–36);\n"
        "      дробная часть после «,» (или «.»), период в круглых скобках: 0,1(6)\n"
        "  numsys-practice --solve add|sub|mul|div A B BASE\n"
        "      сложение, вычитание, умножение, деление в столбик в системе BASE;\n"
        "      для div ответ — частное, в JSON также \"remainder\": A = B·частное + остаток,\n"
        "      0 ≤ остаток < |B| (−17 : 5 = −4, остаток 3)\n"
        "  numsys-practice --solve code NUMBER BITS direct|inverse|complement\n"
        "      прямой, обратный, дополнительный код числа в BITS = 8, 16 или 32 битах;\n"
        "      NUMBER из BITS двоичных цифр читается как код и переводится в число\n"
        "  numsys-practice --solve digits EXPRESSION BASE [DIGIT | gt:D | le:D]\n"
        "      сколько цифр (цифр DIGIT, цифр больше D, цифр не больше D) в записи\n"
        "      значения выражения в системе BASE = 2–64: \"4^2013+2^2012-16\" 2 1 → 2009;\n"
        "      решение — через степени основания, запись — группами одинаковых цифр.\n"
        "      В выражении + − * × · ^ ** и показатели 4²⁰¹³, скобки, числа 1 000 и 643_7.\n"
        "      В системе с основанием больше 36 цифра задаётся значением: 48 или [48]\n"
        "  numsys-practice --solve digits-x EXPRESSION BASE LIMIT min|max CONDITION\n"
        "      наименьшее или наибольшее натуральное x ≤ LIMIT, при котором запись\n"
        "      выражения с x выполняет CONDITION: 0=71 (ровно 71 нуль), 6>0 (шестёрок\n"
        "      больше, чем нулей), 0=max (нулей больше всего):\n"
        "      \"7^170+7^100-x\" 7 2030 max 0=71 → 2029; LIMIT «-» — x без предела\n"
        "      (значение выражения остаётся натуральным)\n"
        "  numsys-practice --solve bases NUMBER ENDING [LENGTH] [min|max]\n"
        "      все основания, в которых запись десятичного NUMBER оканчивается на\n"
        "      ENDING (и состоит из LENGTH цифр): 51 3 → 4,6,8,12,16,24,48;\n"
        "      с min или max — наименьшее или наибольшее из них: 381 3 3 max → 18\n"
        "  numsys-practice --solve unknown-digit EXPRESSION DIVISOR min|max\n"
        "      сумма и разность чисел с основаниями (\"82934x2_21 + 2924xx7_21\"), x —\n"
        "      неизвестная цифра; наименьшее или наибольшее x, при котором значение\n"
        "      кратно DIVISOR; ответ — частное в десятичной системе, в JSON также \"x\"\n"
        "  numsys-practice --solve equation \"LEFT = RIGHT\" min|max\n"
        "      равенство чисел с основаниями и цифрой x (\"19x61_12 + 3393x_17 = 60x05_15\");\n"
        "      ответ — значение частей в десятичной системе, в JSON также \"x\"\n"
        "  numsys-practice --solve equation-xy \"LEFT = RIGHT\" sum|product|value\n"
        "      равенство с двумя цифрами x и y (\"10xyx_6 = y11x_7\"); ответ — x + y, x·y\n"
        "      или значение частей для единственной подходящей пары, в JSON \"x\", \"y\"\n"
        "  numsys-practice --solve digit-pairs EXPRESSION DIVISOR QUESTION\n"
        "      все пары цифр (x, y), при которых значение положительно и кратно DIVISOR;\n"
        "      QUESTION: product, sum — произведение (сумма) всех найденных x и y;\n"
        "      max-diff, min-y — частное для пары с наибольшим x − y (наименьшим y);\n"
        "      min-x-all-y — наименьшее x, подходящее при любом y; в JSON \"x\", \"y\", \"pairs\"\n"
        "  numsys-practice --solve unknown-base \"LEFT = RIGHT\" WORD [min|max] [distinct]\n"
        "      равенство в системе с неизвестным основанием p, буквы x, y, z, w — цифры\n"
        "      (\"75*87 = 1xy2\" yx); ответ — число WORD из этих цифр в десятичной системе\n"
        "      при наименьшем (наибольшем) p, WORD = p — само основание; число с «_B»\n"
        "      записано в системе B; distinct — все буквы обозначают различные цифры;\n"
        "      в JSON также \"p\" и найденные цифры\n"
        "  numsys-practice --solve oge-sum EXPRESSION\n"
        "      значение суммы и разности чисел с основаниями после «_» в десятичной\n"
        "      системе: \"10111101_2 + 1101_8 - 111_16\"\n"
        "  numsys-practice --solve oge-compare max|min A B C\n"
        "      наибольшее (max) или наименьшее (min) из трёх чисел вида 23_16 в\n"
        "      десятичной системе\n"
        "  numsys-practice --solve ones NUMBER\n"
        "      число единиц в двоичной записи десятичного числа NUMBER\n"
        "  numsys-practice --solve ege5 RULE QUESTION X\n"
        "      алгоритм ЕГЭ, задание 5: правило RULE, вопрос QUESTION с порогом X;\n"
        "      правила и вопросы: numsys-practice --solve ege5 list; вопрос max-r-range\n"
        "      берёт отрезок X = A..B (N до 10^10): 234567890..567891234\n"
        "  Ответ: цифры 0–9 и A–Z, «-» у отрицательного, «,» перед дробной частью,\n"
        "  период в скобках; ответ, оборванный на пределе длины решения, кончается «…»\n"
        "  (в JSON \"exact\": false). Решение больше 20 000 клеток не выписывается.\n"
        "  Код выхода 0; 2 при ошибке во входных данных,\n"
        "  сообщение — в stderr.\n");
}

int runSolveCommand(const QStringList &appArguments)
{
    QStringList arguments;
    bool json = false;
    bool after = false;
    for (const QString &argument : appArguments) {
        if (argument == u"--json")
            json = true;
        else if (after)
            arguments.append(argument);
        else
            after = argument == u"--solve";
    }
    if (arguments.size() == 2 && arguments[0] == u"ege5" && arguments[1] == u"list") {
        std::fputs(detail::ege5Listing().toUtf8().constData(), stdout);
        return 0;
    }
    try {
        const Solution solution = solve(arguments);
        const QByteArray out = json ? QJsonDocument(toJson(solution)).toJson(QJsonDocument::Indented)
                                    : renderText(solution).toUtf8();
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
        return 0;
    } catch (const InputError &error) {
        std::fprintf(stderr, "numsys-practice: %s\n", error.message().toUtf8().constData());
        return 2;
    }
}

} // namespace practice
