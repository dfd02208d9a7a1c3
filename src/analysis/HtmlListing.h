#pragma once
// The printable page of a result grid: one fixed file in the user's own cache
// folder, created or replaced by each listing, written one line per write and
// opened in the default browser once it is closed. Every failure raises a
// VbError for the listing procedure's trap; the file is released either way.
#include <QFile>
#include <QString>
#include <QStringList>

class FlexGrid;

class HtmlListing {
public:
    // The listing file: "temp.html" in the user's cache folder.
    static QString FilePath();

    // The no-result rule: a listing is written only when row 1 of its grid names something.
    static bool HasResult(const FlexGrid& grid);

    // A text from the database or an input, made inert inside the page: the
    // markup characters become entities, and so does anything beyond ASCII, so
    // the single-byte file shows every name whatever code page the browser assumes.
    static QString Escape(const QString& text);

    // Creates the file, or empties it when it exists.
    HtmlListing();
    ~HtmlListing();
    HtmlListing(const HtmlListing&) = delete;
    HtmlListing& operator=(const HtmlListing&) = delete;

    // One line as it is, ended by CR LF.
    void WriteLine(const QString& line);

    // The frame of a result page, in the order a listing writes it: the head
    // with the inputs heading, then the listing's own input lines (WriteLine,
    // values through Escape), then the table, the rows and the end.
    void WriteHead();
    // The results heading, the table start and the heading row.
    void WriteTableStart(const QString& resultsHeading, const QStringList& headings);
    // Rows 1 to Rows - 1, columns 0 to columns - 1, each cell read through the
    // grid's current cell (so the last cell read stays current).
    void WriteRows(FlexGrid& grid, int columns);
    void WriteEnd();

    // Closes the file and hands it to the shell; the shell's answer is not examined.
    void CloseAndOpen();

private:
    QFile m_file;
};
