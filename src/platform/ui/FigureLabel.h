#pragma once
// A box that shows a figure (or a name) as a label: at least as wide as the
// window's design gives it, and never narrower than its text, so that a
// layout short of room cannot cut it ("125,28" would read "125,2").
//
// With word wrap (a box of a card's text: a name, an address, a note) it is
// never narrower than a line of some thirty characters (or its text, where
// shorter) and as high as its text laid out at that width: a long text goes
// on to further lines rather than make its window wider than its screen,
// and its window, laid out at its minimum, gives it the height it needs.
#include <QLabel>

namespace platform::ui {

class FigureLabel : public QLabel {
public:
    explicit FigureLabel(QWidget* parent = nullptr, int leastWidth = 0);

    // The design's width: the box is not narrower even while empty.
    void setLeastWidth(int width);
    int leastWidth() const { return m_leastWidth; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    int m_leastWidth = 0;
};

// A label that shows a card's text (a name, an address, a note): a box
// with word wrap, as above.
FigureLabel* cardTextLabel(QWidget* parent, int leastWidth = 0);

}  // namespace platform::ui
