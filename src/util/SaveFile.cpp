// Writing a file the user chose, whole or not at all.
#include "util/SaveFile.h"

#include <QSaveFile>
#include <QString>

namespace sorrel {

std::string saveFile(const std::string& path, const std::string& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString().toStdString();
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    if (!file.commit())
        return file.errorString().toStdString();
    return {};
}

} // namespace sorrel
