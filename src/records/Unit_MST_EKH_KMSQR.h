#pragma once
// TForm_MST_EKH_KMSQR: the print of an account statement (Letter, portrait,
// Tahoma): the dealer, branch and date, the two headings with the page
// number, the title, the statement rows and the three totals.  The window
// that prints fills its texts and rows.
#include "platform/report/Painter.h"
#include "platform/report/PrintForm.h"
#include "platform/report/Renderer.h"

class QWidget;

namespace records {

// The format of the statement's amounts, in the print and in the window's grid.
inline const QString kStatementAmount = QStringLiteral(",0.00");

class TForm_MST_EKH_KMSQR {
public:
    QString QRFirma_Adi;
    QString QRSube;
    QString QRTarih;
    QString QRBASLIK;
    QString QR_BASLIK1;
    QString QR_BASLIK2;
    QString QRTOPSatis;
    QString QRTOPTahsilat;
    QString QRTOPBakiye;
    // FIS_NO, TARIH, ACIKLAMA, SATIS, TAHSILAT, BAKIYE.
    platform::report::VectorRowSource MEMDOKUM;

    platform::report::PrintForm form() const;
    platform::report::RenderedReport report() const;
    // One job of one copy on the default printer (no printer: a PDF file
    // offered); false when it did not go out.
    bool Print(platform::report::PrintTarget& target, QWidget* parent = nullptr) const;
    void Preview(QWidget* parent = nullptr) const;
};

}  // namespace records
