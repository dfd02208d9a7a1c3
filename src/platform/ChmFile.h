#pragma once
// Read access to a compiled help file (.chm): its inner files, its settings
// (title, default topic, contents and index files), the window types it
// defines, its map of context ids to topics, its contents and index, and the
// text popups of its text files.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

struct chmFile;

class ChmFile {
public:
    explicit ChmFile(const QString& path);
    ~ChmFile();
    ChmFile(const ChmFile&) = delete;
    ChmFile& operator=(const ChmFile&) = delete;

    bool IsOpen() const { return m_handle != nullptr; }
    const QString& Path() const { return m_path; }

    // An inner file by its path ("/topic.htm"; letter case ignored).
    std::optional<QByteArray> Read(const QString& innerPath) const;
    // The inner files of the help file proper (no internal ones), as "/name".
    QStringList Files() const;

    QString Title() const { return m_system.value(3); }
    QString DefaultTopic() const;
    QString ContentsFile() const;
    QString IndexFile() const;
    // The window type topics open in when the caller names none.
    QString DefaultWindow() const { return m_system.value(5); }
    // The caption of a window type the file defines; empty when it defines none of that name.
    QString WindowCaption(const QString& windowType) const;

    // The inner path of the topic mapped to a context id; empty when unmapped.
    QString TopicForContextId(std::int32_t id) const;
    // An inner path the file holds for a topic name ("a.htm", "/a.htm#part" keeps
    // no part); empty when the file holds no such topic.
    QString ResolveTopic(const QString& topic) const;

    struct SitemapEntry {
        QString name;
        QString local;
        int depth = 0;
    };
    QList<SitemapEntry> Contents() const;
    QList<SitemapEntry> Index() const;

    // The text of topic number id in a text-popup file (".topic <id>" lines).
    std::optional<QString> PopupText(const QString& innerFile, std::uint32_t id) const;

    // The text of an HTML page in its declared encoding (UTF-8 or Latin-1 when none).
    static QString DecodeHtml(const QByteArray& page);

private:
    QString stringAt(std::uint32_t offset) const;
    QList<SitemapEntry> sitemap(const QString& innerPath) const;

    QString m_path;
    chmFile* m_handle = nullptr;
    QMap<int, QString> m_system;
    QByteArray m_strings;
};
