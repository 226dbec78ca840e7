// Splits start-up into its steps, to tell where the time over the floor goes.
// It repeats, in-process, what the program's startUp() does, with a clock
// between the steps, and the same for the bare floor; every run is a fresh
// process, started by this one, and the medians are printed.
//
//   numsys-bench-startsteps [--runs N] [--dir DIR] [--fonts-first]
//
// --fonts-first fills Qt's font database as a step of its own right after
// QApplication, instead of wherever the first text needs it.

#include "toolkit/Handler.h"
#include "ui/Forms.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "ui/Unit5.h"

#include <QApplication>
#include <QFontDatabase>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Step durations of one run, printed as "name=ms" on one line for the parent.
class Steps
{
public:
    explicit Steps(double launched) : m_last(nowMs())
    {
        // Exec, dynamic linking, static constructors: the parent noted the
        // time just before it forked.
        m_line = "load=" + std::to_string(m_last - launched);
    }
    void mark(const char *name, double now = nowMs())
    {
        m_line += std::string(" ") + name + "=" + std::to_string(now - m_last);
        m_last = now;
    }
    void print() const { std::printf("%s\n", m_line.c_str()); }

private:
    double m_last;
    std::string m_line;
};

// Runs the event loop until the window has painted and the paint is flushed,
// then, when asked, until the content windows exist too.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    // Returns the time of the first paint.
    double wait(bool untilContentForms)
    {
        m_untilContentForms = untilContentForms;
        QTimer::singleShot(30000, qApp, [] { std::fprintf(stderr, "no paint\n"); std::exit(1); });
        QApplication::exec();
        return m_paintedAt;
    }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && object->isWidgetType()
            && static_cast<QWidget *>(object)->window() == m_window) {
            m_seen = true;
            // Painting and flushing finish in the same pass of the loop.
            QTimer::singleShot(0, qApp, [this] {
                m_paintedAt = nowMs();
                if (!m_untilContentForms)
                    QCoreApplication::exit(0);
                else
                    waitForContentForms();
            });
        }
        return false;
    }

private:
    void waitForContentForms()
    {
        if (Form5)
            QCoreApplication::exit(0);
        else
            QTimer::singleShot(0, qApp, [this] { waitForContentForms(); });
    }

    QWidget *m_window;
    bool m_seen = false;
    bool m_untilContentForms = false;
    double m_paintedAt = 0;
};

template <typename Window>
void create(Window *&instance)
{
    instance = new Window;
    Window *window = instance;
    Toolkit::runHandler([window] { window->FormCreate(); });
}

// startUp() (ui/Forms.cpp) step by step; keep the two alike. --whole calls
// startUp() itself, so a split that drifts from it shows in the sums. After
// "paint" come the content windows, built after the first paint.
int runOurs(int argc, char *argv[], double launched, bool fontsFirst, bool whole)
{
    Steps steps(launched);
    QApplication application(argc, argv);
    steps.mark("QApplication");
    if (fontsFirst) {
        QFontDatabase::families();
        steps.mark("font-database");
    }
    if (whole) {
        startUp();
        steps.mark("startUp");
        FirstPaint paint(Form1);
        const double painted = paint.wait(true);
        steps.mark("paint", painted);
        steps.mark("content");
    } else {
        setUpApplication();
        steps.mark("application");
        const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
        QGuiApplication::setQuitOnLastWindowClosed(false);
        create(Form1);
        steps.mark("Form1");
        Toolkit::runHandler([] { TForm2::readIntroText(); });
        steps.mark("intro-text");
        QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
        FirstPaint paint(Form1);
        Form1->show();
        steps.mark("show");
        paint.wait(false);
        steps.mark("paint");
        create(Form2);
        steps.mark("Form2");
        create(Form3);
        steps.mark("Form3");
        create(Form4);
        steps.mark("Form4");
        create(Form5);
        steps.mark("Form5");
    }
    // The floor paints a window of this size.
    std::printf("window %d %d\n", Form1->width(), Form1->height());
    steps.print();
    std::fflush(stdout);
    // The measurement is over; tearing down would only add noise.
    std::_Exit(0);
}

// bench/bare.cpp, step by step.
int runFloor(int argc, char *argv[], double launched, bool fontsFirst, int width, int height)
{
    Steps steps(launched);
    QApplication application(argc, argv);
    steps.mark("QApplication");
    if (fontsFirst) {
        QFontDatabase::families();
        steps.mark("font-database");
    }
    QWidget window;
    window.resize(width, height);
    FirstPaint paint(&window);
    window.show();
    steps.mark("show");
    paint.wait(false);
    steps.mark("paint");
    steps.print();
    std::fflush(stdout);
    std::_Exit(0);
}

// One fresh process of this program in the given role; its output.
std::string runChild(const char *self, const std::vector<std::string> &args, const std::string &dir)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        std::exit(1);
    const std::string launched = std::to_string(nowMs());
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFds[0]);
        dup2(pipeFds[1], 1);
        close(pipeFds[1]);
        if (!dir.empty() && chdir(dir.c_str()) != 0)
            _exit(126);
        std::vector<std::string> words = {self, "--child", launched};
        words.insert(words.end(), args.begin(), args.end());
        std::vector<char *> argv;
        for (std::string &word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buffer[4096];
    ssize_t got;
    while ((got = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, size_t(got));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) {
        std::fprintf(stderr, "numsys-bench-startsteps: a run failed\n");
        std::exit(1);
    }
    return out;
}

// The line of a run's output that starts with the key.
std::string lineOf(const std::string &out, const std::string &key)
{
    size_t at = 0;
    while (at < out.size()) {
        size_t end = out.find('\n', at);
        if (end == std::string::npos)
            end = out.size();
        if (out.compare(at, key.size(), key) == 0)
            return out.substr(at, end - at);
        at = end + 1;
    }
    std::fprintf(stderr, "numsys-bench-startsteps: a run printed no \"%s\"\n", key.c_str());
    std::exit(1);
}

struct Table
{
    std::vector<std::string> order;
    std::map<std::string, std::vector<double>> values;

    void add(const std::string &line)
    {
        size_t at = 0;
        while (at < line.size()) {
            size_t end = line.find(' ', at);
            if (end == std::string::npos)
                end = line.size();
            const std::string item = line.substr(at, end - at);
            const size_t equals = item.find('=');
            if (equals != std::string::npos) {
                const std::string name = item.substr(0, equals);
                if (!values.count(name))
                    order.push_back(name);
                values[name].push_back(std::atof(item.c_str() + equals + 1));
            }
            at = end + 1;
        }
    }

    static double median(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        const size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }

    void print(const char *name) const
    {
        double total = 0;
        std::printf("  %-6s", name);
        for (const std::string &step : order) {
            const double ms = median(values.at(step));
            total += ms;
            std::printf(" %s %.1f,", step.c_str(), ms);
        }
        std::printf(" sum %.1f ms\n", total);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0) {
        const double launched = std::atof(argv[2]);
        bool fontsFirst = false, floor = false, whole = false;
        int width = 0, height = 0;
        for (int i = 3; i < argc; ++i) {
            if (std::strcmp(argv[i], "--fonts-first") == 0)
                fontsFirst = true;
            else if (std::strcmp(argv[i], "--whole") == 0)
                whole = true;
            else if (std::strcmp(argv[i], "--floor") == 0 && i + 2 < argc) {
                floor = true;
                width = std::atoi(argv[++i]);
                height = std::atoi(argv[++i]);
            }
        }
        // Qt sees no arguments of ours.
        int qtArgc = 1;
        return floor ? runFloor(qtArgc, argv, launched, fontsFirst, width, height)
                     : runOurs(qtArgc, argv, launched, fontsFirst, whole);
    }

    int runs = 9;
    std::string dir;
    bool fontsFirst = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--dir") == 0 && i + 1 < argc)
            dir = argv[++i];
        else if (std::strcmp(argv[i], "--fonts-first") == 0)
            fontsFirst = true;
        else {
            std::fprintf(stderr, "usage: numsys-bench-startsteps [--runs N] [--dir DIR] [--fonts-first]\n");
            return 2;
        }
    }
    std::vector<std::string> oursArgs;
    if (fontsFirst)
        oursArgs.push_back("--fonts-first");
    // One warm run of each, then alternate; the first tells the floor the
    // start window's size.
    const std::string window = lineOf(runChild(argv[0], oursArgs, dir), "window ");
    std::vector<std::string> floorArgs = {"--floor"};
    size_t space = window.find(' ', 7);
    floorArgs.push_back(window.substr(7, space - 7));
    floorArgs.push_back(window.substr(space + 1));
    if (fontsFirst)
        floorArgs.push_back("--fonts-first");
    runChild(argv[0], floorArgs, dir);
    std::vector<std::string> wholeArgs = oursArgs;
    wholeArgs.push_back("--whole");
    Table ours, floor, whole;
    const std::vector<std::pair<Table *, const std::vector<std::string> *>> variants = {
        {&ours, &oursArgs}, {&floor, &floorArgs}, {&whole, &wholeArgs}};
    for (int i = 0; i < runs; ++i) {
        for (size_t k = 0; k < variants.size(); ++k) {
            const auto &variant = variants[(size_t(i) + k) % variants.size()];
            variant.first->add(lineOf(runChild(argv[0], *variant.second, dir), "load="));
        }
    }
    std::printf("start-up steps in-process, medians of %d runs (ms); the steps after paint"
                " build the content windows:\n", runs);
    ours.print("ours");
    whole.print("check");
    floor.print("floor");
    return 0;
}
