/*
 * An in-memory disk for SQLite that can lose power at a chosen operation. Each file has a current
 * content, which reads and writes use, and a durable one, which Sync copies from it. Writes,
 * truncations, syncs and SQLite's deletes pass through CountOperation; when the planned one comes,
 * every file falls back to its durable state and these operations fail until Restart. The
 * constructor registers the disk as SQLite's default, and open handles point into it, so
 * connections must be closed before it is destroyed.
 */
#include "tests/engine/persist/PowerCutDisk.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sqlite3.h>
#include <stdexcept>

namespace testsupport {
namespace {

constexpr int kSectorSize = 4096;
constexpr int kMaxPathname = 512;
constexpr const char* kTemporaryPrefix = "temporary-";

// SQLite allocates szOsFile bytes and never runs a constructor: plain members only.
struct DiskFile {
    // Must stay the first member: SQLite passes a pointer to it, and Handle casts that pointer to
    // the whole DiskFile.
    sqlite3_file base;
    PowerCutDisk* disk;
    // Points into the disk's file table. Deleting only marks an entry and never erases it, which
    // keeps this pointer usable while the file is open.
    PowerCutDisk::File* file;
    bool deleteOnClose;
    char path[kMaxPathname + 1];
};

PowerCutDisk& DiskOf(sqlite3_vfs* vfs) {
    return *static_cast<PowerCutDisk*>(vfs->pAppData);
}

DiskFile& Handle(sqlite3_file* file) {
    return *reinterpret_cast<DiskFile*>(file);
}

int Close(sqlite3_file* file) {
    DiskFile& handle = Handle(file);
    if (handle.deleteOnClose) {
        // Goes straight to the disk without CountOperation, so closing does not shift the count
        // and works after a power cut too.
        handle.disk->Delete(handle.path, true);
        handle.deleteOnClose = false;
    }
    return SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    DiskFile& handle = Handle(file);
    if (handle.disk->PowerIsCut()) {
        return SQLITE_IOERR_READ;
    }
    const std::string& content = handle.file->current;
    const auto start = static_cast<std::size_t>(offset);
    // The comparison comes first because the subtraction is unsigned and would wrap for an offset
    // past the end.
    const std::size_t available = start < content.size() ? content.size() - start : 0;
    const std::size_t copied = std::min(available, static_cast<std::size_t>(amount));
    if (copied > 0) {
        std::memcpy(buffer, content.data() + start, copied);
    }
    if (copied < static_cast<std::size_t>(amount)) {
        // SQLite expects the missing part of a short read to be zeroed. Reading 64 bytes at offset
        // 80 of a 100-byte file copies 20, clears 44 and reports a short read.
        std::memset(static_cast<char*>(buffer) + copied, 0, static_cast<std::size_t>(amount) - copied);
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    DiskFile& handle = Handle(file);
    // Counted before anything changes, so the write that meets the power cut leaves no trace.
    if (!handle.disk->CountOperation()) {
        return SQLITE_IOERR_WRITE;
    }
    std::string& content = handle.file->current;
    const auto start = static_cast<std::size_t>(offset);
    // Only ever grows the file, filling any gap with zeros: 10 bytes written at offset 20 of an
    // empty file make it 30 long.
    if (content.size() < start + static_cast<std::size_t>(amount)) {
        content.resize(start + static_cast<std::size_t>(amount), '\0');
    }
    std::memcpy(content.data() + start, buffer, static_cast<std::size_t>(amount));
    return SQLITE_OK;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    DiskFile& handle = Handle(file);
    if (!handle.disk->CountOperation()) {
        return SQLITE_IOERR_TRUNCATE;
    }
    handle.file->current.resize(static_cast<std::size_t>(size));
    return SQLITE_OK;
}

int Sync(sqlite3_file* file, int) {
    DiskFile& handle = Handle(file);
    // A cut at this very operation means that the sync did not happen: the earlier durable content
    // is what remains.
    if (!handle.disk->CountOperation()) {
        return SQLITE_IOERR_FSYNC;
    }
    handle.disk->Sync(*handle.file);
    return SQLITE_OK;
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    *size = static_cast<sqlite3_int64>(Handle(file).file->current.size());
    return SQLITE_OK;
}

// One connection at a time uses the disk, so locks always succeed.
int Lock(sqlite3_file*, int) {
    return SQLITE_OK;
}

int CheckReservedLock(sqlite3_file*, int* reserved) {
    *reserved = 0;
    return SQLITE_OK;
}

int FileControl(sqlite3_file*, int, void*) {
    return SQLITE_NOTFOUND;
}

int SectorSize(sqlite3_file*) {
    return kSectorSize;
}

// No promises about atomic or ordered writes: SQLite must not lean on any.
int DeviceCharacteristics(sqlite3_file*) {
    return 0;
}

// Version 1: no shared memory and no memory mapping, which a rollback journal does not need.
sqlite3_io_methods Methods() {
    sqlite3_io_methods methods{};
    methods.iVersion = 1;
    methods.xClose = Close;
    methods.xRead = Read;
    methods.xWrite = Write;
    methods.xTruncate = Truncate;
    methods.xSync = Sync;
    methods.xFileSize = FileSize;
    methods.xLock = Lock;
    methods.xUnlock = Lock;
    methods.xCheckReservedLock = CheckReservedLock;
    methods.xFileControl = FileControl;
    methods.xSectorSize = SectorSize;
    methods.xDeviceCharacteristics = DeviceCharacteristics;
    return methods;
}

const sqlite3_io_methods kMethods = Methods();

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    PowerCutDisk& disk = DiskOf(vfs);
    DiskFile& handle = Handle(file);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null until the
    // handle is complete.
    handle.base.pMethods = nullptr;
    handle.disk = &disk;
    handle.deleteOnClose = false;
    // SQLite passes no name for a temporary file; it gets a generated one and is deleted on close.
    const std::string path = name ? std::string(name) : disk.TemporaryName();
    if (path.size() > kMaxPathname) {
        return SQLITE_CANTOPEN;
    }
    std::memcpy(handle.path, path.c_str(), path.size() + 1);
    const bool create = (flags & SQLITE_OPEN_CREATE) != 0;
    PowerCutDisk::File* found = disk.Find(path);
    // A deleted file keeps its entry with exists set to false, so finding an entry is not enough.
    if ((found == nullptr || !found->exists) && !create) {
        return SQLITE_CANTOPEN;
    }
    handle.file = &disk.Open(path, create);
    handle.deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0 || name == nullptr;
    handle.base.pMethods = &kMethods;
    if (outFlags) {
        *outFlags = flags;
    }
    return SQLITE_OK;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncFolder) {
    PowerCutDisk& disk = DiskOf(vfs);
    if (!disk.CountOperation()) {
        return SQLITE_IOERR_DELETE;
    }
    disk.Delete(name, syncFolder != 0);
    return SQLITE_OK;
}

int Access(sqlite3_vfs* vfs, const char* name, int, int* result) {
    // Find, unlike Open, adds no entry for an unknown path. The kind of access asked for is
    // ignored: existing is enough.
    const PowerCutDisk::File* file = DiskOf(vfs).Find(name);
    *result = file != nullptr && file->exists ? 1 : 0;
    return SQLITE_OK;
}

int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    sqlite3_snprintf(size, out, "%s", name);
    return SQLITE_OK;
}

// Fixed bytes here, a fixed clock and a sleep that does not wait keep these calls from making one
// run differ from the next, so an operation number means the same point in each.
int Randomness(sqlite3_vfs*, int size, char* out) {
    std::memset(out, 0, static_cast<std::size_t>(size));
    return size;
}

int Sleep(sqlite3_vfs*, int microseconds) {
    return microseconds;
}

int CurrentTime(sqlite3_vfs*, double* julianDay) {
    *julianDay = 2461000.5;
    return SQLITE_OK;
}

int LastError(sqlite3_vfs*, int, char*) {
    return 0;
}

} // namespace

PowerCutDisk::PowerCutDisk() : vfs_(std::make_unique<sqlite3_vfs>()) {
    sqlite3_initialize();
    // Has to be read before registering below, which replaces the default; the destructor puts
    // this one back.
    previousDefault_ = sqlite3_vfs_find(nullptr);
    *vfs_ = sqlite3_vfs{};
    vfs_->iVersion = 1;
    vfs_->szOsFile = sizeof(DiskFile);
    vfs_->mxPathname = kMaxPathname;
    vfs_->zName = "velmora-power-cut";
    vfs_->pAppData = this;
    // Qualified because plain Open and Delete would name the class's own methods here.
    vfs_->xOpen = testsupport::Open;
    vfs_->xDelete = testsupport::Delete;
    vfs_->xAccess = Access;
    vfs_->xFullPathname = FullPathname;
    vfs_->xRandomness = Randomness;
    vfs_->xSleep = Sleep;
    vfs_->xCurrentTime = CurrentTime;
    vfs_->xGetLastError = LastError;
    if (sqlite3_vfs_register(vfs_.get(), 1) != SQLITE_OK) {
        throw std::runtime_error("the power-cut disk cannot be registered with SQLite");
    }
}

PowerCutDisk::~PowerCutDisk() {
    sqlite3_vfs_unregister(vfs_.get());
    sqlite3_vfs_register(previousDefault_, 1);
}

void PowerCutDisk::CutPowerAt(long operation) {
    // Counts from now, not from the start: after 10 operations, CutPowerAt(3) lets 11 and 12
    // succeed and fails the 13th. Zero or less cancels a planned cut.
    cutAt_ = operation > 0 ? operations_ + operation : 0;
}

void PowerCutDisk::Restart() {
    // Contents need no work here, as the cut itself already dropped what was not synced. The
    // operation count runs on.
    cut_ = false;
    cutAt_ = 0;
}

void PowerCutDisk::WriteDurableFilesTo(const std::filesystem::path& folder) const {
    for (const auto& [path, file] : files_) {
        // Writes what a cut at this moment would leave, so files that were never synced are left
        // out, as are temporary ones.
        if (!file.existsDurably || path.rfind(kTemporaryPrefix, 0) == 0) {
            continue;
        }
        std::ofstream out(folder / std::filesystem::path(path).filename(),
                          std::ios::binary | std::ios::trunc);
        out.write(file.durable.data(), static_cast<std::streamsize>(file.durable.size()));
    }
}

PowerCutDisk::File& PowerCutDisk::Open(const std::string& path, bool create) {
    File& file = files_[path];
    // The durable content is left alone: if a deleted file is created again and power fails before
    // a sync, its former durable state returns.
    if (!file.exists && create) {
        file.exists = true;
        file.current.clear();
    }
    return file;
}

std::string PowerCutDisk::TemporaryName() {
    return kTemporaryPrefix + std::to_string(++temporaryFiles_);
}

PowerCutDisk::File* PowerCutDisk::Find(const std::string& path) {
    const auto found = files_.find(path);
    return found == files_.end() ? nullptr : &found->second;
}

bool PowerCutDisk::CountOperation() {
    if (cut_) {
        return false;
    }
    ++operations_;
    // The operation that reaches the limit is itself lost, and the unsynced data goes in the same
    // moment.
    if (cutAt_ != 0 && operations_ >= cutAt_) {
        cut_ = true;
        DropUnsynced();
        return false;
    }
    return true;
}

void PowerCutDisk::Sync(File& file) {
    file.durable = file.current;
    // Syncing also makes the file's existence durable; a new file that was never synced is gone
    // after a cut.
    file.existsDurably = file.exists;
}

void PowerCutDisk::Delete(const std::string& path, bool syncFolder) {
    File* file = Find(path);
    if (file == nullptr) {
        return;
    }
    file->exists = false;
    file->current.clear();
    // Without a folder sync the deletion is not durable yet, so the file comes back with its
    // synced content after a cut.
    if (syncFolder) {
        file->existsDurably = false;
        file->durable.clear();
    }
}

void PowerCutDisk::DropUnsynced() {
    for (auto& [path, file] : files_) {
        file.current = file.durable;
        file.exists = file.existsDurably;
    }
}

} // namespace testsupport
