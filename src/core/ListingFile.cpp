/*
 * Writes an HTML page line by line into one fixed cache file and then opens it through the shell.
 * The order is construction, WriteLine for each line, then CloseAndOpen once. WriteLine stores
 * markup unchanged as Latin-1, so foreign text has to pass through Escape first. Every object uses
 * the same path, so a new listing empties the previous one.
 */
#include "core/ListingFile.h"

#include "platform/Shell.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ListingFile::FilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/temp.html");
}

QString ListingFile::Escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Going by code points instead of UTF-16 units turns a surrogate pair into one reference:
    // U+1F600 becomes &#128512;.
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            out += QStringLiteral("&amp;");
            break;
        case U'<':
            out += QStringLiteral("&lt;");
            break;
        case U'>':
            out += QStringLiteral("&gt;");
            break;
        case U'"':
            out += QStringLiteral("&quot;");
            break;
        default:
            if (c < 0x20 || c > 0x7E)
                out += QStringLiteral("&#%1;").arg(static_cast<quint32>(c));
            else
                out += QChar(static_cast<char16_t>(c));
        }
    }
    return out;
}

ListingFile::ListingFile()
{
    const QString path = FilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        throw VbError(76, QStringLiteral("Path not found"));
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(75, QStringLiteral("Path/File access error"));
}

// A listing that failed half-way still lets go of the file, so the next one can replace it.
ListingFile::~ListingFile() { m_file.close(); }

void ListingFile::WriteLine(const QString& line)
{
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (m_file.write(bytes) != bytes.size())
        throw VbError(57, QStringLiteral("Device I/O error"));
}

void ListingFile::CloseAndOpen()
{
    // Writes are buffered, so a full disk may show up only here; checking first keeps a truncated
    // page from being opened.
    if (!m_file.flush())
        throw VbError(57, QStringLiteral("Device I/O error"));
    m_file.close();
    ShellOpen(m_file.fileName());
}
