/*
 * Turns a filled grid into an HTML page, line by line through the inherited WriteLine; the writers
 * depend on their order, since the tags opened by the first two are closed by WriteEnd.
 */
#include "analysis/HtmlListing.h"

#include "platform/FlexGrid.h"

bool HtmlListing::HasResult(const FlexGrid& grid) { return !grid.TextMatrix(1, 0).isEmpty(); }

void HtmlListing::WriteHead()
{
    WriteLine(QStringLiteral("<HTML><HEAD><TITLE>Vorkul 2 Calculator</TITLE></HEAD><BODY>"));
    WriteLine(QStringLiteral("<H3>Game Information:</H3>"));
}

void HtmlListing::WriteTableStart(const QString& resultsHeading, const QStringList& headings)
{
    WriteLine(QStringLiteral("<H3>") + resultsHeading + QStringLiteral(":</H3>"));
    WriteLine(QStringLiteral("<TABLE BORDER='1' CELLPADDING='1' CELLSPACING='3' WIDTH='100%'>"));
    // The headings A and B become <TR><TH>A</TH><TH>B</TH></TR>. They go in unescaped, unlike the
    // cells below, so they must be valid HTML already.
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
