#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

std::unique_ptr<FileLock> FileLock::TryTake(const QString& path, bool* heldElsewhere)
{
    if (heldElsewhere)
        *heldElsewhere = false;
    // flock, not fcntl: the database engine's own byte-range locks on the same
    // file are fcntl locks, which this neither meets nor disturbs.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    int rc;
    do
        rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        if (heldElsewhere)
            *heldElsewhere = errno == EWOULDBLOCK;
        close(fd);
        return nullptr;
    }
    return std::unique_ptr<FileLock>(new FileLock(fd));
}

// Closed only once the connection to the file is closed: closing any handle on
// the file drops the process's fcntl locks on it, the engine's included.
FileLock::~FileLock() { close(m_fd); }
