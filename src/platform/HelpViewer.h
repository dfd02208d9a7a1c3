#pragma once
// The help viewer's window: the topics of one compiled help file in one of its
// window types, with the file's contents, index and a search beside them. It
// has no parent unless the caller names an owner, so it stays open independent
// of the program's windows; it does not keep the program running.
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class ChmFile;
class QLineEdit;
class QListWidget;
class QMenu;
class QTabWidget;
class QTextBrowser;
class QTreeWidget;

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    HelpViewer(std::shared_ptr<ChmFile> file, const QString& windowType, QWidget* owner);

    // Carries out a command of the viewer's interface (see HtmlHelpApi.h).
    static std::int32_t Execute(std::int32_t hwndCaller, const QString& fileArgument, std::uint32_t command,
                                std::uintptr_t data);
    // Every viewer window and popup that is open.
    static QList<QWidget*> OpenWindows();

    const ChmFile& File() const { return *m_file; }
    const QString& WindowType() const { return m_windowType; }
    // The inner path of the topic shown, without its fragment.
    QString CurrentTopic() const;
    // Shows a topic ("/a.htm", "a.htm#part"); false when the file holds none of that name.
    bool ShowTopic(const QString& topic);
    enum Panel { ContentsPanel = 0, IndexPanel = 1, SearchPanel = 2 };
    void ShowPanel(Panel panel);
    // Lists the topics whose text holds every word of the query.
    void Search(const QString& query);
    QTextBrowser* Browser() const { return m_browser; }

private:
    void fillContents();
    void fillIndex();
    void jumpToUrl();

    std::shared_ptr<ChmFile> m_file;
    QString m_windowType;
    QTabWidget* m_tabs;
    QTreeWidget* m_contents;
    QLineEdit* m_indexWord;
    QListWidget* m_index;
    QLineEdit* m_searchWords;
    QListWidget* m_found;
    QTextBrowser* m_browser;
    QMenu* m_options;
};
