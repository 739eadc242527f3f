// Walks a folder without following links and hashes each regular file.
#include "FolderSnapshot.h"

#include <QCryptographicHash>
#include <QFile>

#include <filesystem>
#include <system_error>

namespace sorrel::test {

namespace fs = std::filesystem;

std::map<std::string, std::string> FolderSnapshot::take(const std::string& root)
{
    std::map<std::string, std::string> entries;
    std::error_code error;
    // A root that is itself a regular file gives a single entry under the empty key.
    if (fs::is_regular_file(root, error)) {
        QFile file(QString::fromStdString(root));
        file.open(QIODevice::ReadOnly);
        entries[""] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
                          .toHex()
                          .toStdString();
        return entries;
    }
    // The default options do not descend into linked folders, and the overloads with an error code
    // report failures without throwing. A root that does not exist gives an empty map.
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path& path = it->path();
        // Worked out from the text of the paths alone, so links are not resolved:
        // "/tmp/x/F00/A.mp3" below "/tmp/x" becomes "F00/A.mp3".
        const std::string relative = path.lexically_relative(root).string();
        std::error_code statusError;
        // symlink_status() describes the link itself, where status() would describe its target and
        // the link would be recorded as a file or a folder.
        const fs::file_status status = fs::symlink_status(path, statusError);
        if (fs::is_symlink(status)) {
            entries[relative] = "link -> " + fs::read_symlink(path, statusError).string();
        } else if (fs::is_directory(status)) {
            entries[relative] = "dir";
        } else if (!fs::is_regular_file(status)) {
            // A FIFO or a device: opening it could block.
            entries[relative] = "special " + std::to_string(static_cast<int>(status.type()));
        } else {
            QFile file(QString::fromStdString(path.string()));
            if (!file.open(QIODevice::ReadOnly)) {
                entries[relative] = "unreadable";
                continue;
            }
            QCryptographicHash hash(QCryptographicHash::Sha256);
            // Reads through the open device, so a large file need not be held in memory whole.
            hash.addData(&file);
            entries[relative] = hash.result().toHex().toStdString();
        }
    }
    return entries;
}

} // namespace sorrel::test
