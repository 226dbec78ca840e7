#pragma once

#include "practice/print/PrintRequest.h"

namespace practice {

// Opens the print dialog (or the preview) through the print module, loaded
// at the first print. A module that cannot be loaded gives a failed outcome
// whose error says why. Exceptions from request.paint are caught and told the
// same way: none crosses the dialog's event loop.
PrintOutcome print(QWidget *parent, const PrintRequest &request);

// What kept a failed print from its paper, for a message: the outcome's
// error, or that its printer is not there.
QString failureReason(const PrintOutcome &outcome);

// Where the module is looked for: the program's folder joined with the
// relative path from the installed program to the installed module.
QString printModulePath();
// For a program laid out otherwise, such as a test: the module's file.
void setPrintModulePath(const QString &path);

} // namespace practice
