#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace practice {

struct OutputFile
{
    QString path;
    QByteArray bytes;
};

// Writes every file or none: each goes to a temporary file in its own folder,
// and the temporary files are renamed over their targets only once all of
// them are written. Throws InputError naming the file that failed.
void writeOutputFiles(const QList<OutputFile> &files);

} // namespace practice
