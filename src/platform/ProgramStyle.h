#pragma once
// The program's style: the platform's own, drawing everything as that style
// does, except that a group box's frame is drawn once for its size and then
// copied. The style builds the frame from a stretched picture, and every
// repaint of a control inside a group box (a button disabled and enabled
// again, a box ticked) paints the frame beneath it anew.
#include <QProxyStyle>

class ProgramStyle : public QProxyStyle {
public:
    // Over the style the program would use without it.
    ProgramStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

    // How many group-box frames the style beneath has drawn; the rest were copies.
    int FramesDrawn() const { return m_framesDrawn; }

    // Makes the program's style the application's.
    static void Install();

private:
    mutable int m_framesDrawn = 0;
};
