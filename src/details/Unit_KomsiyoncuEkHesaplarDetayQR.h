#pragma once
// The two prints of an agent's sub-accounts (Letter, portrait, Courier New):
// the dealer, branch, date, agent and page number over every page, one row
// of the window's arrangement per detail band (7 point), and the agent's
// sale, collection and balance totals after the last row.  The window fills
// the texts and the rows.
#include "platform/report/Painter.h"
#include "platform/report/PrintForm.h"
#include "platform/report/Renderer.h"

namespace details {

class KomsiyoncuEkHesaplarDetayQR {
public:
    virtual ~KomsiyoncuEkHesaplarDetayQR() = default;

    QString QRFirma_Adi;
    QString QRSube;
    QString QRTarih;
    QString QRNo;
    QString QRAdi;
    QString QRTelefon;
    QString QRTOPSatis;
    QString QRTopTahsilat;
    QString QRTOPBakiye;

    platform::report::PrintForm form() const;
    platform::report::RenderedReport report() const;
    // One job of one copy (no printer: a PDF file offered); false when it did
    // not go out (lastError() of the target).
    bool Print(platform::report::PrintTarget& target, QWidget* parent = nullptr) const;
    void Preview(platform::report::PrintTarget& target, QWidget* parent = nullptr) const;

protected:
    virtual QString sourceName() const = 0;
    virtual const platform::report::RowSource& rows() const = 0;
    virtual void addDetail(platform::report::PrintForm& form) const = 0;
};

// The first arrangement: the line across the page.
class TForm_KomsiyoncuEkHesaplarDetay1QR : public KomsiyoncuEkHesaplarDetayQR {
public:
    // YAZI.
    platform::report::VectorRowSource RxMemoryDataKLM;

protected:
    QString sourceName() const override { return QStringLiteral("RxMemoryDataKLM"); }
    const platform::report::RowSource& rows() const override { return RxMemoryDataKLM; }
    void addDetail(platform::report::PrintForm& form) const override;
};

// The second arrangement: customer, partner and line, left to right.
class TForm_KomsiyoncuEkHesaplarDetay2QR : public KomsiyoncuEkHesaplarDetayQR {
public:
    // MUSTERI, ORTAK, YAZI.
    platform::report::VectorRowSource RxMemoryDataDetay;

protected:
    QString sourceName() const override { return QStringLiteral("RxMemoryDataDetay"); }
    const platform::report::RowSource& rows() const override { return RxMemoryDataDetay; }
    void addDetail(platform::report::PrintForm& form) const override;
};

}  // namespace details
