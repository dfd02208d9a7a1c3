#pragma once
// The built-in help window: one fixed text for each window of the program, for
// when the help viewer is not installed or the help file is missing. It places
// itself at the right-hand side of the workspace. It is 5415 twips wide and at
// least 4845 twips high: as high as the longest text needs, so none is cut off.
#include "core/Form.h"

class QLabel;

class frmHelp : public Form {
    Q_OBJECT
public:
    frmHelp();
    void Form_Load() override;

    // Opens the help window (or takes the open one) and shows the text for the
    // window of that name; an error reaches the caller.
    static void DoHelp(const QString& strName);
    // The text for a window name, letter case significant; the fallback for any other.
    static QString HelpText(const QString& strName);
    // The names of the windows that have a text of their own (the help file
    // is built from them).
    static QStringList HelpWindowNames();

private:
    // Every window's text, for sizing the window to the longest.
    static QStringList AllHelpTexts();

    QLabel* lblHelp;
};
