// The file-system calls a settings save makes, behind one interface so that
// tests can make any one of them fail (a write, a flush, a rename, a full disk)
// and see that the old file stays whole and the failure is reported.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tintrove {

// Each call returns 0 on success or the errno value of its failure.
class SettingsFileSystem {
public:
    virtual ~SettingsFileSystem() = default;

    // Opens `path` for writing into `fd`: emptied when it exists, or only made
    // anew when `exclusive` (EEXIST when it exists).
    virtual int Create(const std::string& path, bool exclusive, int& fd) = 0;
    // Writes the start of `data`, at least one byte on success; `written` says
    // how many.
    virtual int Write(int fd, std::string_view data, size_t& written) = 0;
    // Flushes the file's data to the disk.
    virtual int Sync(int fd) = 0;
    // Closes `fd` whatever it returns; delayed write errors surface here.
    virtual int Close(int fd) = 0;
    virtual int Rename(const std::string& from, const std::string& to) = 0;
    virtual int Remove(const std::string& path) = 0;
    // Flushes the folder's entries, so a rename in it survives a power cut.
    virtual int SyncFolder(const std::string& folder) = 0;
};

// The real calls.
class PosixSettingsFileSystem : public SettingsFileSystem {
public:
    int Create(const std::string& path, bool exclusive, int& fd) override;
    int Write(int fd, std::string_view data, size_t& written) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int SyncFolder(const std::string& folder) override;

    // The one every store uses unless a test gives it another.
    static PosixSettingsFileSystem& Shared();
};

} // namespace tintrove
