// Listing, naming and pruning of the backup folders.
#include "backup/BackupStore.h"

#include <QDateTime>
#include <QStandardPaths>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace sorrel {

namespace fs = std::filesystem;

namespace {

std::mutex rootLock;
std::string chosenRoot;

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The first n bytes of UTF-8 text, cut before a character rather than inside one.
std::string utf8Prefix(const std::string& text, size_t n)
{
    if (text.size() <= n)
        return text;
    size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

} // namespace

BackupStore::BackupStore(std::string root)
    : folder(std::move(root))
{
}

std::string BackupStore::defaultRoot()
{
    {
        const std::lock_guard<std::mutex> guard(rootLock);
        if (!chosenRoot.empty())
            return chosenRoot;
    }
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return (fs::path(data.toStdString()) / "backups").string();
}

void BackupStore::setDefaultRoot(const std::string& root)
{
    const std::lock_guard<std::mutex> guard(rootLock);
    chosenRoot = root;
}

BackupStore BackupStore::standard()
{
    return BackupStore(defaultRoot());
}

std::string BackupStore::folderNameFor(const std::string& playerName)
{
    std::string name;
    for (const char c : playerName) {
        const auto byte = static_cast<unsigned char>(c);
        name.push_back(byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' ? '_' : c);
    }
    // Invalid UTF-8 would make a name that other programs cannot show: keep what Qt reads.
    name =
        QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())).toUtf8().toStdString();
    const size_t first = name.find_first_not_of(' ');
    const size_t last = name.find_last_not_of(' ');
    name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    for (char& c : name) {
        if (c != '.')
            break;
        c = '_'; // no hidden folder, no "." or ".."
    }
    name = utf8Prefix(name, 120);
    return name.empty() ? std::string("Unnamed player") : name;
}

std::string BackupStore::playerFolder(const std::string& playerName) const
{
    return (fs::path(folder) / folderNameFor(playerName)).string();
}

std::vector<BackupEntry> BackupStore::list(const std::string& playerName) const
{
    std::vector<BackupEntry> entries;
    std::error_code error;
    for (fs::directory_iterator it(playerFolder(playerName), error), end; !error && it != end;
         it.increment(error)) {
        const std::string id = it->path().filename().string();
        std::error_code typeError;
        if (!it->is_directory(typeError) || it->is_symlink(typeError) ||
            endsWith(id, partialSuffix) || id.front() == '.')
            continue;
        BackupEntry entry;
        entry.id = id;
        entry.path = it->path().string();
        entry.manifest =
            BackupManifest::read((it->path() / "manifest.json").string(), entry.problem);
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const BackupEntry& a, const BackupEntry& b) { return a.id > b.id; });
    return entries;
}

std::optional<BackupEntry> BackupStore::find(const std::string& playerName,
                                             const std::string& id) const
{
    for (BackupEntry& entry : list(playerName)) {
        if (entry.id == id)
            return std::move(entry);
    }
    return std::nullopt;
}

void BackupStore::prune(const std::string& playerName, const std::string& spare) const
{
    const std::vector<BackupEntry> entries = list(playerName);
    std::error_code error;
    for (size_t i = kept; i < entries.size(); ++i)
        fs::remove_all(entries[i].path, error);
    // A folder still being made belongs to a deletion that stopped before it could finish it.
    for (fs::directory_iterator it(playerFolder(playerName), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (endsWith(name, partialSuffix) && it->path().string() != spare) {
            std::error_code removeError;
            fs::remove_all(it->path(), removeError);
        }
    }
}

std::string BackupStore::newId()
{
    return QDateTime::currentDateTimeUtc()
        .toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss.zzzZ"))
        .toStdString();
}

} // namespace sorrel
