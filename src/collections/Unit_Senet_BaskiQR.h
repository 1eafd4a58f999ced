#pragma once
// TForm_Senet_BaskiQR: the promissory note form of a customer, a fixed
// layout on Letter paper with the debtor's name and address filled in,
// shown in the print preview from which the user prints it.
#include "platform/report/PrintForm.h"
#include "platform/report/Renderer.h"

class QWidget;

namespace collections {

class TForm_Senet_BaskiQR {
public:
    TForm_Senet_BaskiQR();
    ~TForm_Senet_BaskiQR();

    // The customer (MUSTERI.RECORD_NO) whose note is printed.
    int MusteriRecordNo = 0;

    // Reads the customer's row (IBQ_MST); true when there is one.
    bool LoadBorclu();
    // The note laid out for the row read.
    platform::report::RenderedReport report() const;
    // Shows the note in the print preview (modal).
    void ShowPreview(QWidget* parent = nullptr) const;

    // The note's fixed form: its page and its two bands.
    static platform::report::PrintForm senetForm();

private:
    platform::report::VectorRowSource IBQ_MST;
};

// The note command of the credit sale: the customer's note in the preview;
// nothing is shown for a customer that finds no row.  A database error is
// shown, never thrown.
void printSenet(int musteriRecordNo, QWidget* parent = nullptr);

}  // namespace collections
