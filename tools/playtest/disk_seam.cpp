/*
 * Wraps SQLite's default file system so that writes can be made to fail on demand. Install
 * registers a copy of the default whose Open places a SeamFile in front of the usual file and
 * gives it the methods here. SQLite then calls those methods, and each finds the usual file
 * through Real and hands the call on. Write alone first looks at the flag that SetFull changes, so
 * one switch governs every file opened through the seam.
 */
#include "tools/playtest/disk_seam.h"

#include <sqlite3.h>

#include <atomic>
#include <stdexcept>

// The seam is an SQLite file system of its own, made the default, that passes everything on to the usual one but
// refuses writes while the disk is full, with the error a full disk gives.
namespace playtest::disk {
namespace {

// Atomic because the thread that sets it need not be the one on which SQLite writes.
std::atomic<bool> full = false;

/// What the seam opens: the usual file follows in the same allocation.
struct SeamFile {
    // Must stay the first member: SQLite knows the file only as a sqlite3_file, and Real casts
    // that pointer back to the SeamFile.
    sqlite3_file base;
    sqlite3_file* real;
};

// The usual file system, which Install keeps in `pAppData`.
sqlite3_vfs* Real(sqlite3_vfs* seam) {
    return static_cast<sqlite3_vfs*>(seam->pAppData);
}

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<SeamFile*>(file)->real;
}

// Closes the usual file only. The memory of both belongs to SQLite, which allocated it, so nothing
// is freed here. As in the methods below, the usual method gets the usual file and not the seam's,
// because it expects its own layout behind the pointer.
int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    // Checked before anything is passed on, so a refused write leaves the file as it was, with no
    // part of the buffer written.
    if (full) return SQLITE_FULL;
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
// Goes through even while the disk is full, as do reads, syncs and locks.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// The shared memory of the write-ahead log's index does not pass through Write, so the full disk
// does not touch it.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int remove) {
    return Real(file)->pMethods->xShmUnmap(Real(file), remove);
}
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    return Real(file)->pMethods->xFetch(Real(file), offset, amount, out);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    return Real(file)->pMethods->xUnfetch(Real(file), offset, page);
}

// Version 3, as the usual unix file's, with the shared memory that the write-ahead log needs.
const sqlite3_io_methods kMethods = {.iVersion = 3,
                                     .xClose = Close,
                                     .xRead = Read,
                                     .xWrite = Write,
                                     .xTruncate = Truncate,
                                     .xSync = Sync,
                                     .xFileSize = FileSize,
                                     .xLock = Lock,
                                     .xUnlock = Unlock,
                                     .xCheckReservedLock = CheckReservedLock,
                                     .xFileControl = FileControl,
                                     .xSectorSize = SectorSize,
                                     .xDeviceCharacteristics = DeviceCharacteristics,
                                     .xShmMap = ShmMap,
                                     .xShmLock = ShmLock,
                                     .xShmBarrier = ShmBarrier,
                                     .xShmUnmap = ShmUnmap,
                                     .xFetch = Fetch,
                                     .xUnfetch = Unfetch};

// SQLite hands over `szOsFile` bytes at `file`. The SeamFile takes the first of them and the usual
// file starts right behind it, at `wrapped + 1`.
int Open(sqlite3_vfs* seam, sqlite3_filename name, sqlite3_file* file, int flags, int* out_flags) {
    auto* wrapped = reinterpret_cast<SeamFile*>(file);
    wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
    // The usual xOpen gets its own file system, not the seam, whose `pAppData` holds something
    // else. The name goes on as the same pointer, since SQLite can keep URI parameters behind it.
    const int result = Real(seam)->xOpen(Real(seam), name, wrapped->real, flags, out_flags);
    // Without methods SQLite closes nothing, so the seam must have none either.
    wrapped->base.pMethods = wrapped->real->pMethods ? &kMethods : nullptr;
    return result;
}

}  // namespace

void Install() {
    // Static because SQLite keeps the pointer it is given at registration. The initialiser runs
    // once; if it throws, the next call tries again.
    static sqlite3_vfs seam = [] {
        if (sqlite3_initialize() != SQLITE_OK) throw std::runtime_error("SQLite cannot start");
        sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        // The whole structure is copied below with its version number, so the usual one must have
        // all the fields of version 3.
        if (!real || real->iVersion < 3) throw std::runtime_error("SQLite has no file system to wrap");
        // Entries that are not replaced, such as deleting a file or asking whether it exists, stay
        // those of the usual file system and are called directly.
        sqlite3_vfs made = *real;
        made.zName = "playtest-disk";
        // Room for both files in one allocation: with 8-byte pointers a SeamFile takes 16 bytes,
        // so a usual file of 120 would make this 136.
        made.szOsFile = static_cast<int>(sizeof(SeamFile)) + real->szOsFile;
        made.pAppData = real;
        made.xOpen = Open;
        made.pNext = nullptr;
        return made;
    }();
    // The 1 makes the seam the default, used by stores opened without naming a file system. Stores
    // already open keep the one they have. The result is kept, so after a failure each later call
    // throws too.
    static const int registered = sqlite3_vfs_register(&seam, 1);
    if (registered != SQLITE_OK) throw std::runtime_error("the disk seam cannot be put in place");
}

// Takes effect at the next write, also for files that are already open through the seam.
void SetFull(bool now_full) {
    full = now_full;
}

}  // namespace playtest::disk
