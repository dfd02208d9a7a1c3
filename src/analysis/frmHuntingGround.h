#pragma once
// The Hunting Ground window: ranks the zones of a game edition as hunting
// grounds for one character by the experience its monsters give per effective
// hit point, opens a zone's detail and prints the ranking as an HTML listing.
#include "core/Form.h"

#include <QString>

#include <array>

class ComboBox;
class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmHuntingGround : public Form {
    Q_OBJECT
public:
    frmHuntingGround();
    ~frmHuntingGround() override;

    void Form_Load() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();

    // Event handlers.
    void Text1_LostFocus(int index);
    void Command1_Click(int index);
    void flxZones_DblClick();
    void flxZones_KeyPress(int keyAscii);
    void Image1_Click();

    void FindHuntingGround();
    void PrintListing();
    void ResetGrid();
    void ShowZoneDetail();

    // Controls, named as the window's designer named them.
    std::array<QLabel*, 22> Label1{};
    std::array<QLineEdit*, 18> Text1{};
    std::array<ComboBox*, 3> Combo1{};
    std::array<QPushButton*, 2> Command1{};
    QCheckBox* Check1 = nullptr;
    QLabel* Image1 = nullptr;
    FlexGrid* flxZones = nullptr;

    std::array<QString, 7> m_headings;
};
