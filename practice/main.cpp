// numsys-practice: a command-line mode when asked for one, else the window.
#include "practice/engine/SolveCommand.h"
#include "practice/teacher/VariantsCommand.h"
#include "practice/trainer/GenerateCommand.h"
#include "practice/window/PracticeWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

bool hasArgument(int argc, char *argv[], const char *name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

// The window takes only --log DIR of its own; single-dash options are Qt's.
// Anything else is refused here, before a display is needed, so a mistyped
// mode over ssh is a message and not an aborted window.
QString windowArgumentError(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QString argument = QString::fromLocal8Bit(argv[i]);
        if (argument == QLatin1String("--log")) {
            if (i + 1 >= argc || argv[i + 1][0] == '\0')
                return QStringLiteral("после --log нужна папка журнала");
            ++i;
        } else if (argument.startsWith(QLatin1String("--"))) {
            return QStringLiteral("неизвестный параметр «%1»; список параметров: numsys-practice --help")
                .arg(argument);
        }
    }
    return {};
}

QString usage()
{
    return QStringLiteral("Системы счисления: практикум\n\n"
                          "Без аргументов открывает окно «Практикум»:\n"
                          "  numsys-practice [--log DIR]\n"
                          "      DIR — папка журнала тренажёра (иначе — папка из настроек)\n\n")
        + practice::solveUsage() + QLatin1Char('\n') + practice::generateUsage() + QLatin1Char('\n')
        + practice::variantsUsage();
}

} // namespace

int main(int argc, char *argv[])
{
    if (hasArgument(argc, argv, "--help") || hasArgument(argc, argv, "-h")) {
        QCoreApplication application(argc, argv);
        std::fputs(usage().toUtf8().constData(), stdout);
        return 0;
    }
    if (hasArgument(argc, argv, "--solve")) {
        QCoreApplication application(argc, argv);
        return practice::runSolveCommand(application.arguments());
    }
    if (hasArgument(argc, argv, "--generate")) {
        QCoreApplication application(argc, argv);
        return practice::runGenerateCommand(application.arguments());
    }
    if (hasArgument(argc, argv, "--variants")) {
        // Drawing a PDF needs fonts but no display: a teacher may run this over ssh.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication application(argc, argv);
        return practice::runVariantsCommand(application.arguments());
    }
    const QString error = windowArgumentError(argc, argv);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "numsys-practice: %s\n", error.toLocal8Bit().constData());
        return 2;
    }
    return practice::runWindow(argc, argv);
}
