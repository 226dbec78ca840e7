#pragma once

#include <QMainWindow>

namespace Toolkit {

// Cream, the background of the content windows.
inline constexpr QRgb CreamColor = qRgb(255, 251, 240);

// Layout sizes are outer sizes of a window with caption, borders and a menu
// bar of fixed height. Here the frame belongs to the window manager, so an
// outer size maps to a fixed client area (600 x 500 gives 584 x 442 below the
// menu bar) and Qt's own menu bar adds its real height.
inline constexpr int FrameWidth = 16;
inline constexpr int FrameHeight = 39;
inline constexpr int LayoutMenuBarHeight = 19;

// A top-level window of the program. It is centred on the screen the first
// time it is shown and keeps its place afterwards; the start window instead
// fits itself to its content and cannot be resized.
class Form : public QMainWindow
{
public:
    explicit Form(QWidget *parent = nullptr);

    // Sets the client size for that outer size. The frame this implies is
    // what first-show centring counts until the real frame is known.
    void setOuterSize(int width, int height);
    QSize clientSizeForOuter(int width, int height) const;

    void setFitToContent(bool fit) { m_fitToContent = fit; }
    void setCreamBackground();

    // Common finishing after setupUi: pixel fonts, named menu actions,
    // Enter on a focused button presses it, no status bar.
    void finishLayout();

    void setVisible(bool visible) override;

private:
    void placeOnFirstShow();

    bool m_placed = false;
    QSize m_nominalFrame{0, 0};
    bool m_fitToContent = false;
};

// The two orders of moving from one window to another. Both leave the
// target visible and active and the source hidden.
void switchHideFirst(QWidget *source, QWidget *target);
void switchShowFirst(QWidget *source, QWidget *target);

} // namespace Toolkit
