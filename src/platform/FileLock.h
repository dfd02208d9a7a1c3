#pragma once
// An exclusive lock on a file, held while the object lives and let go by the
// system when the process ends, however it ends: nothing is left behind that
// could stop a later taker. The file itself is neither created nor written.
#include <QString>

#include <memory>

class FileLock {
public:
    // The lock, or nothing when another process holds it (or the file cannot
    // be opened: then there is nothing to guard either).
    static std::unique_ptr<FileLock> TryTake(const QString& path, bool* heldElsewhere = nullptr);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    explicit FileLock(int fd) : m_fd(fd) {}
    int m_fd;
};
