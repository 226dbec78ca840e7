#include "ui/Forms.h"

#include "assets/Pictures.h"
#include "toolkit/Handler.h"
#include "toolkit/Locale.h"
#include "ui/Unit1.h"
#include "ui/Unit2.h"
#include "ui/Unit3.h"
#include "ui/Unit4.h"
#include "toolkit/Style.h"
#include "ui/Unit5.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

#include <functional>
#include <optional>

namespace {

// Binds the global name before the creation handler runs, so the handler can
// reach its own window through it; an error there leaves the window as far
// as the handler got.
template <typename Window>
void create(Window *&instance, const std::function<void(Window *)> &prepare = nullptr)
{
    instance = new Window;
    Window *window = instance;
    if (prepare)
        prepare(window);
    Toolkit::runHandler([window] { window->FormCreate(); });
}

template <typename Window>
void destroy(Window *&instance)
{
    delete instance;
    instance = nullptr;
}

// Start-up's last step, waiting for the start window's first paint. Nothing
// else is drawn before it, and the pupil's first input never finds a
// content window missing.
class ContentFormsLater : public QObject
{
public:
    // Watches from now on: not while an error dialog of the intro text's
    // read is open.
    void arm() { qApp->installEventFilter(this); }

    // What start-up read of the intro text; none when that failed.
    std::optional<QString> introText;

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Paint:
            if (!m_queued && object->isWidgetType()
                && static_cast<QWidget *>(object)->window() == Form1) {
                m_queued = true;
                // Queued calls run once the paint has been flushed to the screen.
                QMetaObject::invokeMethod(this, [] { createContentForms(); }, Qt::QueuedConnection);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::TouchBegin:
        case QEvent::Close:
            createContentForms();
            break;
        default:
            break;
        }
        return false;
    }

private:
    bool m_queued = false;
};

QPointer<ContentFormsLater> &pendingContentForms()
{
    static QPointer<ContentFormsLater> pending;
    return pending;
}

void dropPendingContentForms()
{
    if (ContentFormsLater *pending = pendingContentForms()) {
        pendingContentForms() = nullptr;
        qApp->removeEventFilter(pending);
        // It may be inside its own event filter just now.
        pending->deleteLater();
    }
}

} // namespace

void createForms()
{
    create(Form1);
    create(Form2);
    create(Form3);
    create(Form4);
    create(Form5);
}

void createContentForms()
{
    if (!pendingContentForms())
        return;
    std::optional<QString> introText = std::move(pendingContentForms()->introText);
    dropPendingContentForms();
    create<TForm2>(Form2, [&](TForm2 *window) { window->takeIntroText(std::move(introText)); });
    create(Form3);
    create(Form4);
    create(Form5);
}

void destroyForms()
{
    dropPendingContentForms();
    destroy(Form5);
    destroy(Form4);
    destroy(Form3);
    destroy(Form2);
    destroy(Form1);
}

void setUpApplication()
{
    useApplicationStyle();
    Toolkit::setApplicationTitle(
        Toolkit::titleFromExecutablePath(QCoreApplication::applicationFilePath()));
    Toolkit::installFontSubstitutions();
    Toolkit::installRussianQtTexts();
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMSYS_APP_ID));
    // The built-in icon: a theme lookup or an image decoder costs more
    // start-up than it gives.
    QApplication::setWindowIcon(Assets::programIcon());
}

void startUp()
{
    setUpApplication();
    // An error dialog now is the only window; closing it must not end the
    // program.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    create(Form1);
    dropPendingContentForms();
    auto *later = new ContentFormsLater;
    pendingContentForms() = later;
    // Only the intro window's widgets wait for the first paint: its text is
    // read, and a failure reported, before any window is visible.
    Toolkit::runHandler([later] { later->introText = TForm2::readIntroText(); });
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    later->arm();
    Form1->show();
}
