// libFuzzer target: the input is a backup's manifest.json. Every input must read as a manifest
// or be refused with a reason, the same whether the tracks are kept or only counted; what is
// read must be JSON to Qt's parser too (so that older versions read it), and must read the
// same again once written.
#include "backup/BackupManifest.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using sorrel::BackupManifest;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string kept;
    std::string counted;
    const auto whole = BackupManifest::fromJson(text, kept);
    const auto listed = BackupManifest::fromJson(text, counted, BackupManifest::Tracks::Count);
    if (whole.has_value() != listed.has_value() || kept != counted)
        std::abort();
    if (!whole) {
        if (kept.empty())
            std::abort();
        return 0;
    }
    if (!(listed->counts == whole->counts) || whole->counts.tracks != whole->tracks.size() ||
        !listed->tracks.empty())
        std::abort();
    if (!QJsonDocument::fromJson(QByteArray::fromStdString(text)).isObject())
        std::abort();
    const std::string written = whole->toJson();
    std::string again;
    const auto reread = BackupManifest::fromJson(written, again);
    if (!reread || reread->toJson() != written)
        std::abort();
    return 0;
}
