#pragma once
// The Credits window: the thanks, filling the window. It places itself at the
// right-hand side of the workspace.
#include "core/Form.h"

class QLabel;

class frmCredits : public Form {
    Q_OBJECT
public:
    frmCredits();
    void Form_Load() override;

    // The text the window shows.
    static QString CreditsText();

private:
    QLabel* lblAbout;
};
