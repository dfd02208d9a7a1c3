#include "analysis/HtmlListing.h"

#include "platform/FlexGrid.h"
#include "platform/Shell.h"
#include "platform/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString HtmlListing::FilePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/temp.html");
}

bool HtmlListing::HasResult(const FlexGrid& grid) { return !grid.TextMatrix(1, 0).isEmpty(); }

QString HtmlListing::Escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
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

HtmlListing::HtmlListing()
{
    const QString path = FilePath();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).absolutePath()))
        throw VbError(76, QStringLiteral("Path not found"));
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw VbError(75, QStringLiteral("Path/File access error"));
}

// A listing that failed half-way still lets go of the file, so the next one can replace it.
HtmlListing::~HtmlListing() { m_file.close(); }

void HtmlListing::WriteLine(const QString& line)
{
    const QByteArray bytes = line.toLatin1() + "\r\n";
    if (m_file.write(bytes) != bytes.size())
        throw VbError(57, QStringLiteral("Device I/O error"));
}

void HtmlListing::WriteHead()
{
    WriteLine(QStringLiteral("<HTML><HEAD><TITLE>Vorkul 2 Calculator</TITLE></HEAD><BODY>"));
    WriteLine(QStringLiteral("<H3>Game Information:</H3>"));
}

void HtmlListing::WriteTableStart(const QString& resultsHeading, const QStringList& headings)
{
    WriteLine(QStringLiteral("<H3>") + resultsHeading + QStringLiteral(":</H3>"));
    WriteLine(QStringLiteral("<TABLE BORDER='1' CELLPADDING='1' CELLSPACING='3' WIDTH='100%'>"));
    WriteLine(QStringLiteral("<TR><TH>") + headings.join(QStringLiteral("</TH><TH>")) + QStringLiteral("</TH></TR>"));
}

void HtmlListing::WriteRows(FlexGrid& grid, int columns)
{
    for (int r = 1; r <= grid.Rows() - 1; ++r) {
        WriteLine(QStringLiteral("<TR>"));
        for (int c = 0; c <= columns - 1; ++c) {
            grid.SetRow(r);
            grid.SetCol(c);
            WriteLine(QStringLiteral("<TD>") + Escape(grid.Text()) + QStringLiteral("</TD>"));
        }
        WriteLine(QStringLiteral("</TR>"));
    }
}

void HtmlListing::WriteEnd() { WriteLine(QStringLiteral("</TABLE></BODY></HTML>")); }

void HtmlListing::CloseAndOpen()
{
    if (!m_file.flush())
        throw VbError(57, QStringLiteral("Device I/O error"));
    m_file.close();
    ShellOpen(m_file.fileName());
}
