#pragma once
// The look every window shares: framed groups with bold captions ending in ":",
// right-aligned numeric boxes, read-only result fields and unit captions.
#include <QString>

#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QWidget;

namespace forms {

// A framed group whose caption is bold while its contents keep the normal font.
QGroupBox* Group(QWidget* parent, const QString& name, const QString& caption);
// A caption or unit label; a caption that names an input carries the input's tool tip.
QLabel* Caption(QWidget* parent, const QString& name, const QString& text, const QString& toolTip = QString());
// A right-aligned input box (numeric boxes of every calculator).
QLineEdit* InputBox(QWidget* parent, const QString& name, const QString& toolTip = QString());
// A result field: read-only, right-aligned, window-background colour, single border.
QLineEdit* ResultField(QWidget* parent, const QString& name, const QString& toolTip = QString(),
                       bool rightAligned = true);
QPushButton* Button(QWidget* parent, const QString& name, const QString& caption,
                    const QString& toolTip = QString());
// The magnifying glass of the picture buttons that open a selected row's detail, 27 x 25 pixels.
QPixmap MagnifierPicture();
// That picture as a button in a plain frame; `clicked` runs when the left
// button is released over it.
QLabel* MagnifierButton(QWidget* parent, const QString& name, const QString& toolTip,
                        std::function<void()> clicked);

} // namespace forms
