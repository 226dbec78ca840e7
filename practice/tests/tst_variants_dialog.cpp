// «Варианты для печати» as a teacher uses it: fields filled by objectName,
// the file, preview and print dialogs answered from a timer.
#include "VariantsTestSupport.h"

#include "practice/window/Printing.h"
#include "practice/window/VariantsDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <functional>

using namespace practice;

namespace {

// Answers the modal dialog of type T once it is up, so that the click that
// opens it can return; stops watching when it goes out of scope.
class ModalAnswer
{
public:
    // Call this before the click that opens the dialog. A modal dialog keeps that click from
    // returning, but its own event loop still delivers timer ticks, so the poll every 20 ms finds
    // it from inside. A modal widget of another type is left alone and the poll goes on.
    template <typename T>
    void arm(std::function<void(T *)> answer)
    {
        // The connection lives as long as the timer, so arming the same object again would leave
        // the earlier answer connected too. Use a new ModalAnswer for each dialog.
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, answer] {
            if (auto *dialog = qobject_cast<T *>(QApplication::activeModalWidget())) {
                // Stopped before answering, as the answer may run an event loop of its own and a
                // further tick would answer the same dialog twice.
                m_timer.stop();
                seen = true;
                answer(dialog);
            }
        });
        m_timer.start(20);
    }

    void saveAs(const QString &path)
    {
        // Typed as a person does: the dialog reads its folder in the background.
        arm<QFileDialog>([path](QFileDialog *dialog) {
            auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(path);
            // The cast is needed because accept is protected in QFileDialog but public in QDialog;
            // being virtual, it still runs the file dialog's own version.
            static_cast<QDialog *>(dialog)->accept(); // QFileDialog::accept checks the name
        });
    }

    // Set once a dialog of the awaited type has come up, before it is answered. Tests of refused
    // input check that it stays false.
    bool seen = false;

private:
    QTimer m_timer;
};

// A file that cannot be opened reads as empty, so a missing file fails the caller's check of its
// text or prefix.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Each test gets a new dialog from init, but m_dir is shared by the whole run. Give each test file
// names of its own, or a file left by one test can upset another's check that nothing was written.
class VariantsDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void noKindMeansAMessageAndNoFile();
    void savesThirtyVariantsAndTheKeyAsPdf();
    void exportsMoodleXmlAndGift();
    void previewShowsEveryPage();
    void printDialogCancelledPrintsNothing();
    void printsToTheChosenPrinter_data();
    void printsToTheChosenPrinter();
    void numberOutOfRangeIsRefused_data();
    void numberOutOfRangeIsRefused();
    void remembersTheSettingsLastUsed();
    void savingSuggestsTheSetsNameInDocuments();
    void everyFieldHasAMnemonicAndTabsInOrder();
    void writesOffTheWindowsThread();

private:
    // Gives null when no button has that object name, and the callers use the result at once, so
    // renaming a button in the dialog means renaming it here.
    QPushButton *button(const char *name) { return m_dialog->findChild<QPushButton *>(QLatin1String(name)); }
    void chooseSixKinds();

    // Owned by the fixture: made in init and deleted in cleanup. A test may replace it, provided
    // it deletes the old one first.
    VariantsDialog *m_dialog = nullptr;
    QTemporaryDir m_dir;
    QTemporaryDir m_home;
};

void VariantsDialogTest::initTestCase()
{
    // Remembered settings and the documents folder are the tests' own.
    QStandardPaths::setTestModeEnabled(true);
    // Has to be set before the first dialog is made and before the documents folder is asked for,
    // since the home folder is looked up from it.
    qputenv("HOME", m_home.path().toLocal8Bit());
    qunsetenv("XDG_DOCUMENTS_DIR");
    setPrintModulePath(QStringLiteral(PRACTICE_PRINT_MODULE));
}

// The stored settings are cleared before the dialog is built, because it takes up remembered
// values on construction; so every test starts from the defaults. Waiting for exposure gives the
// later checks of focus, visibility and geometry a window that is really on screen.
void VariantsDialogTest::init()
{
    QSettings().clear();
    m_dialog = new VariantsDialog;
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

// Qt Test runs this after each test, failed ones included, and one test also calls it by hand.
// Deleting null does nothing, so a second call is harmless.
void VariantsDialogTest::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
}

// Fixes the kinds, the seed and the date, so that a test can build the same variants again and
// compare. A failed check here returns from this helper and not from the calling test.
void VariantsDialogTest::chooseSixKinds()
{
    auto *kinds = m_dialog->findChild<QListWidget *>(QStringLiteral("kindsList"));
    QVERIFY(kinds);
    const QStringList wanted = {"convert-int:basic", "arithmetic:advanced", "codes:basic",
                                "oge10-sum:oge", "ege14-digits:ege", "ege5:ege"};
    int checked = 0;
    for (int row = 0; row < kinds->count(); ++row) {
        QListWidgetItem *item = kinds->item(row);
        // The two item roles are joined into one key: "ege5" and "ege" give "ege5:ege", the form
        // used in the wanted list.
        const QString id = item->data(Qt::UserRole).toString() + QLatin1Char(':') + item->data(Qt::UserRole + 1).toString();
        // Rows not wanted are unchecked explicitly, so the choice does not depend on what the
        // dialog ticks by default.
        item->setCheckState(wanted.contains(id) ? Qt::Checked : Qt::Unchecked);
        checked += wanted.contains(id);
    }
    // Fewer than six means a kind or level in the list above no longer matches a row.
    QCOMPARE(checked, 6);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("seedEdit"))->setText(QStringLiteral("2026"));
    m_dialog->findChild<QDateEdit *>(QStringLiteral("dateEdit"))->setDate(QDate(2026, 9, 1));
}

void VariantsDialogTest::noKindMeansAMessageAndNoFile()
{
    auto *kinds = m_dialog->findChild<QListWidget *>(QStringLiteral("kindsList"));
    // Without this an empty list would pass the test with nothing unchecked.
    QVERIFY(kinds->count() > 10);
    for (int row = 0; row < kinds->count(); ++row)
        kinds->item(row)->setCheckState(Qt::Unchecked);
    ModalAnswer modal;
    // Armed although no dialog is expected: if one did open, it would be answered and show up in
    // seen instead of blocking the test.
    modal.saveAs(m_dir.filePath(QStringLiteral("none.pdf")));
    button("savePdfButton")->click();
    QVERIFY(!modal.seen);
    QVERIFY(m_dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text().contains(QStringLiteral("Отметьте")));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("none.pdf"))));
}

void VariantsDialogTest::savesThirtyVariantsAndTheKeyAsPdf()
{
    chooseSixKinds();
    // With the settings cleared in init, these are the dialog's defaults: 30 variants of 6 tasks,
    // with the key.
    QCOMPARE(m_dialog->findChild<QSpinBox *>(QStringLiteral("variantsCountSpin"))->value(), 30);
    QCOMPARE(m_dialog->findChild<QSpinBox *>(QStringLiteral("tasksPerVariantSpin"))->value(), 6);
    QVERIFY(m_dialog->findChild<QCheckBox *>(QStringLiteral("withKeyCheck"))->isChecked());
    const QString path = m_dir.filePath(QStringLiteral("class.pdf"));
    ModalAnswer modal;
    modal.saveAs(path);
    button("savePdfButton")->click();
    QVERIFY(modal.seen);
    // Writing goes on after the click returns. The macro keeps the event loop running while it
    // waits, so the dialog can learn that the work is done.
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isWriting(), 60000);
    const QString status = m_dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
    QVERIFY2(status.contains(QStringLiteral("Сохранено")), qPrintable(status));

    if (!testing::havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    // In the order drawn, which keeps raised digits inline.
    const QString text = testing::poppler(QStringLiteral("pdftotext"), contents(path), {QStringLiteral("-raw")}).simplified();
    // Built a second time from the dialog's settings, not read from the file. The comparison holds
    // because equal settings, seed included, give equal variants.
    const VariantSet set = buildVariants(m_dialog->settings());
    for (const Variant &variant : set.variants)
        for (const Task &task : variant.tasks)
            QVERIFY2(text.contains(testing::asPrinted(task.text)), qPrintable(task.text));
    // The key after the variants, with the seed and the same answers.
    const int key = text.indexOf(QStringLiteral("Ключ к вариантам"));
    // Also fails if the key is missing: indexOf then gives -1, which is not greater than any
    // position.
    QVERIFY(key > text.indexOf(QStringLiteral("Вариант 30 ")));
    QVERIFY(text.indexOf(QStringLiteral("Серия 2026"), key) > key);
    const QStringList keyPages = testing::poppler(QStringLiteral("pdftotext"), contents(path), {QStringLiteral("-layout")})
                                     .split(QLatin1Char('\f'));
    // Searching a string list by expression must match a whole entry, hence the .* on both sides
    // and (?s) to let it cross line ends. Taking the pages from there on keeps a "30" on a
    // variant's page from being read as the key's row.
    const QString keyText = keyPages.mid(keyPages.indexOf(QRegularExpression(QStringLiteral("(?s).*Ключ к вариантам.*")))).join(QString());
    QStringList answers{QStringLiteral("30")};
    // The last variant is number 30. Hyphens become the minus sign the key is printed with.
    for (const Task &task : set.variants.constLast().tasks)
        answers.append(QString(task.answer).replace(QLatin1Char('-'), QStringLiteral("−")));
    // Seven cells: the variant's number and its six answers.
    QCOMPARE(testing::layoutRow(keyText, QStringLiteral("30"), 7), answers);
}

void VariantsDialogTest::exportsMoodleXmlAndGift()
{
    chooseSixKinds();
    m_dialog->findChild<QSpinBox *>(QStringLiteral("variantsCountSpin"))->setValue(5);
    const QString xmlPath = m_dir.filePath(QStringLiteral("class.xml"));
    ModalAnswer modal;
    modal.saveAs(xmlPath);
    button("exportMoodleButton")->click();
    QVERIFY(modal.seen);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isWriting(), 60000);
    QXmlStreamReader xml(contents(xmlPath));
    int questions = 0;
    // Category entries are question elements as well, so they are left out of the count. The loop
    // also ends on malformed XML, which is why the error is checked after it.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("question")
            && xml.attributes().value(QStringLiteral("type")) != QLatin1String("category"))
            ++questions;
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // 5 variants of 6 tasks each.
    QCOMPARE(questions, 30);

    // The same button serves both formats; here the suffix of the chosen path is what differs.
    const QString giftPath = m_dir.filePath(QStringLiteral("class.gift"));
    ModalAnswer giftModal;
    giftModal.saveAs(giftPath);
    button("exportMoodleButton")->click();
    QVERIFY(giftModal.seen);
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isWriting(), 60000);
    const QString gift = QString::fromUtf8(contents(giftPath));
    QVERIFY(gift.startsWith(QStringLiteral("$CATEGORY: ")));
    // The leading line break ties each match to the start of a line. No question is missed, as the
    // first line is the category.
    QCOMPARE(gift.count(QStringLiteral("\n::Вариант ")), 30);
}

void VariantsDialogTest::previewShowsEveryPage()
{
    chooseSixKinds();
    int pages = 0;
    ModalAnswer modal;
    // Capturing pages by reference works because the click returns after the dialog has closed. If
    // no preview widget is found, pages stays 0 and the last check fails.
    modal.arm<QPrintPreviewDialog>([&pages](QPrintPreviewDialog *dialog) {
        if (auto *preview = dialog->findChild<QPrintPreviewWidget *>())
            pages = preview->pageCount();
        dialog->reject();
    });
    button("previewButton")->click();
    QVERIFY(modal.seen);
    // Thirty variants on pages of their own, then the key.
    QVERIFY2(pages > 30, qPrintable(QString::number(pages)));
}

void VariantsDialogTest::printDialogCancelledPrintsNothing()
{
    chooseSixKinds();
    const QString before = m_dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
    ModalAnswer modal;
    modal.arm<QPrintDialog>([](QPrintDialog *dialog) { dialog->reject(); });
    button("printButton")->click();
    QVERIFY(modal.seen);
    // An unchanged status shows that the cancelled dialog was not reported as a print.
    QCOMPARE(m_dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text(), before);
}

void VariantsDialogTest::printsToTheChosenPrinter_data()
{
    QTest::addColumn<bool>("intoFolder");
    QTest::newRow("a file") << false;
    // A print that cannot start says so instead of reporting it sent.
    QTest::newRow("a folder") << true;
}

void VariantsDialogTest::printsToTheChosenPrinter()
{
    QFETCH(bool, intoFolder);
    chooseSixKinds();
    m_dialog->findChild<QSpinBox *>(QStringLiteral("variantsCountSpin"))->setValue(3);
    // A folder cannot be opened as an output file, which makes the print fail at its start.
    const QString path = intoFolder ? m_dir.path() : m_dir.filePath(QStringLiteral("printed.pdf"));
    ModalAnswer modal;
    // No printer here: the dialog's own «print to file» stands in for one.
    modal.arm<QPrintDialog>([path](QPrintDialog *dialog) {
        auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        QVERIFY(name);
        name->setText(path);
        dialog->accept();
    });
    button("printButton")->click();
    QVERIFY(modal.seen);
    // Read straight after the click with no waiting, so printing has to set its message before the
    // click returns.
    const QString status = m_dialog->findChild<QLabel *>(QStringLiteral("statusLabel"))->text();
    if (intoFolder) {
        QVERIFY2(status.startsWith(QStringLiteral("Не удалось напечатать")), qPrintable(status));
        return;
    }
    QVERIFY2(status.startsWith(QStringLiteral("Отправлено на печать")), qPrintable(status));
    if (!testing::havePoppler())
        QSKIP("pdftotext (poppler-utils) is not installed");
    const QString text = testing::poppler(QStringLiteral("pdftotext"), contents(path));
    QVERIFY2(text.contains(QStringLiteral("Вариант 3")) && text.contains(QStringLiteral("Ключ к вариантам")),
             qPrintable(text.left(200)));
}

void VariantsDialogTest::numberOutOfRangeIsRefused_data()
{
    QTest::addColumn<QString>("spin");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("message");
    QTest::newRow("600 variants") << "variantsCountSpin" << 600 << "от 1 до 500, а не 600";
    QTest::newRow("no variants") << "variantsCountSpin" << 0 << "от 1 до 500, а не 0";
    QTest::newRow("31 tasks") << "tasksPerVariantSpin" << 31 << "от 1 до 30, а не 31";
    QTest::newRow("no tasks") << "tasksPerVariantSpin" << 0 << "от 1 до 30, а не 0";
}

void VariantsDialogTest::numberOutOfRangeIsRefused()
{
    QFETCH(QString, spin);
    QFETCH(int, value);
    QFETCH(QString, message);
    chooseSixKinds();
    auto *field = m_dialog->findChild<QSpinBox *>(spin);
    // Typed digit by digit, as a teacher does.
    field->setFocus();
    // Selected so that the typed digits replace the old value instead of being added to it.
    field->selectAll();
    QTest::keyClicks(field, QString::number(value));
    // The spin box has to take the number as typed. If its own range stopped at the limits, it
    // would refuse or alter the value and the dialog's message could not be tested.
    QCOMPARE(field->value(), value);
    const QString path = m_dir.filePath(QStringLiteral("refused.pdf"));
    ModalAnswer modal;
    modal.saveAs(path);
    button("savePdfButton")->click();
    // The refusal comes before the file dialog, not after a name has been chosen.
    QVERIFY(!modal.seen);
    QVERIFY(!QFile::exists(path));
    auto *status = m_dialog->findChild<QLabel *>(QStringLiteral("statusLabel"));
    QVERIFY2(status->text().contains(message), qPrintable(status->text()));
    // The value stays as typed, to be put right.
    QCOMPARE(field->value(), value);
    // The message pushes nothing under itself.
    QApplication::processEvents();
    const QRect shown = status->geometry();
    // Direct children share the dialog's coordinates with the status label, so their rectangles
    // can be compared; deeper widgets are placed relative to their own parents.
    for (QWidget *other : m_dialog->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (other != status && other->isVisible())
            QVERIFY2(!shown.intersects(other->geometry()), qPrintable(other->objectName()));
}

void VariantsDialogTest::remembersTheSettingsLastUsed()
{
    chooseSixKinds();
    m_dialog->findChild<QSpinBox *>(QStringLiteral("variantsCountSpin"))->setValue(4);
    m_dialog->findChild<QSpinBox *>(QStringLiteral("tasksPerVariantSpin"))->setValue(5);
    m_dialog->findChild<QCheckBox *>(QStringLiteral("twoUpCheck"))->setChecked(true);
    m_dialog->findChild<QLineEdit *>(QStringLiteral("titleEdit"))->setText(QStringLiteral("8А"));
    const VariantSettings used = m_dialog->settings();
    ModalAnswer modal;
    modal.saveAs(m_dir.filePath(QStringLiteral("kept.pdf")));
    button("savePdfButton")->click();
    QVERIFY(modal.seen);

    // Deletes the first dialog, so the second can get these values from the stored settings alone.
    // Writing is not waited for and may still be running at this point.
    cleanup();
    m_dialog = new VariantsDialog;
    const VariantSettings again = m_dialog->settings();
    QCOMPARE(again.variants, 4);
    QCOMPARE(again.tasksPerVariant, 5);
    QCOMPARE(again.seed, quint64(2026));
    QCOMPARE(kindsText(again.kinds), kindsText(used.kinds));
    QVERIFY(again.twoUp);
    QCOMPARE(again.title, QStringLiteral("8А"));

    // «Новая серия» draws another.
    auto *seed = m_dialog->findChild<QLineEdit *>(QStringLiteral("seedEdit"));
    QStringList drawn{seed->text()};
    for (int i = 0; i < 3; ++i) {
        button("newSeedButton")->click();
        drawn.append(seed->text());
    }
    // Four seeds are compared, 2026 and three draws, and two different ones are enough, so a
    // chance repeat does not fail the test.
    drawn.removeDuplicates();
    QVERIFY(drawn.size() > 1);
}

void VariantsDialogTest::savingSuggestsTheSetsNameInDocuments()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Checked before the folder is created, so that nothing is made in the user's real home.
    QVERIFY(documents.startsWith(m_home.path()));
    QVERIFY(QDir().mkpath(documents));
    chooseSixKinds();
    QString suggested;
    ModalAnswer modal;
    modal.arm<QFileDialog>([&suggested](QFileDialog *dialog) {
        suggested = QDir(dialog->directory()).filePath(dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->text());
        dialog->reject();
    });
    button("savePdfButton")->click();
    QVERIFY(modal.seen);
    QCOMPARE(suggested, QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                            .filePath(QStringLiteral("Варианты, серия 2026.pdf")));
}

void VariantsDialogTest::everyFieldHasAMnemonicAndTabsInOrder()
{
    QSet<QChar> keys;
    // False when there is no ampersand, when it is the last character, or when its letter is
    // taken. Case is ignored: "&Тема" and "&тест" would clash on "т".
    const auto mnemonic = [&keys](const QString &text) {
        const int at = text.indexOf(QLatin1Char('&'));
        if (at < 0 || at + 1 >= text.size())
            return false;
        const QChar key = text.at(at + 1).toLower();
        if (keys.contains(key))
            return false;
        keys.insert(key);
        return true;
    };
    for (const QLabel *label : m_dialog->findChildren<QLabel *>()) {
        if (label->objectName() == QLatin1String("statusLabel"))
            continue;
        QVERIFY2(mnemonic(label->text()), qPrintable(label->text()));
        // A label's mnemonic moves the focus to its buddy; without one the key would lead nowhere.
        QVERIFY2(label->buddy(), qPrintable(label->text()));
    }
    for (const QCheckBox *check : m_dialog->findChildren<QCheckBox *>())
        QVERIFY2(mnemonic(check->text()), qPrintable(check->text()));
    // Uses the same set of letters, so this button may not repeat one from a label or check box.
    QVERIFY(mnemonic(button("newSeedButton")->text()));

    // Tab goes down the fields as they stand.
    const QStringList order = {"variantsCountSpin", "tasksPerVariantSpin", "kindsList", "seedEdit", "newSeedButton",
                               "dateEdit", "titleEdit", "twoUpCheck", "withKeyCheck", "withWorkingCheck", "previewButton"};
    QWidget *widget = m_dialog->findChild<QWidget *>(order.constFirst());
    // From variantsCountSpin the walk passes over its inner line edit and should stop at
    // tasksPerVariantSpin. A field out of place shows as the wrong name in the comparison.
    for (const QString &next : order.mid(1)) {
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible())
            widget = widget->nextInFocusChain();
        // A spin box's and a date edit's own line edit stand for them.
        while (widget->objectName().isEmpty() || widget->objectName() == QLatin1String("qt_spinbox_lineedit"))
            widget = widget->nextInFocusChain();
        QCOMPARE(widget->objectName(), next);
    }
}

void VariantsDialogTest::writesOffTheWindowsThread()
{
    chooseSixKinds();
    // 200 variants with working make the job long enough to be caught still running after the
    // click.
    m_dialog->findChild<QSpinBox *>(QStringLiteral("variantsCountSpin"))->setValue(200);
    m_dialog->findChild<QCheckBox *>(QStringLiteral("withWorkingCheck"))->setChecked(true);
    const QString path = m_dir.filePath(QStringLiteral("big.pdf"));
    ModalAnswer modal;
    modal.saveAs(path);
    button("savePdfButton")->click();
    QVERIFY(modal.seen);
    // Back in the event loop while the pages are laid out: the actions wait,
    // «Закрыть» does not.
    QVERIFY(m_dialog->isWriting());
    QVERIFY(!button("savePdfButton")->isEnabled());
    QVERIFY(!button("exportMoodleButton")->isEnabled());
    QVERIFY(button("closeButton")->isEnabled());
    // The file must not be there under its chosen name while writing is under way.
    QVERIFY(!QFile::exists(path));
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->isWriting(), 120000);
    QVERIFY(button("savePdfButton")->isEnabled());
    // A missing file reads as empty and fails here too.
    QVERIFY(contents(path).startsWith("%PDF"));
}

QTEST_MAIN(VariantsDialogTest)
#include "tst_variants_dialog.moc"
