#pragma once

// What the window asks of its print module, the one part of «Практикум»
// that opens Qt Print Support: a program that never prints never loads it.

#include <QPageLayout>
#include <QString>

#include <functional>

class QPagedPaintDevice;
class QWidget;

namespace practice {

struct PrintRequest
{
    QString documentName;
    // The dialog's object name, and the preview window's title.
    QString dialogName;
    QString previewTitle;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    // A preview window with its own print button instead of the print dialog.
    bool preview = false;
    // Draws the pages on the printer chosen (several times in a preview).
    std::function<void(QPagedPaintDevice *)> paint;
};

struct PrintOutcome
{
    enum Status { Cancelled, Printed, Failed };
    Status status = Cancelled;
    // For a print that failed: the printer and the file printed to, if any,
    // or what kept printing from starting at all.
    QString printerName;
    QString outputFileName;
    QString error;
};

// The module's one function, looked up by this name.
using PrintFunction = void (*)(QWidget *parent, const PrintRequest &request, PrintOutcome &outcome);
inline constexpr char kPrintFunctionName[] = "numsysPracticePrint";

} // namespace practice
