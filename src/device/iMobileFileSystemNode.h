// One entry of a folder listing on the device: a folder or a regular file.
#pragma once

#include <string>

namespace sorrel {

// Holds one listed entry as plain text and a flag, without touching the disk. The full path is
// built from the two strings on every call, so it follows a changed name or parent at once.
class iMobileFileSystemNode {
public:
    // The name comes first, though parent is the first member; both are strings, so swapped
    // arguments would still compile.
    iMobileFileSystemNode(std::string name, std::string parentDirectory, bool isFolder)
        : parent(std::move(parentDirectory))
        , entryName(std::move(name))
        , folder(isFolder)
    {
    }
    static iMobileFileSystemNode iMobileFileSystemNodeWithDirectory(std::string name,
                                                                    std::string parentDirectory)
    {
        return {std::move(name), std::move(parentDirectory), true};
    }
    static iMobileFileSystemNode iMobileFileSystemNodeWithFile(std::string name,
                                                               std::string parentDirectory)
    {
        return {std::move(name), std::move(parentDirectory), false};
    }

    // The folder and the name joined with one separator.
    std::string fullpath() const
    {
        // An empty parent gives the bare name, since a separator would make it an absolute path;
        // "/" and "a" give "/a", not "//a".
        if (parent.empty() || parent.back() == '/')
            return parent + entryName;
        return parent + "/" + entryName;
    }

    const std::string& name() const { return entryName; }
    // Changes this node only; the entry on the device keeps its name.
    void setName(std::string newName) { entryName = std::move(newName); }
    const std::string& parentDirectory() const { return parent; }
    void setParentDirectory(std::string newParent) { parent = std::move(newParent); }
    bool isDirectory() const { return folder; }

private:
    std::string parent;
    std::string entryName;
    bool folder;
};

} // namespace sorrel
