#include "toolkit/Form.h"

#include "toolkit/Locale.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>

namespace Toolkit {

Form::Form(QWidget *parent) : QMainWindow(parent) {}

QSize Form::clientSizeForOuter(int width, int height) const
{
    const int menu = menuWidget() ? LayoutMenuBarHeight : 0;
    return {width - FrameWidth, height - FrameHeight - menu};
}

void Form::setOuterSize(int width, int height)
{
    QSize size = clientSizeForOuter(width, height);
    if (menuWidget())
        size.rheight() += menuWidget()->sizeHint().height();
    resize(size);
    // What the frame and the menu bar add to the client, as far as known
    // before the window manager has framed the window.
    m_nominalFrame = QSize(width, height) - size;
}

void Form::setCreamBackground()
{
    QWidget *client = centralWidget();
    QPalette palette = client->palette();
    palette.setColor(QPalette::Window, QColor(CreamColor));
    client->setPalette(palette);
    client->setAutoFillBackground(true);
}

void Form::finishLayout()
{
    usePixelFonts(this);
    // The menu bar keeps the system's menu font, like the menus it opens.
    if (auto *bar = qobject_cast<QMenuBar *>(menuWidget())) {
        bar->setFont(QApplication::font(bar));
        // F10 opens the menu bar from the keyboard, as on other desktops;
        // the entries themselves have no shortcuts.
        auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
        f10->setObjectName(QStringLiteral("MenuShortcut"));
        connect(f10, &QShortcut::activated, bar, [bar] {
            const QList<QAction *> entries = bar->actions();
            if (!entries.isEmpty())
                bar->setActiveAction(entries.first());
        });
    }
    if (QStatusBar *bar = findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
        delete bar;
    // uic names a submenu but not the action that opens it; the action is what
    // the menu bar shows, so it carries the entry's name and enabled state.
    for (QMenu *menu : findChildren<QMenu *>()) {
        menu->menuAction()->setObjectName(menu->objectName());
        menu->menuAction()->setEnabled(menu->isEnabled());
    }
    for (QPushButton *button : findChildren<QPushButton *>())
        button->setAutoDefault(true);
    // Labels are as large as their text in the face actually used.
    for (QLabel *label : findChildren<QLabel *>())
        label->adjustSize();
}

void Form::placeOnFirstShow()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Centred on the screen the program starts on, not across all monitors.
    const QRect desktop = screen->geometry();
    // The outer size the window has now. Before the first show the window
    // manager's frame is not known, so the size set as the outer one counts.
    QSize outer = frameGeometry().size();
    if (outer == size())
        outer += m_nominalFrame;
    const int x = std::max(0, (desktop.width() - outer.width()) / 2);
    const int y = std::max(0, (desktop.height() - outer.height()) / 2);
    move(desktop.x() + x, desktop.y() + y);
}

void Form::setVisible(bool visible)
{
    if (visible && !m_placed) {
        m_placed = true;
        placeOnFirstShow();
        if (m_fitToContent && centralWidget())
            setFixedSize(centralWidget()->childrenRect().united(QRect(0, 0, 1, 1)).size());
    }
    QMainWindow::setVisible(visible);
}

void switchHideFirst(QWidget *source, QWidget *target)
{
    source->hide();
    target->show();
    target->raise();
    target->activateWindow();
}

void switchShowFirst(QWidget *source, QWidget *target)
{
    target->show();
    target->raise();
    target->activateWindow();
    source->hide();
}

} // namespace Toolkit
