/*
 * Turns one command with a file argument into a help window or a popup and hands back its handle,
 * or 0 when nothing is shown. Execute takes the argument apart, opens the file, works out a topic
 * or panel, and then reuses or builds the window kept under file and window type. A function-local
 * registry shared by the static functions remembers windows, open files and popups through
 * non-owning pointers, so closing a window is enough to forget it. Inside a window, lists, links
 * and the jump dialog lead to setSource on a browser, which asks loadResource for the bytes from
 * the help file. Targets outside the help file go to ShellOpen.
 */
#include "platform/HelpViewer.h"

#include "platform/ChmFile.h"
#include "platform/HtmlHelpApi.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/WindowApi.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

const QString kScheme = QStringLiteral("chm");
constexpr std::uint32_t kJumpToUrlCommand = 0xEFFF;

// Topics and their pictures and style sheets come out of the help file.
class ChmBrowser : public QTextBrowser {
public:
    // The file is borrowed, not shared: the viewer that creates the browser holds the shared_ptr,
    // so pages can be loaded just as long as that viewer keeps it.
    ChmBrowser(const ChmFile& file, QWidget* parent)
        : QTextBrowser(parent)
        , m_file(file)
    {
        // With this off QTextBrowser still emits anchorClicked but does not follow the link
        // itself, which leaves the choice between help page and ShellOpen to the viewer's handler.
        setOpenLinks(false);
    }

    // Called by Qt for the page itself and for what the page refers to. Pages and style sheets go
    // back as decoded text, other data as raw bytes, which Qt turns into a picture itself. An
    // entry the file can't deliver yields an invalid QVariant, so the page is shown without it.
    QVariant loadResource(int type, const QUrl& url) override
    {
        if (url.scheme() != kScheme)
            return QTextBrowser::loadResource(type, url);
        const auto data = m_file.Read(url.path());
        if (!data)
            return QVariant();
        if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
            return ChmFile::DecodeHtml(*data);
        return *data;
    }

private:
    const ChmFile& m_file;
};

// Builds the address from its parts instead of parsing a string, so a "#", "?" or "%" in an inner
// file name stays part of the path, and url.path() in loadResource gives the same name back.
QUrl topicUrl(const QString& innerPath, const QString& fragment)
{
    QUrl url;
    url.setScheme(kScheme);
    url.setPath(innerPath);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    return url;
}

// Nothing here owns a window or a file. A QPointer turns null when its widget is destroyed and a
// weak_ptr expires with its last user, so entries may be dead and must be tested before use.
struct Viewers {
    std::map<QString, QPointer<HelpViewer>> byKey; // help file and window type
    std::map<QString, std::weak_ptr<ChmFile>> files;
    QList<QPointer<QWidget>> popups;
};

Viewers& viewers()
{
    static Viewers v;
    return v;
}

// Makes the path absolute and the window type lower case, so "a.chm" with "Main" and the same file
// with "main" share one window. The separator is the one that callers use in the file argument.
QString keyOf(const QString& file, const QString& windowType)
{
    return QFileInfo(file).absoluteFilePath() + QLatin1Char('>') + windowType.toLower();
}

std::shared_ptr<ChmFile> openFile(const QString& path)
{
    // An open window's file is shared; a file that changed on disk is read anew
    // once its windows have closed.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // operator[] adds an empty entry for a new path; lock() on it gives null, and the file is then
    // opened. A failed open leaves that empty entry behind, so the next call tries again.
    if (auto shared = viewers().files[absolute].lock())
        return shared;
    auto file = std::make_shared<ChmFile>(path);
    if (!file->IsOpen())
        return nullptr;
    // Stored weakly: the viewers hold the file open. For a popup the sole holder may be Execute's
    // local pointer, and then the file is released when that call returns.
    viewers().files[absolute] = file;
    return file;
}

QString text(const char* value) { return value ? QString::fromLocal8Bit(value) : QString(); }

// Takes red from the low byte, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
// A negative value selects the fallback.
QColor colour(std::int32_t value, const QColor& fallback)
{
    if (value < 0)
        return fallback;
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// "face, size, charset, styles"
QFont popupFont(const QString& spec)
{
    // Starts from the application's font, so a missing or unusable part keeps its default; value()
    // gives an empty string past the end of a short list. "Serif, 12, , bold italic" sets family,
    // 12 points, bold and italic. The third part is not read.
    QFont font = QApplication::font();
    const QStringList parts = spec.split(QLatin1Char(','));
    if (!parts.value(0).trimmed().isEmpty())
        font.setFamily(parts.value(0).trimmed());
    bool numeric = false;
    const int size = parts.value(1).trimmed().toInt(&numeric);
    if (numeric && size > 0)
        font.setPointSize(size);
    const QString styles = parts.value(3);
    font.setBold(styles.contains(QLatin1String("bold"), Qt::CaseInsensitive));
    font.setItalic(styles.contains(QLatin1String("italic"), Qt::CaseInsensitive));
    font.setUnderline(styles.contains(QLatin1String("underline"), Qt::CaseInsensitive));
    return font;
}

// Creates a popup that Qt closes on a click outside it. Closing deletes the frame along with its
// label, and the entry in the registry then turns null.
std::int32_t showPopup(QWidget* owner, const QString& message, const HH_POPUP& popup)
{
    auto* frame = new QFrame(owner, Qt::Popup | Qt::FramelessWindowHint);
    frame->setObjectName(QStringLiteral("helpPopup"));
    frame->setAttribute(Qt::WA_DeleteOnClose);
    frame->setAttribute(Qt::WA_QuitOnClose, false);
    frame->setFrameShape(QFrame::Box);
    auto* label = new QLabel(message, frame);
    label->setObjectName(QStringLiteral("popupText"));
    label->setWordWrap(true);
    // Without this, QLabel could take a message that contains tags for rich text and not show it
    // as written.
    label->setTextFormat(Qt::PlainText);
    label->setFont(popupFont(text(popup.pszFont)));
    label->setMaximumWidth(360);
    QColor fore = colour(popup.clrForeground, QApplication::palette().color(QPalette::ToolTipText));
    QColor back = colour(popup.clrBackground, QApplication::palette().color(QPalette::ToolTipBase));
    // Text in the colour of its background could not be read.
    if (fore == back) {
        // Both colours go back to the defaults together; replacing just one could still leave a
        // pair that can't be told apart.
        fore = QApplication::palette().color(QPalette::ToolTipText);
        back = QApplication::palette().color(QPalette::ToolTipBase);
    }
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, fore);
    frame->setPalette(palette);
    frame->setAutoFillBackground(true);
    label->setPalette(palette);
    // A negative margin means the default of 8 pixels; 0 is kept as a real margin of none.
    auto margin = [](std::int32_t value) { return value < 0 ? 8 : value; };
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(margin(popup.rcMargins.left), margin(popup.rcMargins.top),
                               margin(popup.rcMargins.right), margin(popup.rcMargins.bottom));
    layout->addWidget(label);
    // The size must be settled before the move, which centres the frame on pt.x: with pt.x at 500
    // and a width of 200 the left edge lands at 400.
    frame->adjustSize();
    frame->move(popup.pt.x - frame->width() / 2, popup.pt.y);
    frame->show();
    viewers().popups.append(frame);
    return WindowHandle(frame);
}

} // namespace

// The browser is built from *m_file, so m_file must stay declared before m_browser in the class,
// as members are initialized in declaration order. The parameter has been moved from by then; the
// body has to use m_file.
HelpViewer::HelpViewer(std::shared_ptr<ChmFile> file, const QString& windowType, QWidget* owner)
    : QWidget(owner, Qt::Window)
    , m_file(std::move(file))
    , m_windowType(windowType)
    , m_tabs(new QTabWidget(this))
    , m_contents(new QTreeWidget)
    , m_indexWord(new QLineEdit)
    , m_index(new QListWidget)
    , m_searchWords(new QLineEdit)
    , m_found(new QListWidget)
    , m_browser(new ChmBrowser(*m_file, this))
    , m_options(new QMenu(this))
{
    setObjectName(QStringLiteral("helpViewer"));
    // Closing destroys the window, which clears its QPointer in the registry; the next command for
    // the same key then builds a new one.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The caption falls back in steps: the window type's own, the help file's title, then the bare
    // file name.
    QString caption = m_file->WindowCaption(windowType);
    if (caption.isEmpty())
        caption = m_file->Title();
    if (caption.isEmpty())
        caption = QFileInfo(m_file->Path()).fileName();
    setWindowTitle(caption);

    m_contents->setObjectName(QStringLiteral("contents"));
    m_contents->setHeaderHidden(true);
    m_index->setObjectName(QStringLiteral("index"));
    m_indexWord->setObjectName(QStringLiteral("indexWord"));
    m_searchWords->setObjectName(QStringLiteral("searchWords"));
    m_found->setObjectName(QStringLiteral("found"));
    m_browser->setObjectName(QStringLiteral("topic"));

    auto* indexPage = new QWidget;
    auto* indexLayout = new QVBoxLayout(indexPage);
    indexLayout->addWidget(new QLabel(tr("Type in the keyword to find:")));
    indexLayout->addWidget(m_indexWord);
    indexLayout->addWidget(m_index);
    auto* searchPage = new QWidget;
    auto* searchLayout = new QVBoxLayout(searchPage);
    searchLayout->addWidget(new QLabel(tr("Type in the word(s) to search for:")));
    auto* listTopics = new QPushButton(tr("&List Topics"));
    listTopics->setObjectName(QStringLiteral("listTopics"));
    searchLayout->addWidget(m_searchWords);
    searchLayout->addWidget(listTopics);
    searchLayout->addWidget(m_found);
    // The tabs must be added in the order of the Panel values, because ShowPanel uses the enum
    // value directly as the tab index.
    m_tabs->addTab(m_contents, tr("Contents"));
    m_tabs->addTab(indexPage, tr("Index"));
    m_tabs->addTab(searchPage, tr("Search"));

    // The window's menu: the system-menu items of a viewer window live here.
    auto* options = new QToolButton;
    options->setObjectName(QStringLiteral("options"));
    options->setText(tr("&Options"));
    options->setPopupMode(QToolButton::InstantPopup);
    options->setMenu(m_options);
    QAction* tabs = m_options->addAction(tr("Hide &Tabs"));
    connect(tabs, &QAction::triggered, this, [this, tabs] {
        m_tabs->setVisible(!m_tabs->isVisible());
        tabs->setText(m_tabs->isVisible() ? tr("Hide &Tabs") : tr("Show &Tabs"));
    });
    m_options->addAction(tr("&Back"), m_browser, &QTextBrowser::backward);
    m_options->addAction(tr("&Forward"), m_browser, &QTextBrowser::forward);
    m_options->addSeparator();
    QAction* jump = m_options->addAction(tr("&Jump to URL..."), this, &HelpViewer::jumpToUrl);
    // The number travels as the action's data, so code that holds the menu can recognise this item
    // without depending on its translated text.
    jump->setData(kJumpToUrlCommand);
    SetSystemMenu(this, m_options);

    auto* back = new QToolButton;
    back->setText(tr("Back"));
    connect(back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    auto* forward = new QToolButton;
    forward->setText(tr("Forward"));
    connect(forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    auto* bar = new QHBoxLayout;
    bar->addWidget(back);
    bar->addWidget(forward);
    bar->addWidget(options);
    bar->addStretch();

    auto* splitter = new QSplitter;
    splitter->addWidget(m_tabs);
    splitter->addWidget(m_browser);
    // Index 1 is the browser, added second: extra width goes to the topic when the window grows,
    // while the tabs keep theirs.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 580});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter);
    resize(820, 600);

    // A link comes as written in the page: relative ones lead inside the help file.
    connect(m_browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
        // On chm:/dir/a.htm the link "b.htm#x" becomes chm:/dir/b.htm#x, and "#x" alone stays on
        // the same page. A link with a scheme of its own, such as mailto, is left as it is and
        // goes to ShellOpen.
        const QUrl url = m_browser->source().resolved(link);
        if (url.scheme() == kScheme)
            m_browser->setSource(url);
        else
            ShellOpen(url.toString());
    });
    // Activation serves the keyboard and the click signal a single mouse click; both read the
    // inner path that fillContents stored under UserRole.
    connect(m_contents, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem* item) { ShowTopic(item->data(0, Qt::UserRole).toString()); });
    connect(m_contents, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ShowTopic(item->data(0, Qt::UserRole).toString()); });
    auto showListed = [this](QListWidgetItem* item) { ShowTopic(item->data(Qt::UserRole).toString()); };
    connect(m_index, &QListWidget::itemActivated, this, showListed);
    connect(m_found, &QListWidget::itemActivated, this, showListed);
    // Selects the first entry that starts with the typed text and does not open it; the topic
    // follows when the entry is activated. Empty text matches the first row, and without a match
    // the current row stays.
    connect(m_indexWord, &QLineEdit::textChanged, this, [this](const QString& word) {
        for (int i = 0; i < m_index->count(); ++i)
            if (m_index->item(i)->text().startsWith(word, Qt::CaseInsensitive)) {
                m_index->setCurrentRow(i);
                break;
            }
    });
    connect(listTopics, &QPushButton::clicked, this, [this] { Search(m_searchWords->text()); });
    connect(m_searchWords, &QLineEdit::returnPressed, this, [this] { Search(m_searchWords->text()); });
    fillContents();
    fillIndex();
}

QString HelpViewer::CurrentTopic() const { return m_browser->source().path(); }

// The whole text, fragment included, goes to ResolveTopic; the fragment is then cut off separately
// and put into the URL. For "a.htm#part" the hash is at 5 and mid(6) gives "part". On failure the
// page already shown stays.
bool HelpViewer::ShowTopic(const QString& topic)
{
    const QString path = m_file->ResolveTopic(topic);
    if (path.isEmpty())
        return false;
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    m_browser->setSource(topicUrl(path, hash < 0 ? QString() : topic.mid(hash + 1)));
    return true;
}

void HelpViewer::ShowPanel(Panel panel)
{
    // The Options menu may have hidden the tabs, and choosing a panel has to bring them back.
    m_tabs->setVisible(true);
    m_tabs->setCurrentIndex(panel);
}

// Reads every page anew on each call, so the time grows with the size of the help file. Words
// match as parts of words and in any order: "cat" also finds "category".
void HelpViewer::Search(const QString& query)
{
    // Keeps the box in step when the query comes from Execute. setText does not emit
    // returnPressed, so this starts no second search.
    m_searchWords->setText(query);
    // Cleared before the check for words, so a blank query empties the list.
    m_found->clear();
    const QStringList words = query.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return;
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    for (const QString& file : m_file->Files()) {
        if (!file.endsWith(QStringLiteral(".htm"), Qt::CaseInsensitive)
            && !file.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive))
            continue;
        // A page that can't be read counts as empty and so matches no word.
        const QString page = ChmFile::DecodeHtml(m_file->Read(file).value_or(QByteArray()));
        // Rendering to plain text keeps tag names and attributes out of the match and turns
        // entities into the characters a reader sees.
        QTextDocument document;
        document.setHtml(page);
        const QString plain = document.toPlainText();
        bool all = true;
        for (const QString& word : words)
            all = all && plain.contains(word, Qt::CaseInsensitive);
        if (!all)
            continue;
        // The title is looked for in the raw page, since the plain text no longer has the tags. A
        // page without one is listed by its inner path.
        const auto match = title.match(page);
        auto* item = new QListWidgetItem(match.hasMatch() ? match.captured(1).trimmed() : file, m_found);
        item->setData(Qt::UserRole, file);
    }
}

void HelpViewer::fillContents()
{
    // Holds the chain of open ancestors, the last one being the parent of the next deeper entry.
    // For depths 0, 1, 1, 0 the second and third items go under the first, and the fourth empties
    // the chain and becomes top-level. An entry that skips a level hangs under the last item in
    // the chain.
    QList<QTreeWidgetItem*> parents;
    for (const ChmFile::SitemapEntry& entry : m_file->Contents()) {
        while (parents.size() > entry.depth)
            parents.removeLast();
        auto* item = parents.isEmpty() ? new QTreeWidgetItem(m_contents) : new QTreeWidgetItem(parents.last());
        item->setText(0, entry.name);
        item->setData(0, Qt::UserRole, entry.local);
        parents.append(item);
    }
    m_contents->expandAll();
}

void HelpViewer::fillIndex()
{
    for (const ChmFile::SitemapEntry& entry : m_file->Index()) {
        auto* item = new QListWidgetItem(entry.name, m_index);
        // The target is stored as the index gives it and resolved in ShowTopic when the entry is
        // activated.
        item->setData(Qt::UserRole, entry.local);
    }
}

void HelpViewer::jumpToUrl()
{
    // Tells Cancel from an accepted text; either Cancel or a blank entry ends the jump.
    bool ok = false;
    const QString target = QInputDialog::getText(this, tr("Jump to URL"), tr("Specify the URL:"),
                                                 QLineEdit::Normal, CurrentTopic(), &ok);
    if (!ok || target.trimmed().isEmpty())
        return;
    // The help file is tried first, so a name it holds wins over an outside target.
    if (!ShowTopic(target.trimmed()))
        ShellOpen(target.trimmed());
}

QList<QWidget*> HelpViewer::OpenWindows()
{
    QList<QWidget*> open;
    // Closed windows leave null pointers in the registry; these are skipped here, not removed.
    for (const auto& [key, viewer] : viewers().byKey)
        if (viewer)
            open.append(viewer);
    for (const auto& popup : viewers().popups)
        if (popup)
            open.append(popup);
    return open;
}

std::int32_t HelpViewer::Execute(std::int32_t hwndCaller, const QString& fileArgument, std::uint32_t command,
                                 std::uintptr_t data)
{
    if (command == HH_CLOSE_ALL) {
        // Works on a copied list. With delete-on-close, close() leaves the deletion to the event
        // loop, so the remaining pointers are still valid while the loop runs.
        for (QWidget* window : OpenWindows())
            window->close();
        return 0;
    }
    // "file>window" and "file::/inner file"
    QString path = fileArgument;
    // The window type is split off first because it stands last. "a.chm::/b.htm>main" gives
    // "main"; then "chm::" is found at 2, the colons are at 5, the inner path is "/b.htm" and the
    // file "a.chm".
    QString windowType;
    const qsizetype angle = path.lastIndexOf(QLatin1Char('>'));
    if (angle >= 0) {
        windowType = path.mid(angle + 1);
        path.truncate(angle);
    }
    // The help file's name ends in "chm"; a "::" before that belongs to a folder's name.
    QString inner;
    const qsizetype fileEnd = path.indexOf(QStringLiteral("chm::"), 0, Qt::CaseInsensitive);
    if (fileEnd >= 0) {
        const qsizetype colons = fileEnd + 3;
        inner = path.mid(colons + 2);
        path.truncate(colons);
    }
    QWidget* owner = WindowFromHandle(hwndCaller);

    // Handled before the common openFile below, because a popup may bring its own text and need no
    // file.
    if (command == HH_DISPLAY_TEXT_POPUP) {
        const auto* popup = reinterpret_cast<const HH_POPUP*>(data);
        // Callers must set cbStruct to the constant, not to sizeof: the pointers in the record
        // make its real size depend on the build.
        if (!popup || popup->cbStruct != kHhPopupSize)
            return 0;
        QString message;
        // A named file takes precedence: its text is looked up by number in the inner file, and
        // pszText is not used as a fallback if that fails.
        if (!path.isEmpty()) {
            const auto file = openFile(path);
            const auto found = file ? file->PopupText(inner, popup->idString) : std::nullopt;
            if (!found)
                return 0;
            message = *found;
        } else if (popup->pszText) {
            message = text(popup->pszText);
        } else {
            return 0;
        }
        return showPopup(owner, message, *popup);
    }

    const auto file = openFile(path);
    if (!file)
        return 0;
    // A blank window type counts as absent and gets the file's default after the switch, once a
    // look-up record has had its chance to name another.
    if (windowType.trimmed().isEmpty())
        windowType = QString();
    QString topic;
    bool indexOnFail = false;
    HelpViewer::Panel panel = ContentsPanel;
    bool showPanel = false;
    QString searchQuery;
    // Each case settles the topic or panel and touches no window. Failures return from here, so a
    // command that finds nothing creates no viewer.
    switch (command) {
    case HH_DISPLAY_TOPIC:
        // A topic in data wins over one in the file argument; with neither, the file's default
        // topic is used.
        topic = data ? file->ResolveTopic(text(reinterpret_cast<const char*>(data)))
                     : (!inner.isEmpty() ? file->ResolveTopic(inner) : file->DefaultTopic());
        if (topic.isEmpty())
            return 0;
        if (data) {
            const QString asked = text(reinterpret_cast<const char*>(data));
            // Puts the fragment back on the resolved path, "#" included, for ShowTopic to split
            // off again: "a.htm#part" resolved to "/a.htm" becomes "/a.htm#part".
            if (asked.contains(QLatin1Char('#')))
                topic += asked.mid(asked.indexOf(QLatin1Char('#')));
        }
        break;
    case HH_HELP_CONTEXT:
        // Here data is the context number itself, not an address.
        topic = file->TopicForContextId(static_cast<std::int32_t>(data));
        if (topic.isEmpty())
            return 0;
        break;
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
    case HH_DISPLAY_SEARCH:
        showPanel = true;
        panel = command == HH_DISPLAY_TOC ? ContentsPanel : command == HH_DISPLAY_INDEX ? IndexPanel : SearchPanel;
        if (command == HH_DISPLAY_SEARCH) {
            const auto* query = reinterpret_cast<const HH_FTS_QUERY*>(data);
            // The record is required even when no search is to run. Without fExecute the query
            // stays empty and just the panel opens.
            if (!query || query->cbStruct != kHhFtsQuerySize)
                return 0;
            if (query->fExecute)
                searchQuery = text(query->pszSearchQuery);
        }
        break;
    case HH_KEYWORD_LOOKUP:
    case HH_ALINK_LOOKUP: {
        const auto* link = reinterpret_cast<const HH_AKLINK*>(data);
        if (!link || link->cbStruct != kHhAklinkSize)
            return 0;
        if (link->pszWindow) {
            // A window named in the record replaces the one from the file argument. Its leading
            // ">" is dropped so that the name has the same form in the key.
            windowType = text(link->pszWindow);
            if (windowType.startsWith(QLatin1Char('>')))
                windowType.remove(0, 1);
        }
        // Keywords come from the file's index; these help files carry no
        // associative links, so an associative look-up always fails.
        if (command == HH_KEYWORD_LOOKUP) {
            const auto index = file->Index();
            // Keywords are tried in the order given, and the first that leads to a topic wins. A
            // keyword must equal an entry's whole name apart from case; if the first such entry
            // does not resolve, the search moves on to the next keyword.
            for (const QString& keyword : text(link->pszKeywords).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                for (const auto& entry : index)
                    if (entry.name.compare(keyword.trimmed(), Qt::CaseInsensitive) == 0) {
                        topic = file->ResolveTopic(entry.local);
                        break;
                    }
                if (!topic.isEmpty())
                    break;
            }
        }
        // The fallbacks run in order: the record's URL, then its message, then the index panel. A
        // message and the index can both appear, the message first.
        if (topic.isEmpty() && link->pszUrl)
            topic = file->ResolveTopic(text(link->pszUrl));
        if (topic.isEmpty()) {
            if (link->pszMsgText)
                MsgBox(text(link->pszMsgText), MsgBoxStyle::Exclamation, text(link->pszMsgTitle));
            if (!link->fIndexOnFail)
                return 0;
            indexOnFail = true;
        }
        break;
    }
    default:
        return 0;
    }

    if (windowType.isEmpty())
        windowType = file->DefaultWindow();
    const QString key = keyOf(path, windowType);
    // A reference into the map, so the assignment below registers the new window. The slot is null
    // for a new key as well as for a window that was closed. The owner counts just at creation; a
    // reused window keeps the one it had.
    QPointer<HelpViewer>& slot = viewers().byKey[key];
    if (!slot)
        slot = new HelpViewer(file, windowType, owner);
    HelpViewer* viewer = slot;
    // Without a topic a new window gets the default page, while a window already in use keeps the
    // page its reader is on.
    if (!topic.isEmpty())
        viewer->ShowTopic(topic);
    else if (viewer->CurrentTopic().isEmpty())
        viewer->ShowTopic(file->DefaultTopic());
    if (showPanel)
        viewer->ShowPanel(panel);
    // Reached when a look-up failed but asked for the index; the topic is empty then, so the page
    // follows the rule above.
    if (indexOnFail)
        viewer->ShowPanel(IndexPanel);
    if (!searchQuery.isEmpty())
        viewer->Search(searchQuery);
    // show() alone would leave a minimized window minimized. The test keeps a maximized window
    // from being shrunk.
    if (viewer->isMinimized())
        viewer->showNormal();
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return WindowHandle(viewer);
}
