#include "practice/teacher/OutputFiles.h"

#include "practice/engine/InputError.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <memory>
#include <vector>

namespace practice {

void writeOutputFiles(const QList<OutputFile> &files)
{
    std::vector<std::unique_ptr<QSaveFile>> saves;
    for (const OutputFile &file : files) {
        const QString absolute = QFileInfo(file.path).absoluteFilePath();
        for (const auto &save : saves)
            if (QFileInfo(save->fileName()).absoluteFilePath() == absolute)
                throw InputError(QStringLiteral("Файл «%1» указан дважды.").arg(file.path));
        auto save = std::make_unique<QSaveFile>(file.path);
        if (QFileInfo(file.path).isDir())
            throw InputError(QStringLiteral("Не удалось записать «%1»: это папка.").arg(file.path));
        if (!save->open(QIODevice::WriteOnly))
            throw InputError(QStringLiteral("Не удалось записать «%1»: %2.").arg(file.path, save->errorString()));
        if (save->write(file.bytes) != file.bytes.size())
            throw InputError(QStringLiteral("Не удалось записать «%1»: %2.").arg(file.path, save->errorString()));
        saves.push_back(std::move(save));
    }
    // Leaving this function by an exception discards every temporary file.
    for (const auto &save : saves)
        if (!save->commit())
            throw InputError(QStringLiteral("Не удалось записать «%1»: %2.").arg(save->fileName(), save->errorString()));
}

} // namespace practice
