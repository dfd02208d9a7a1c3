#pragma once
// The one listing file every printable page goes to: "temp.html" in the user's
// own cache folder, created or replaced by each listing, written one line per
// write and handed to the shell once it is closed. Every failure raises a
// VbError for the listing procedure's trap; the file is released either way.
#include <QFile>
#include <QString>

class ListingFile {
public:
    static QString FilePath();

    // A text from the database or an input, made inert inside the page: the
    // markup characters become entities, and so does anything beyond ASCII, so
    // the single-byte file shows every name whatever code page the browser assumes.
    static QString Escape(const QString& text);

    // Creates the file, or empties it when it exists.
    ListingFile();
    ~ListingFile();
    ListingFile(const ListingFile&) = delete;
    ListingFile& operator=(const ListingFile&) = delete;

    // One line as it is, ended by CR LF.
    void WriteLine(const QString& line);

    // Closes the file and hands it to the shell; the shell's answer is not examined.
    void CloseAndOpen();

private:
    QFile m_file;
};
