#pragma once

#include "toolkit/Handler.h"
#include "ui/Forms.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <initializer_list>
#include <memory>

#include <sys/stat.h>

// Text as the lesson files hold it.
inline QByteArray cp1251(const QString &text)
{
    QStringEncoder encoder("windows-1251");
    return encoder.encode(text);
}

// A fresh working directory holding lesson files the test writes itself.
class LessonDir
{
public:
    LessonDir() : m_previous(QDir::currentPath()) { QDir::setCurrent(m_dir.path()); }
    ~LessonDir() { QDir::setCurrent(m_previous); }

    QString path() const { return QDir::currentPath(); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile file(name);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write fixture %s", qPrintable(name));
        file.write(bytes);
    }

    void remove(const QString &name) const { QFile::remove(name); }

    // A name that cannot be read as a text: a "directory", a "fifo", or an
    // "unreadable" file (permission 000; root reads it anyway, so tests skip
    // that case when running as root).
    void makeNonText(const QString &kind, const QString &name) const
    {
        const QByteArray local = QFile::encodeName(name);
        bool made = false;
        if (kind == QLatin1String("directory")) {
            made = QDir().mkdir(name);
        } else if (kind == QLatin1String("fifo")) {
            made = ::mkfifo(local.constData(), 0600) == 0;
        } else if (kind == QLatin1String("unreadable")) {
            write(name, "secret");
            made = ::chmod(local.constData(), 0) == 0;
        }
        if (!made)
            qFatal("cannot make a %s named %s", qPrintable(kind), qPrintable(name));
    }

    // Works in an existing folder for a while.
    class Enter
    {
    public:
        explicit Enter(const QString &path) : m_previous(QDir::currentPath()) { QDir::setCurrent(path); }
        ~Enter() { QDir::setCurrent(m_previous); }

    private:
        QString m_previous;
    };

private:
    QString m_previous;
    QTemporaryDir m_dir;
};

// Collects what the error dialog would show, with the windows visible at
// that moment, instead of opening a modal dialog.
class ErrorLog
{
public:
    ErrorLog()
    {
        Toolkit::setErrorReporter([this](const QString &message) {
            m_messages << message;
            QStringList visible;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && !window->objectName().isEmpty())
                    visible << window->objectName();
            }
            visible.sort();
            m_visible << visible.join(QLatin1Char(','));
        });
    }
    ~ErrorLog() { Toolkit::resetErrorReporter(); }

    const QStringList &messages() const { return m_messages; }
    // The visible windows when each error was reported, e.g. "Form3".
    const QStringList &visibleWindows() const { return m_visible; }
    void clear()
    {
        m_messages.clear();
        m_visible.clear();
    }

private:
    QStringList m_messages;
    QStringList m_visible;
};

// The five windows for one test, created as start-up creates them.
class Forms
{
public:
    Forms() { createForms(); }
    ~Forms() { destroyForms(); }
};

// One test function's world: a fresh lesson folder with an intro text, the
// five windows over it, and the errors they report.
struct WindowsFixture
{
    void setUp()
    {
        dir = std::make_unique<LessonDir>();
        dir->write(QStringLiteral("a.txt"), "intro");
        forms = std::make_unique<Forms>();
        log = std::make_unique<ErrorLog>();
    }
    void tearDown()
    {
        log.reset();
        forms.reset();
        dir.reset();
    }

    std::unique_ptr<LessonDir> dir;
    std::unique_ptr<Forms> forms;
    std::unique_ptr<ErrorLog> log;
};

// A window of the program by its object name ("Form3").
inline QWidget *windowNamed(const QString &name)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name)
            return window;
    }
    return nullptr;
}

// Where the layout puts a control.
struct Placement
{
    const char *name;
    QRect geometry;
};

// The controls that are missing or not where the layout puts them, e.g.
// "Edit1 at QRect(0,0 100x30)".
inline QStringList misplaced(const QWidget *window, std::initializer_list<Placement> controls)
{
    QStringList wrong;
    for (const Placement &control : controls) {
        const QWidget *widget = window->findChild<QWidget *>(QLatin1String(control.name));
        if (!widget) {
            wrong << QLatin1String(control.name) + QStringLiteral(" missing");
        } else if (widget->geometry() != control.geometry) {
            const QRect g = widget->geometry();
            wrong << QStringLiteral("%1 at %2,%3 %4x%5")
                         .arg(QLatin1String(control.name))
                         .arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
        }
    }
    return wrong;
}

// The names of the program's visible windows, sorted and comma-separated.
inline QString visibleForms()
{
    QStringList visible;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName().startsWith(QLatin1String("Form")))
            visible << window->objectName();
    }
    visible.sort();
    return visible.join(QLatin1Char(','));
}
