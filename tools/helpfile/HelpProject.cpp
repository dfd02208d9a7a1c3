// Writes the project of the program's help file, vorkul2calc.chm: one topic
// page per window holding the very text the built-in help window shows for it
// (the About and Credits topics hold those windows' own texts), each mapped to
// the window's help number, a contents list, an index and the window type
// "normal". The build compiles the project with tools/helpfile/HelpCompiler.pas.
//
// With --viewer FOLDER it also records the help viewer in the registry store of
// that program folder, so that the viewer counts as installed there.
#include "analysis/frmExperience.h"
#include "analysis/frmHuntingGround.h"
#include "analysis/frmMonsterDetail.h"
#include "analysis/frmZoneDetail.h"
#include "calculators/frmAttributeDamage.h"
#include "calculators/frmBlocking.h"
#include "calculators/frmCastingSpeed.h"
#include "calculators/frmCriticalHeal.h"
#include "calculators/frmKickDamage.h"
#include "calculators/frmMagicFind.h"
#include "calculators/frmPoisonDamage.h"
#include "calculators/frmRegeneration.h"
#include "calculators/frmToHit.h"
#include "calculators/frmWeaponSpeed.h"
#include "help/frmHelp.h"
#include "platform/Registry.h"
#include "shell/MDIMain.h"
#include "shell/frmAbout.h"
#include "shell/frmCharacters.h"
#include "shell/frmCredits.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One page of the help file. In the vector that Topics() builds, the main window's topic comes
// first and topics of one group stand together; the functions below count on both.
struct Topic {
    QString group; // heading in the contents list; empty: right under the main window's topic
    QString name;  // the window's name, which is also its page's name
    QString caption;
    int contextId = 0;
    QString text; // lines joined by CR LF
    // The written file, the links in the contents and index, and the project's file and alias
    // lists all take the page name from here, so they cannot drift apart.
    QString Page() const { return name + QStringLiteral(".htm"); }
};

// Holds a maker rather than a window, so that Topics() can create and destroy the windows one at a
// time.
struct Window {
    const char* group;
    std::function<Form*()> make;
};

// T must be a Form that can be built without arguments. The maker returns a bare new object, which
// the caller has to own.
template <typename T>
Window Of(const char* group)
{
    return {group, [] { return new T; }};
}

// Each window tells its own name, caption and help number.
std::vector<Topic> Topics()
{
    // This is also the order of the contents list. Keep windows of one group together:
    // ContentsOf() starts a heading whenever the group changes, so a split group would get its
    // heading twice.
    const std::vector<Window> windows = {
        Of<frmCharacters>(""),
        Of<frmExperience>("Monsters and zones"),
        Of<frmHuntingGround>("Monsters and zones"),
        Of<frmMonsterDetail>("Monsters and zones"),
        Of<frmZoneDetail>("Monsters and zones"),
        Of<frmAttributeDamage>("Calculators"),
        Of<frmBlocking>("Calculators"),
        Of<frmCastingSpeed>("Calculators"),
        Of<frmCriticalHeal>("Calculators"),
        Of<frmKickDamage>("Calculators"),
        Of<frmMagicFind>("Calculators"),
        Of<frmPoisonDamage>("Calculators"),
        Of<frmRegeneration>("Calculators"),
        Of<frmToHit>("Calculators"),
        Of<frmWeaponSpeed>("Calculators"),
        Of<frmHelp>("About the program"),
        Of<frmAbout>("About the program"),
        Of<frmCredits>("About the program"),
    };
    std::vector<Topic> topics;
    // The main window is not constructed; its name and caption are given here by hand. It must go
    // in first, because its page is the default topic and the root of the contents.
    topics.push_back({QString(), QStringLiteral("MDIMain"), QStringLiteral("Vorkul 2 Calculator"),
                      MDIMain::HelpContextID, frmHelp::HelpText(QStringLiteral("MDIMain"))});
    for (const Window& window : windows) {
        const std::unique_ptr<Form> form(window.make());
        Topic topic{QString::fromLatin1(window.group), form->objectName(), form->windowTitle(),
                    form->HelpContextID(), frmHelp::HelpText(form->objectName())};
        // For these two, the text fetched above from the built-in help is replaced by what the
        // windows themselves show.
        if (topic.name == QLatin1String("frmAbout"))
            topic.text = frmAbout::AboutText();
        else if (topic.name == QLatin1String("frmCredits"))
            topic.text = frmCredits::CreditsText();
        topics.push_back(topic);
    }
    return topics;
}

// Double quotes are escaped too, so the result also fits inside the quoted attribute values that
// Entry() writes.
QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

// The text keeps its lines as the built-in window shows them.
QString PageOf(const Topic& topic)
{
    QString lines = topic.text;
    // The line breaks stay in the text as plain newlines; the pre-wrap style on the paragraph
    // makes them show without any <br>.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Both texts go in through a single arg() call. With chained calls, a "%2" inside the caption
    // would itself be replaced.
    return QStringLiteral("<html><head>\n"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\n"
                          "<title>%1</title>\n"
                          "<link rel=\"stylesheet\" type=\"text/css\" href=\"help.css\">\n"
                          "</head><body>\n"
                          "<h1>%1</h1>\n"
                          "<p class=\"text\" style=\"white-space: pre-wrap\">%2</p></body></html>")
        .arg(Escaped(topic.caption), Escaped(lines));
}

const char* const kStyle = "body { font-family: sans-serif; margin: 12px; }\n"
                           "h1 { font-size: large; color: #1f3a60; margin-bottom: 8px; }\n"
                           "p.text { margin-top: 0px; }\n";

// Without a page the entry is a mere heading. The list item is left open, so a <ul> added right
// after it nests below this entry.
QString Entry(const QString& name, const QString& local)
{
    QString entry = QStringLiteral("<li><object type=\"text/sitemap\"><param name=\"Name\" value=\"%1\">")
                        .arg(Escaped(name));
    if (!local.isEmpty())
        entry += QStringLiteral("<param name=\"Local\" value=\"%1\">").arg(Escaped(local));
    return entry + QStringLiteral("</object>\n");
}

// Opens a list that kSitemapTail closes, so whatever is put between them must close every list it
// opens itself.
const QString kSitemapHead = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                            "charset=utf-8\"></head><body>\n<ul>\n");
const QString kSitemapTail = QStringLiteral("</ul>\n</body></html>\n");

// The main window's topic on top, the others below it by group.
QString ContentsOf(const std::vector<Topic>& topics)
{
    QString page = kSitemapHead + Entry(topics.front().caption, topics.front().Page()) + QStringLiteral("<ul>\n");
    // Starts out empty to match the empty group of frmCharacters, which therefore lands directly
    // under the main topic with no heading.
    QString group;
    for (auto topic = topics.begin() + 1; topic != topics.end(); ++topic) {
        if (topic->group != group) {
            if (!group.isEmpty())
                page += QStringLiteral("</ul>\n");
            group = topic->group;
            if (!group.isEmpty())
                page += Entry(group, QString()) + QStringLiteral("<ul>\n");
        }
        page += Entry(topic->caption, topic->Page());
    }
    // The loop closes a group only when the next one begins, so the last one is closed here.
    if (!group.isEmpty())
        page += QStringLiteral("</ul>\n");
    return page + QStringLiteral("</ul>\n") + kSitemapTail;
}

// Takes its own copy, because sorting the caller's vector would break the grouping and the main
// topic's first place.
QString IndexOf(std::vector<Topic> topics)
{
    std::sort(topics.begin(), topics.end(), [](const Topic& a, const Topic& b) {
        return a.caption.compare(b.caption, Qt::CaseInsensitive) < 0;
    });
    QString page = kSitemapHead;
    for (const Topic& topic : topics)
        page += Entry(topic.caption, topic.Page());
    return page + kSitemapTail;
}

QString ProjectOf(const std::vector<Topic>& topics)
{
    const QString title = QStringLiteral("Vorkul 2 Calculator Help");
    const QString home = topics.front().Page();
    // The .hhc, .hhk and help.css names must match the files WriteProject() writes, and the
    // default window must be one defined under [WINDOWS].
    QString project = QStringLiteral("[OPTIONS]\n"
                                     "Compatibility=1.1 or later\n"
                                     "Compiled file=vorkul2calc.chm\n"
                                     "Contents file=vorkul2calc.hhc\n"
                                     "Index file=vorkul2calc.hhk\n"
                                     "Default topic=%1\n"
                                     "Default Window=normal\n"
                                     "Full-text search=Yes\n"
                                     "Language=0x409 English (United States)\n"
                                     "Title=%2\n\n"
                                     "[WINDOWS]\n"
                                     "normal=\"%2\",\"vorkul2calc.hhc\",\"vorkul2calc.hhk\",\"%1\",\"%1\",,,,,"
                                     "0x2520,,0x3006,,,,,,,,0\n\n"
                                     "[FILES]\nhelp.css\n")
                          .arg(home, title);
    for (const Topic& topic : topics)
        project += topic.Page() + QLatin1Char('\n');
    project += QStringLiteral("\n[MAP]\n");
    // A help number reaches its page in two steps through the same IDH_ name. The characters
    // window has number 400, which gives "#define IDH_frmCharacters 400" here and
    // "IDH_frmCharacters=frmCharacters.htm" under [ALIAS].
    for (const Topic& topic : topics)
        project += QStringLiteral("#define IDH_%1 %2\n").arg(topic.name).arg(topic.contextId);
    project += QStringLiteral("\n[ALIAS]\n");
    for (const Topic& topic : topics)
        project += QStringLiteral("IDH_%1=%2\n").arg(topic.name, topic.Page());
    return project;
}

bool Write(const QDir& folder, const QString& name, const QByteArray& content)
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
    // write leaves an existing file as it was. A short write counts as a failure too.
    QSaveFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(folder.filePath(name)));
        return false;
    }
    return true;
}

int WriteProject(const QString& folderPath)
{
    const std::vector<Topic> topics = Topics();
    // A window added to the built-in help but not to this list would have no topic.
    for (const QString& name : frmHelp::HelpWindowNames()) {
        // This runs before the folder is touched, so a missing topic stops the run with nothing
        // written. It looks one way only: a topic that the built-in help does not name is
        // accepted.
        const bool listed = std::any_of(topics.begin(), topics.end(), [&](const Topic& t) { return t.name == name; });
        if (!listed) {
            std::fprintf(stderr, "no topic for the window %s\n", qPrintable(name));
            return 1;
        }
    }
    QDir folder(folderPath);
    // Creates the folder with any missing parents and also succeeds if it is already there.
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;
    // The first failure ends the chain, and the loop below then skips every page. Files already
    // written stay in the folder.
    bool written = Write(folder, QStringLiteral("vorkul2calc.hhp"), ProjectOf(topics).toUtf8())
        && Write(folder, QStringLiteral("vorkul2calc.hhc"), ContentsOf(topics).toUtf8())
        && Write(folder, QStringLiteral("vorkul2calc.hhk"), IndexOf(topics).toUtf8())
        && Write(folder, QStringLiteral("help.css"), kStyle);
    for (const Topic& topic : topics)
        written = written && Write(folder, topic.Page(), PageOf(topic).toUtf8());
    return written ? 0 : 1;
}

// The key the help wrapper's presence test opens; its default value names who wrote it.
int RecordViewer(const QString& programFolder)
{
    // The store needs a user folder as well, so it gets a throwaway one. It is deleted when this
    // function returns, so it has to outlive the registry calls.
    const QTemporaryDir unusedUserStore;
    Registry::SetStoreFolders(programFolder, unusedUserStore.path());
    Registry::HKEY key = 0;
    const QString typeLibrary = QStringLiteral("SOFTWARE\\Classes\\TypeLib\\{ADB880A2-D8FF-11CF-9377-00AA003B7A11}");
    if (Registry::RegCreateKeyEx(Registry::HKEY_LOCAL_MACHINE, typeLibrary, Registry::KEY_ALL_ACCESS, &key)
        != Registry::ERROR_SUCCESS) {
        std::fprintf(stderr, "cannot record the help viewer in %s\n", qPrintable(Registry::MachineStoreFile()));
        return 1;
    }
    // The result is kept until the key has been closed, so the key is released on failure as well.
    const long written = Registry::RegSetValueEx(key, QString(), Registry::REG_SZ,
                                                 Registry::TextData(QStringLiteral("Vorkul 2 Calculator help viewer")));
    Registry::RegCloseKey(key);
    return written == Registry::ERROR_SUCCESS ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    // The windows are only made to read their names and help numbers, never shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin in this constructor, so the variable has to be set before it; a
    // value the caller has set is kept. The windows made in Topics() need the application object
    // to exist.
    QApplication app(argc, argv);
    // Qt has already removed its own options from this list, so the counts below see only the
    // tool's arguments. The exit code is 2 for wrong usage and 1 for a failed run.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("--viewer"))
        return RecordViewer(arguments.at(2));
    if (arguments.size() == 2)
        return WriteProject(arguments.at(1));
    std::fprintf(stderr, "usage: %s PROJECT-FOLDER | --viewer PROGRAM-FOLDER\n", qPrintable(arguments.value(0)));
    return 2;
}
