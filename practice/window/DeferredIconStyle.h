#pragma once

#include <QProxyStyle>

namespace practice {

// The application's style, with the icons of the tool bar and menu bar
// extension buttons read when first drawn. The menu bar asks for its
// extension button's icon when it is built, and Qt reads that icon's files
// with no format named, which loads every image-format plugin to ask it; the
// button shows only when the menus do not fit.
class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // key: the style to draw with, as QStyleFactory names it.
    explicit DeferredIconStyle(const QString &key);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace practice
