#include "platform/ChmFile.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocumentFragment>

#ifdef VORKUL2_HAVE_CHMLIB
#include <chm_lib.h>
#endif

#include <cstring>

namespace {

// Assembles a little-endian value byte by byte, so neither host byte order nor alignment matters:
// 18 00 00 00 gives 0x18. A read that would cross the end gives 0, which lets the table readers
// treat a missing table as one with no entries.
std::uint32_t dword(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 4 > data.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t word(const QByteArray& data, qsizetype at)
{
    if (at < 0 || at + 2 > data.size())
        return 0;
    const auto* p = reinterpret_cast<const unsigned char*>(data.constData() + at);
    return std::uint16_t(p[0] | (p[1] << 8));
}

// Keeps the bytes before the first NUL, or all of them when there is none, and decodes them in the
// local 8-bit encoding.
QString cString(const QByteArray& data)
{
    const qsizetype end = data.indexOf('\0');
    return QString::fromLocal8Bit(end < 0 ? data : data.left(end));
}

// Cuts the fragment first, then a leading "::", then ensures a leading slash: "::/a.htm#part" and
// "a.htm" both become "/a.htm".
QString innerPathOf(const QString& topic)
{
    QString path = topic;
    const qsizetype hash = path.indexOf(QLatin1Char('#'));
    if (hash >= 0)
        path.truncate(hash);
    if (path.startsWith(QStringLiteral("::")))
        path.remove(0, 2);
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return path;
}

// Text without an ampersand skips the HTML parser, which also keeps its spacing as it was;
// "A&amp;B" becomes "A&B".
QString decodeEntities(QString text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    return QTextDocumentFragment::fromHtml(text).toPlainText();
}

} // namespace

ChmFile::ChmFile(const QString& path)
    : m_path(path)
{
#ifdef VORKUL2_HAVE_CHMLIB
    const QByteArray name = path.toLocal8Bit();
    m_handle = chm_open(name.constData());
    if (!m_handle)
        return;
    // Records start after the four version bytes. One at 4 with length 6 has its data at 8 and is
    // followed by the next at 14. The loop needs a whole four-byte header, and mid shortens data
    // that runs past the end.
    if (const auto system = Read(QStringLiteral("/#SYSTEM"))) {
        // A version, then records of a 16-bit code, a 16-bit length and the data.
        for (qsizetype at = 4; at + 4 <= system->size();) {
            const int code = word(*system, at);
            const int length = word(*system, at + 2);
            const QByteArray data = system->mid(at + 4, length);
            // Values are kept as text up to the first NUL. The listed codes are left out, so
            // looking them up gives an empty string; a repeated code keeps its last value.
            if (code != 4 && code != 8 && code != 10 && code != 11 && code != 12)
                m_system.insert(code, cString(data));
            at += 4 + length;
        }
    }
    m_strings = Read(QStringLiteral("/#STRINGS")).value_or(QByteArray());
#endif
}

ChmFile::~ChmFile()
{
#ifdef VORKUL2_HAVE_CHMLIB
    if (m_handle)
        chm_close(m_handle);
#endif
}

// No value means the file could not be found or read, while an empty array means it exists with no
// content. ResolveTopic relies on this difference to accept an empty page.
std::optional<QByteArray> ChmFile::Read(const QString& innerPath) const
{
#ifdef VORKUL2_HAVE_CHMLIB
    if (!m_handle)
        return std::nullopt;
    chmUnitInfo unit;
    const QByteArray name = innerPath.toUtf8();
    if (chm_resolve_object(m_handle, name.constData(), &unit) != CHM_RESOLVE_SUCCESS)
        return std::nullopt;
    QByteArray data(static_cast<qsizetype>(unit.length), '\0');
    // An empty file must return here, because a retrieval of zero bytes counts as a failure below.
    if (unit.length == 0)
        return data;
    const LONGINT64 read = chm_retrieve_object(m_handle, &unit, reinterpret_cast<unsigned char*>(data.data()), 0,
                                               static_cast<LONGINT64>(unit.length));
    if (read <= 0)
        return std::nullopt;
    // A short read drops the zero bytes left from the initial fill.
    data.truncate(static_cast<qsizetype>(read));
    return data;
#else
    Q_UNUSED(innerPath);
    return std::nullopt;
#endif
}

QStringList ChmFile::Files() const
{
    QStringList files;
#ifdef VORKUL2_HAVE_CHMLIB
    if (!m_handle)
        return files;
    // The callback is a plain C function pointer, so the lambda captures nothing and gets the list
    // through the context argument.
    chm_enumerate(
        m_handle, CHM_ENUMERATE_NORMAL | CHM_ENUMERATE_FILES,
        [](chmFile*, chmUnitInfo* unit, void* context) -> int {
            static_cast<QStringList*>(context)->append(QString::fromUtf8(unit->path));
            return CHM_ENUMERATOR_CONTINUE;
        },
        &files);
#endif
    return files;
}

// The stored topic goes through ResolveTopic, so a default the archive does not hold comes back
// empty.
QString ChmFile::DefaultTopic() const
{
    const QString topic = m_system.value(2);
    return topic.isEmpty() ? QString() : ResolveTopic(topic);
}

QString ChmFile::ContentsFile() const
{
    if (!m_system.value(0).isEmpty())
        return innerPathOf(m_system.value(0));
    for (const QString& file : Files())
        if (file.endsWith(QStringLiteral(".hhc"), Qt::CaseInsensitive))
            return file;
    return QString();
}

QString ChmFile::IndexFile() const
{
    if (!m_system.value(1).isEmpty())
        return innerPathOf(m_system.value(1));
    for (const QString& file : Files())
        if (file.endsWith(QStringLiteral(".hhk"), Qt::CaseInsensitive))
            return file;
    return QString();
}

// Offsets come from other tables, so one at or past the end of the list gives an empty string.
QString ChmFile::stringAt(std::uint32_t offset) const
{
    if (offset >= static_cast<std::uint32_t>(m_strings.size()))
        return QString();
    return cString(m_strings.mid(static_cast<qsizetype>(offset)));
}

QString ChmFile::WindowCaption(const QString& windowType) const
{
    // A count and an entry size, then the entries: the type's name at 0x08 and
    // its caption at 0x14, both offsets into the string list.
    const QByteArray windows = Read(QStringLiteral("/#WINDOWS")).value_or(QByteArray());
    const std::uint32_t count = dword(windows, 0);
    const std::uint32_t size = dword(windows, 4);
    // The caption offset occupies 0x14 to 0x17, so a smaller entry cannot hold it. A missing table
    // reads as size 0 and also ends here.
    if (size < 0x18)
        return QString();
    for (std::uint32_t i = 0; i < count; ++i) {
        const qsizetype entry = 8 + static_cast<qsizetype>(i) * size;
        // The stored count may exceed the data, so the walk stops at the first entry that is not
        // wholly present.
        if (entry + static_cast<qsizetype>(size) > windows.size())
            break;
        if (stringAt(dword(windows, entry + 0x08)).compare(windowType, Qt::CaseInsensitive) == 0)
            return stringAt(dword(windows, entry + 0x14));
    }
    return QString();
}

QString ChmFile::TopicForContextId(std::int32_t id) const
{
    // A length, then pairs of a context id and an offset into the string list.
    const QByteArray map = Read(QStringLiteral("/#IVB")).value_or(QByteArray());
    // The stored length excludes its own four bytes: 16 gives an end of 20 and pairs at 4 and 12.
    // The real size caps it, and the first pair with the id wins.
    const qsizetype end = qMin<qsizetype>(map.size(), 4 + static_cast<qsizetype>(dword(map, 0)));
    for (qsizetype at = 4; at + 8 <= end; at += 8)
        if (static_cast<std::int32_t>(dword(map, at)) == id)
            return ResolveTopic(stringAt(dword(map, at + 4)));
    return QString();
}

QString ChmFile::ResolveTopic(const QString& topic) const
{
    if (topic.isEmpty())
        return QString();
    const QString path = innerPathOf(topic);
    return Read(path) ? path : QString();
}

QList<ChmFile::SitemapEntry> ChmFile::Contents() const { return sitemap(ContentsFile()); }

QList<ChmFile::SitemapEntry> ChmFile::Index() const { return sitemap(IndexFile()); }

// Scans tags in document order instead of building a tree: lists change the depth, an opening
// object starts an entry, its params fill it, and the closing object stores it.
QList<ChmFile::SitemapEntry> ChmFile::sitemap(const QString& innerPath) const
{
    QList<SitemapEntry> entries;
    if (innerPath.isEmpty())
        return entries;
    const auto page = Read(innerPath);
    if (!page)
        return entries;
    static const QRegularExpression tag(QStringLiteral("<\\s*(/?)\\s*(ul|object|param)\\b([^>]*)>"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression attribute(QStringLiteral("(\\w+)\\s*=\\s*(\"([^\"]*)\"|'([^']*)'|([^\\s>]+))"));
    const QString text = DecodeHtml(*page);
    int depth = 0;
    bool inObject = false;
    SitemapEntry current;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        const bool closing = !match.captured(1).isEmpty();
        const QString name = match.captured(2).toLower();
        if (name == QLatin1String("ul")) {
            depth += closing ? -1 : 1;
        } else if (name == QLatin1String("object")) {
            if (!closing) {
                inObject = true;
                // Depth counts open lists, so an object in the outermost list gets 0 and one in a
                // nested list 1. The clamp covers objects before any list.
                current = SitemapEntry{QString(), QString(), qMax(0, depth - 1)};
            } else if (inObject) {
                inObject = false;
                // Objects that never received a name are dropped.
                if (!current.name.isEmpty())
                    entries.append(current);
            }
        } else if (inObject && !closing) {
            QString paramName, paramValue;
            for (auto a = attribute.globalMatch(match.captured(3)); a.hasNext();) {
                const auto attr = a.next();
                // Groups 3, 4 and 5 are the double-quoted, single-quoted and bare forms; at most
                // one holds text, so joining them gives the value.
                const QString value = attr.captured(3) + attr.captured(4) + attr.captured(5);
                if (attr.captured(1).compare(QLatin1String("name"), Qt::CaseInsensitive) == 0)
                    paramName = value;
                else if (attr.captured(1).compare(QLatin1String("value"), Qt::CaseInsensitive) == 0)
                    paramValue = decodeEntities(value);
            }
            // An object may repeat a param; the first non-empty Name and Local stay.
            if (paramName.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0 && current.name.isEmpty())
                current.name = paramValue;
            else if (paramName.compare(QLatin1String("Local"), Qt::CaseInsensitive) == 0 && current.local.isEmpty())
                current.local = paramValue;
        }
    }
    return entries;
}

// Collects the lines between the matching .topic line and the next one. The optional doubles as
// the found flag, so a topic with no lines gives an empty string and an unknown id gives no value.
std::optional<QString> ChmFile::PopupText(const QString& innerFile, std::uint32_t id) const
{
    const auto file = Read(innerPathOf(innerFile));
    if (!file)
        return std::nullopt;
    static const QRegularExpression topicLine(QStringLiteral("^\\.topic\\s+(\\S+)"),
                                              QRegularExpression::CaseInsensitiveOption);
    const QStringList lines = QString::fromLocal8Bit(*file).split(QLatin1Char('\n'));
    std::optional<QString> text;
    for (const QString& raw : lines) {
        const QString line = raw.endsWith(QLatin1Char('\r')) ? raw.chopped(1) : raw;
        const auto match = topicLine.match(line);
        if (match.hasMatch()) {
            if (text)
                break;
            bool numeric = false;
            // Base 0 follows the C prefixes, so "0x10" matches id 16. A topic name that is not a
            // number never matches.
            const uint number = match.captured(1).toUInt(&numeric, 0);
            if (numeric && number == id)
                text = QString();
            continue;
        }
        if (text)
            *text += (text->isEmpty() ? QString() : QStringLiteral("\n")) + line;
    }
    if (text)
        *text = text->trimmed();
    return text;
}

QString ChmFile::DecodeHtml(const QByteArray& page)
{
    if (const auto encoding = QStringConverter::encodingForHtml(page)) {
        QStringDecoder decoder(*encoding);
        return decoder.decode(page);
    }
    static const QRegularExpression charset(QStringLiteral("charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A charset name that encodingForHtml cannot map is tried by name here. Reading the first 1024
    // bytes as Latin-1 gives one character per byte, so the search works before the encoding is
    // known.
    const auto match = charset.match(QString::fromLatin1(page.left(1024)));
    if (match.hasMatch()) {
        QStringDecoder decoder(match.captured(1).toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(page);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    // Storing into a QString runs the decoding, so hasError must be asked afterwards. Bytes that
    // are not valid UTF-8 are reread as Latin-1, which accepts every byte.
    const QString text = utf8.decode(page);
    return utf8.hasError() ? QString::fromLatin1(page) : text;
}
