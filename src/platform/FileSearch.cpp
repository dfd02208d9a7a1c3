/*
 * Answers file questions from names and directory listings without opening a file's contents.
 * Failure is reported by false, an empty string or no value.
 */
#include "platform/FileSearch.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

bool FindFirstFile(const QString& path, QString* foundName)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString pattern = path.mid(slash + 1);
    if (pattern.isEmpty())
        return false;
    // "a.txt" is searched in ".", "/a.txt" in "/", and "/d/a.txt" in "/d".
    const QString folder = slash < 0 ? QStringLiteral(".") : slash == 0 ? QStringLiteral("/") : path.left(slash);
    if (!pattern.contains(QLatin1Char('*')) && !pattern.contains(QLatin1Char('?'))) {
        const QFileInfo entry(path);
        // exists follows links, so the second test lets a dangling link count as found.
        if (!entry.exists() && !entry.isSymLink())
            return false;
        if (foundName)
            *foundName = pattern;
        return true;
    }
    // Hidden and system entries and folders match too; sorting by name makes the first match
    // predictable.
    const QStringList matches = QDir(folder).entryList(
        {pattern}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    if (matches.isEmpty())
        return false;
    if (foundName)
        *foundName = matches.first();
    return true;
}

QString GetLongPathName(const QString& path, int bufferChars)
{
    if (!QFileInfo::exists(path))
        return QString();
    // The path comes back as given, cut to bufferChars characters.
    return path.left(bufferChars);
}

std::optional<FixedFileVersion> GetFileVersionInfo(const QString& path)
{
    static const QRegularExpression versioned(
        QStringLiteral("\\.so\\.(\\d{1,5})\\.(\\d{1,5})\\.(\\d{1,5})(?:\\.(\\d{1,5}))?$"));
    QFileInfo file(path);
    if (!file.exists())
        return std::nullopt;
    // A link such as libx.so is followed so that its target's name supplies the version.
    const QString real = file.isSymLink() ? QFileInfo(file.canonicalFilePath()).fileName() : file.fileName();
    const auto match = versioned.match(real);
    if (!match.hasMatch())
        return std::nullopt;
    std::uint32_t part[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const QString text = match.captured(i + 1);
        const uint value = text.isEmpty() ? 0 : text.toUInt();
        // Five digits allow up to 99999, but each part must fit 16 bits.
        if (value > 0xFFFF)
            return std::nullopt;
        part[i] = value;
    }
    // "libx.so.1.2.3" packs into 0x00010002 and 0x00030000, the absent fourth part being 0.
    return FixedFileVersion{(part[0] << 16) | part[1], (part[2] << 16) | part[3]};
}
