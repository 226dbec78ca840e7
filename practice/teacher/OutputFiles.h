#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

namespace practice {

// Takes the next piece of a file being written; throws InputError when the write fails.
using ByteSink = std::function<void(const QByteArray &)>;

struct OutputFile
{
    QString path;
    QByteArray bytes;
    // When set, the file's bytes instead, handed piece by piece to the sink
    // as they are made, so that a large file is never held whole. An
    // exception it throws fails the whole write as a failed disk would.
    std::function<void(const ByteSink &)> write = {};
};

// Writes every file or none. Each goes to a temporary file beside its
// target, written, flushed to disk and closed, all checked; only once all of
// them are so are they renamed over their targets, and a rename that fails
// puts the earlier ones back. A name through a link writes the file linked
// to. Refused: a folder, a device, a FIFO or a socket as a target, and one
// file under two names. Throws InputError naming the file that failed; every
// old file is then as it was.
void writeOutputFiles(const QList<OutputFile> &files);

} // namespace practice
