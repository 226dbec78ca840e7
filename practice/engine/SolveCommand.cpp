#include "practice/engine/SolveCommand.h"

#include "practice/engine/Solver.h"
#include "practice/render/TextRenderer.h"

#include <QJsonDocument>

#include <cstdio>

namespace practice {

QString solveUsage()
{
    return QStringLiteral(
        "Решение с выкладками (--json: один объект JSON с \"answer\", \"steps\", \"exact\"):\n"
        "  numsys-practice --solve convert ЧИСЛО ИЗ В [--json]\n"
        "      перевод из системы ИЗ в систему В (основания 2–36); дробная часть после «,»\n"
        "      (или «.»), период в круглых скобках: 0,1(6)\n"
        "  numsys-practice --solve add|sub|mul|div A B ОСНОВАНИЕ [--json]\n"
        "      сложение, вычитание, умножение, деление в столбик; для div ответ — частное,\n"
        "      в JSON также \"remainder\"\n"
        "  numsys-practice --solve code ЧИСЛО БИТ direct|inverse|complement [--json]\n"
        "      прямой, обратный, дополнительный код в 8, 16 или 32 битах; ЧИСЛО из БИТ\n"
        "      двоичных цифр читается как код и переводится обратно в десятичное\n"
        "  numsys-practice --solve digits ВЫРАЖЕНИЕ ОСНОВАНИЕ [ЦИФРА] [--json]\n"
        "      число цифр (или цифр ЦИФРА) в записи значения выражения с + − * ^ и\n"
        "      скобками, например \"4^2013+2^2012-16\" 2 1 → 2009\n"
        "  Ответ: цифры 0–9 и A–Z, «-» у отрицательного, «,» перед дробной частью, период\n"
        "  в скобках; ответ, оборванный на пределе длины решения, кончается «…».\n"
        "  Код выхода 0, при ошибке во входных данных 2 (сообщение в stderr).\n");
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
