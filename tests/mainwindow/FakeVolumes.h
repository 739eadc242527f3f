// A volume source that the test mounts and unmounts by hand, also after the detector owns it.
#pragma once

#include "platform/VolumeMonitor.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace sorrel::test {

class FakeVolumes : public VolumeMonitor {
public:
    // The test's handle; it outlives the source, whose events it drives while it lives.
    class Control {
    public:
        void mount(const std::string& path)
        {
            mounted.push_back(path);
            if (source)
                source->notifyMounted(path);
        }
        void unmount(const std::string& path)
        {
            mounted.erase(std::remove(mounted.begin(), mounted.end(), path), mounted.end());
            if (source)
                source->notifyUnmounted(path);
        }
        std::vector<std::string> mounted;

    private:
        friend class FakeVolumes;
        FakeVolumes* source = nullptr;
    };

    explicit FakeVolumes(std::shared_ptr<Control> handle)
        : control(std::move(handle))
    {
        control->source = this;
    }
    ~FakeVolumes() override { control->source = nullptr; }

    std::vector<std::string> mountedRemovableVolumes() const override { return control->mounted; }

private:
    std::shared_ptr<Control> control;
};

} // namespace sorrel::test
