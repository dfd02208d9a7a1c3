#pragma once
// The About window: the title picture and the program's notices. It places
// itself at the right-hand side of the workspace.
#include "core/Form.h"

class QLabel;

class frmAbout : public Form {
    Q_OBJECT
public:
    frmAbout();
    void Form_Load() override;

    // The text the window shows.
    static QString AboutText();

private:
    QLabel* Image1;
    QLabel* lblAbout;
};
