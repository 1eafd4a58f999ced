#pragma once
// TForm_BankaDetay ("Banka Detay"): one bank's deposit balance, the given
// cheques and notes drawn on it and not yet paid, the cheques endorsed to it
// and its open card-terminal receivables, each leading to its list.  Made on
// demand by ShowBankaDetay.
#include "details/DetailWindow.h"

namespace details {

class TForm_BankaDetay : public DetailWindow {
    Q_OBJECT
public:
    explicit TForm_BankaDetay(QWidget* parent = nullptr);

protected:
    void computeFigures(platform::db::ReadHandle reader) override;

private:
    int m_mevduat = 0;
};

QWidget* makeBankaDetay(const QVariantList& args);

}  // namespace details
