// Loading the sound's library once per process and keeping it loaded: the sources it makes
// run its code.
#include "session/SoundModule.h"

#include "progress/TaskProtocol.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <mutex>

namespace sorrel {

namespace {

using Factory = SoundSource* (*)(const std::string&, const std::string&, const std::string&);

class Unavailable final : public SoundSource {
public:
    explicit Unavailable(std::string why)
        : reason(std::move(why))
    {
    }
    bool read(const std::vector<TrackRecordPtr>& records, SoundReadings& readings,
              ProgressSink&) override
    {
        for (const TrackRecordPtr& record : records)
            readings[std::string(record->pid())].problem = reason;
        return true;
    }

private:
    std::string reason;
};

} // namespace

std::string soundModulePath()
{
    // The program's own file, also where no application object exists (the companion).
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QDir(QFileInfo(program).absolutePath())
        .filePath(QStringLiteral("../lib/sorrel/libsorrel-sound.so"))
        .toStdString();
}

std::shared_ptr<SoundSource> loadSoundSource(const std::string& mountPath,
                                             const std::string& player,
                                             const std::string& cachePath)
{
    static std::mutex lock;
    static Factory factory = nullptr;
    static std::string problem;
    {
        const std::lock_guard guard(lock);
        if (!factory && problem.empty()) {
            // Never unloaded (a QLibrary does not unload when it goes): the library's code runs
            // for as long as any source lives.
            static QLibrary library(QString::fromStdString(soundModulePath()));
            factory = reinterpret_cast<Factory>(library.resolve("sorrelNewSoundSource"));
            if (!factory)
                problem = "the sound cannot be compared here (" +
                          library.errorString().toStdString() + ")";
        }
    }
    if (!factory)
        return std::make_shared<Unavailable>(problem);
    return std::shared_ptr<SoundSource>(factory(mountPath, player, cachePath));
}

} // namespace sorrel
