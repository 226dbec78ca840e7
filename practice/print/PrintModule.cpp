// The print module: the printer, the print dialog and the preview window.
#include "practice/print/PrintRequest.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>

extern "C" Q_DECL_EXPORT void numsysPracticePrint(QWidget *parent, const practice::PrintRequest &request,
                                                  practice::PrintOutcome &outcome)
{
    using practice::PrintOutcome;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(request.orientation);
    // Also the file name offered when printing to a file.
    printer.setDocName(request.documentName);
    if (request.preview) {
        QPrintPreviewDialog dialog(&printer, parent);
        dialog.setObjectName(request.dialogName);
        dialog.setWindowTitle(request.previewTitle);
        if (const QScreen *screen = parent ? parent->screen() : nullptr)
            dialog.resize(screen->availableSize() * 4 / 5);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&request](QPrinter *target) { request.paint(target); });
        // What the preview's own print button did is not told.
        dialog.exec();
        outcome.status = PrintOutcome::Cancelled;
        return;
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setObjectName(request.dialogName);
    if (dialog.exec() != QDialog::Accepted) {
        outcome.status = PrintOutcome::Cancelled;
        return;
    }
    request.paint(&printer);
    outcome.printerName = printer.printerName();
    outcome.outputFileName = printer.outputFileName();
    outcome.status = printer.printerState() == QPrinter::Error ? PrintOutcome::Failed : PrintOutcome::Printed;
}
