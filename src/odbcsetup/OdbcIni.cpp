/*
 * Edits one section of an odbc.ini file and puts the new file in place in a single step.
 * ChangeSection drives it all: it locks the folder, reads and parses the file, lets the caller's
 * function alter the section's entries, then composes the text and replaces the file. The lock
 * spans the whole sequence, so two writers that use it can't overwrite each other's changes.
 * Parsing also repairs: repeated copies of the section are merged and keys ahead of the first
 * header are dropped.
 */
#include "odbcsetup/OdbcIni.h"

#include <odbcinst.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace odbcini {

namespace {

bool sameKey(const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) == 0; }

// Stripping \r as well lets files with Windows line ends parse the same way. The second search
// can't fail, because the first has found a character to keep.
std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// "[name]" gives name; any other line nothing.
std::optional<std::string> header(const std::string& line)
{
    const std::string text = trimmed(line);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']')
        return std::nullopt;
    return trimmed(text.substr(1, text.size() - 2));
}

bool isKeyLine(const std::string& line)
{
    const std::string text = trimmed(line);
    return !text.empty() && text[0] != ';' && text[0] != '#' && text.find('=') != std::string::npos;
}

// A final newline yields no extra empty line, and a last line without one is still returned; blank
// lines in between are kept as empty strings.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> result;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            result.push_back(text.substr(start));
            break;
        }
        result.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return result;
}

bool readFile(const std::string& path, std::string& text, bool& exists)
{
    text.clear();
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    exists = fd >= 0;
    // A file that doesn't exist counts as read and empty, so it can be created. Any other failure
    // must be reported, or the caller would replace a file it couldn't read with one holding a
    // single section.
    if (!exists)
        return errno == ENOENT;
    char buffer[8192];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            close(fd);
            return false;
        }
        if (n == 0)
            break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    return true;
}

struct Parsed {
    std::optional<Entries> entries; // of the section asked for
    std::string name;               // as its first copy spells it
    std::string before;             // the file up to its first copy, orphan keys left out
    std::string after;              // the rest, other copies of it left out
};

// Splits the text around the first copy of the section so that it can be rewritten in place. Later
// copies feed the same entries, and for a key given twice the last value wins under the first
// spelling. Comments and blank lines inside the section are not kept.
Parsed parse(const std::string& text, const std::string& section)
{
    Parsed parsed;
    bool inSection = false; // inside a copy of the section asked for
    bool seenAny = false;   // a section header has been passed
    for (const std::string& line : lines(text)) {
        if (const auto name = header(line)) {
            seenAny = true;
            inSection = strcasecmp(name->c_str(), section.c_str()) == 0;
            if (inSection && !parsed.entries) {
                parsed.entries.emplace();
                parsed.name = *name;
            }
            // Headers of the wanted section are left out because compose writes a new one; other
            // headers fall through and are kept as text.
            if (inSection)
                continue;
        }
        if (inSection) {
            if (isKeyLine(line)) {
                // The split is at the first '=', so a value may itself contain one.
                const std::size_t eq = line.find('=');
                Set(*parsed.entries, trimmed(line.substr(0, eq)), trimmed(line.substr(eq + 1)));
            }
            continue;
        }
        if (!seenAny && isKeyLine(line))
            continue;
        (parsed.entries ? parsed.after : parsed.before) += line + '\n';
    }
    return parsed;
}

// The closing blank line sets the section off from the next. Since parse drops blank lines inside
// the section, repeated rewrites don't pile them up.
std::string compose(const std::string& section, const Entries& entries)
{
    std::string text = '[' + section + "]\n";
    for (const auto& [key, value] : entries)
        text += key + '=' + value + '\n';
    return text + '\n';
}

// write may take only part of the text, so the loop continues from done. A return of 0 counts as
// failure, which keeps it from spinning forever.
bool writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Replaces the file in one step: written whole beside it, then renamed over it.
bool replaceFile(const std::string& path, const std::string& text, mode_t mode)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The temporary file lies in the same folder because rename can't cross file systems.
    std::string temporary = folder + "/." + name + ".XXXXXX";
    const int fd = mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    // mkostemp creates the file readable by its owner alone, so the mode is set explicitly.
    // Syncing before the rename keeps a crash from leaving the real name on unwritten data.
    const bool written = fchmod(fd, mode) == 0 && writeAll(fd, text) && fsync(fd) == 0;
    // close comes first in the condition so that it runs even when writing failed; the rename is
    // reached only if everything before it succeeded.
    if (close(fd) != 0 || !written || rename(temporary.c_str(), path.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return true;
}

// The folder's writers' lock, held while the object lives.
class FolderLock {
public:
    explicit FolderLock(const std::string& file)
    {
        const std::size_t slash = file.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string(".") : file.substr(0, slash);
        m_path = folder + "/.odbc-writers.lock";
        m_fd = open(m_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return;
        while (flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                close(m_fd);
                m_fd = -1;
                return;
            }
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            close(m_fd); // lets go of the lock
    }
    // A copy would close the same descriptor twice and drop the lock early.
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    bool held() const { return m_fd >= 0; }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    int m_fd = -1;
};

} // namespace

// The pointer leads into entries and is valid only until they change; null means the key is
// absent.
const std::string* Find(const Entries& entries, const std::string& key)
{
    for (const auto& entry : entries)
        if (sameKey(entry.first, key))
            return &entry.second;
    return nullptr;
}

// An existing key keeps its place and spelling and gets the new value; a new one goes to the end.
void Set(Entries& entries, const std::string& key, const std::string& value)
{
    for (auto& entry : entries) {
        if (sameKey(entry.first, key)) {
            entry.second = value;
            return;
        }
    }
    entries.emplace_back(key, value);
}

// change receives the entries, or an empty optional if the section is absent. It may edit, create
// or reset them, the last removing the section, and returns false to leave the file untouched. It
// runs with the lock held, so calling ChangeSection on the same folder from inside it would wait
// forever.
bool ChangeSection(const std::string& givenPath, const std::string& section,
                   const std::function<bool(std::optional<Entries>&)>& change)
{
    // A link stays a link: the file it points to is the one replaced.
    std::string path = givenPath;
    char resolved[PATH_MAX];
    // This fails for a file that doesn't exist yet, and the given path is then used. Resolving
    // before locking makes writers that come through different links lock the same folder.
    if (realpath(givenPath.c_str(), resolved))
        path = resolved;
    const FolderLock lock(path);
    if (!lock.held())
        return false;
    std::string text;
    bool exists = false;
    if (!readFile(path, text, exists))
        return false;
    Parsed parsed = parse(text, section);
    std::optional<Entries> entries = parsed.entries;
    if (!change(entries))
        return false;
    std::string result = parsed.before;
    if (entries) {
        if (!result.empty() && result.back() != '\n')
            result += '\n';
        // The section keeps its place and its old spelling. For a new one, before holds all that
        // is kept of the file, so it lands at the end.
        result += compose(parsed.entries ? parsed.name : section, *entries);
    }
    result += parsed.after;
    // An unchanged file is not rewritten, yet the call still counts as a success.
    if (exists && result == text)
        return true;
    struct stat info {};
    // The replacement is a new file, so the old permission bits are carried over; the mask removes
    // the file type bits.
    const mode_t mode = exists && stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0644;
    if (!replaceFile(path, result, mode))
        return false;
    // The driver manager keeps what it has read of the ini files until its
    // installer writes one; a write to the lock file, which holds nothing, makes
    // it read them afresh.
    SQLWritePrivateProfileString(section.c_str(), nullptr, nullptr, lock.path().c_str());
    return true;
}

} // namespace odbcini
