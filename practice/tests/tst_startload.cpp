// What a start of «Практикум» loads beside its first page: the window's icon
// from pixels compiled in, no image-format plugin for a menu bar button that
// is not shown, and no Qt Print Support before the first print. Offscreen,
// with the style the program sets.
#include "practice/window/PracticeWindow.h"
#include "practice/window/WindowIcon.h"
#include "WindowTestSupport.h"
#include "toolkit/Style.h"

#include <QFile>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace practice;
using namespace practice::testing;

namespace {

// The files mapped into this process whose paths contain part.
QStringList mapped(const QByteArray &part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    QStringList result;
    for (const QByteArray &line : maps.readAll().split('\n'))
        if (line.contains(part))
            result << QString::fromUtf8(line.mid(line.lastIndexOf(' ') + 1));
    result.removeDuplicates();
    return result;
}

QStringList loadedImagePlugins()
{
    return mapped("/imageformats/");
}

QImage pixels(const QImage &image)
{
    return image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
}

} // namespace

class TestStartLoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowLoadsNoImagePluginNorPrintSupport();
    void iconIsItsPngsPixels();
};

void TestStartLoad::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("numsys-tests"));
    QCoreApplication::setApplicationName(QStringLiteral("tst_startload"));
    QSettings().clear();
    useApplicationStyle();
}

void TestStartLoad::windowLoadsNoImagePluginNorPrintSupport()
{
    QTemporaryDir logs;
    QVERIFY(logs.isValid());
    QVERIFY(loadedImagePlugins().isEmpty());
    PracticeWindow window(logs.path());
    window.setWindowIcon(practiceIcon());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(loadedImagePlugins().isEmpty(), qPrintable(loadedImagePlugins().join(QLatin1Char(' '))));
    // Nor does it open Qt Print Support, which only printing needs.
    QVERIFY2(mapped("libQt6PrintSupport").isEmpty(), qPrintable(mapped("libQt6PrintSupport").join(QLatin1Char(' '))));

    // The extension button's icon, once asked for, is the style's own.
    auto *extension = window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(extension);
    QStyle *base = qobject_cast<QProxyStyle *>(QApplication::style())->baseStyle();
    const QIcon expected = base->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    QVERIFY(!expected.isNull());
    QCOMPARE(extension->icon().availableSizes(), expected.availableSizes());
    QCOMPARE(pixels(extension->icon().pixmap(16).toImage()), pixels(expected.pixmap(16).toImage()));
    QVERIFY(!extension->icon().pixmap(16).toImage().isNull());
}

void TestStartLoad::iconIsItsPngsPixels()
{
    const QIcon icon = practiceIcon();
    QList<QSize> sizes;
    for (const int size : practiceIconSizes()) {
        sizes << QSize(size, size);
        // The PNG the desktop shows, decoded here by Qt's own reader.
        const QImage png(QStringLiteral(PRACTICE_ICON_DIR "/%1x%1/" PRACTICE_APP_ID ".png").arg(size));
        QCOMPARE(png.size(), QSize(size, size));
        const QImage shown = icon.pixmap(QSize(size, size)).toImage();
        QCOMPARE(shown.size(), QSize(size, size));
        QCOMPARE(pixels(shown), pixels(png));
    }
    QCOMPARE(icon.availableSizes(), sizes);
}

QTEST_MAIN(TestStartLoad)
#include "tst_startload.moc"
