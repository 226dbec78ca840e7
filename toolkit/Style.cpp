#include "toolkit/Style.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QWidget>

#include <functional>

namespace {

// An icon made only when first drawn or measured.
class IconWhenUsed : public QIconEngine
{
public:
    explicit IconWhenUsed(std::function<QIcon()> make) : m_make(std::move(make)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QIconEngine *clone() const override { return new IconWhenUsed(*this); }

private:
    const QIcon &icon()
    {
        if (m_make) {
            m_icon = m_make();
            m_make = nullptr;
        }
        return m_icon;
    }

    std::function<QIcon()> m_make;
    QIcon m_icon;
};

// The application's own style, except that the overflow button every menu
// bar makes gets its icon only if it is ever shown: loading it runs Qt's
// image readers, their plugins and libpng, for a button that never appears.
class Style : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option,
                       const QWidget *widget) const override
    {
        // An option cannot be kept for later; the menu bar passes none.
        if (icon != SP_ToolBarHorizontalExtensionButton || option)
            return QProxyStyle::standardIcon(icon, option, widget);
        const QPointer<QStyle> style = baseStyle();
        const QPointer<const QWidget> owner = widget;
        return QIcon(new IconWhenUsed([style, owner, icon] {
            return style ? style->standardIcon(icon, nullptr, owner) : QIcon();
        }));
    }
};

} // namespace

void useApplicationStyle()
{
    // The style chosen for the application (by the desktop, -style or
    // QT_STYLE_OVERRIDE) stays the one that draws.
    if (!dynamic_cast<Style *>(QApplication::style()))
        QApplication::setStyle(new Style(QStyleFactory::create(QApplication::style()->name())));
}
