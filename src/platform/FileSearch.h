#pragma once
// The file-system look-ups of the help wrapper: the search for a file or a
// name pattern, the long form of a path, and a file's version information.
#include <QString>

#include <cstdint>
#include <optional>

// Searches for the entry a path names; its last part may hold the wildcards *
// and ?. True when an entry (a file or a folder) matches; foundName receives the
// first match's name. A path ending in "/" names no entry.
bool FindFirstFile(const QString& path, QString* foundName = nullptr);

// The long form of a path, cut to bufferChars characters; empty when the path
// does not exist. This platform has no short names, so an existing path is its
// own long form.
QString GetLongPathName(const QString& path, int bufferChars);

// The file version of a file's fixed version information, as four 16-bit
// numbers packed into two 32-bit ones (major and minor in the first, build and
// revision in the second).
struct FixedFileVersion {
    std::uint32_t fileVersionMS = 0;
    std::uint32_t fileVersionLS = 0;
};

// A shared library carries its version in its real file name (libname.so.4.74.8702
// or libname.so.4.74.8702.0, symbolic links followed); every other file has none.
std::optional<FixedFileVersion> GetFileVersionInfo(const QString& path);
