#pragma once
// The printable page of a result grid, written to the one listing file.
#include "core/ListingFile.h"

#include <QString>
#include <QStringList>

class FlexGrid;

class HtmlListing : public ListingFile {
public:
    // The no-result rule: a listing is written only when row 1 of its grid names something.
    static bool HasResult(const FlexGrid& grid);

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
};
