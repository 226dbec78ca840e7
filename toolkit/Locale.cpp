#include "toolkit/Locale.h"

#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <cmath>

namespace Toolkit {

void installFontSubstitutions()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                               {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")});
    QFont::insertSubstitutions(QStringLiteral("Bookman Old Style"),
                               {QStringLiteral("URW Bookman"), QStringLiteral("URW Bookman L"),
                                QStringLiteral("DejaVu Serif")});
}

namespace {

void toPixels(QWidget *widget)
{
    QFont font = widget->font();
    if (font.pointSizeF() <= 0)
        return;
    font.setPixelSize(int(std::lround(font.pointSizeF() * 96.0 / 72.0)));
    widget->setFont(font);
}

} // namespace

void usePixelFonts(QWidget *window)
{
    // Only fonts set explicitly are converted; the rest inherit them.
    toPixels(window);
    for (QWidget *child : window->findChildren<QWidget *>()) {
        if (child->testAttribute(Qt::WA_SetFont))
            toPixels(child);
    }
}

bool installRussianQtTexts()
{
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *candidate = new QTranslator(QCoreApplication::instance());
    if (!candidate->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

} // namespace Toolkit
