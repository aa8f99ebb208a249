#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct sqlite3_vfs;

namespace testsupport {

// A disk for SQLite that can lose power: an in-memory file system served as the default SQLite VFS
// while the object lives. Each file has what the program sees and what a sync made durable; when the
// power goes, every write, truncation, creation and deletion not yet synced is dropped, and the
// operation that met the cut and all later ones fail. A new file's name is durable once the file is
// synced (as the unix VFS syncs the folder of a new journal); a deletion only when SQLite asks for
// the folder to be synced with it.
class PowerCutDisk {
public:
    PowerCutDisk();
    ~PowerCutDisk();
    PowerCutDisk(const PowerCutDisk&) = delete;
    PowerCutDisk& operator=(const PowerCutDisk&) = delete;

    // Writes, truncations, syncs and deletions so far.
    long Operations() const { return operations_; }
    // The power goes at this operation (counted from now, 1 is the next one); 0 keeps it on.
    void CutPowerAt(long operation);
    bool PowerIsCut() const { return cut_; }
    // Power back on: the disk holds what was durable.
    void Restart();
    // The files a restart would find, written into a real folder under their own names.
    void WriteDurableFilesTo(const std::filesystem::path& folder) const;

    struct File {
        std::string current;
        std::string durable;
        bool exists = false;
        bool existsDurably = false;
    };
    // For the VFS callbacks.
    File& Open(const std::string& path, bool create);
    File* Find(const std::string& path);
    std::string TemporaryName();
    bool CountOperation();
    void Sync(File& file);
    void Delete(const std::string& path, bool syncFolder);

private:
    void DropUnsynced();

    std::unique_ptr<sqlite3_vfs> vfs_;
    sqlite3_vfs* previousDefault_ = nullptr;
    std::map<std::string, File> files_;
    long operations_ = 0;
    long temporaryFiles_ = 0;
    long cutAt_ = 0;
    bool cut_ = false;
};

} // namespace testsupport
