#pragma once
// TForm_CiroIptal: "Ciro Çek / Senet İade İşlemi".  One endorsed paper with
// its endorsement (to a supplier, code 320, or to a bank, code 321);
// "İade İşlemi" takes the endorsement back (collections::cancelEndorsement, one
// unit of work) for a user with the right of that kind of endorsement.
// The payment of a bank-endorsed paper (Unit_BankaCiroTahsil) is the same
// window with another command; both stand on EndorsedPaperForm.
#include "collections/engine/PaperWrites.h"

#include <QVariantList>
#include <QWidget>

class QAction;
class QLabel;
class QPushButton;

namespace collections {

class EndorsedPaperForm : public QWidget {
    Q_OBJECT
public:
    // Set by the opener.
    int PaperRecordNo = 0;

    QLabel *Label_Vade, *Label_Islem, *Label_Meblag, *Label_AdiSoyadi, *Label_Banka, *Label_Evrak, *Label_Musteri;
    QLabel *Label_IslemTarihi, *Label_CariAdi, *Label_Kullanici;
    QPushButton* BT_Kaydet;
    QPushButton* BT_Cik;
    QAction* Action_Cik;

    // Whether the paper and its endorsement were found when it was shown.
    bool loaded() const { return m_loaded; }
    const Paper& paper() const { return m_paper; }
    const Endorsement& endorsement() const { return m_endorsement; }

    void BT_KaydetClick();

protected:
    struct Texts {
        QString caption;
        QString command;
        QString accountCaption;
        QString question;
        QString done;
    };
    EndorsedPaperForm(const Texts& texts, bool ownerAsDebtor, QWidget* parent);
    void showEvent(QShowEvent* event) override;

    // The right the command takes and its refusal; empty: none.
    virtual std::pair<QString, QString> right() const = 0;
    virtual data::Outcome act() = 0;
    PaperContext context() const;

private:
    void load();

    Texts m_texts;
    bool m_ownerAsDebtor;
    bool m_started = false;
    bool m_loaded = false;
    Paper m_paper;
    Endorsement m_endorsement;
};

class TForm_CiroIptal : public EndorsedPaperForm {
    Q_OBJECT
public:
    explicit TForm_CiroIptal(QWidget* parent = nullptr);
    bool CancelEndorsement();

protected:
    std::pair<QString, QString> right() const override;
    data::Outcome act() override;
};

QWidget* makeCiroIptal(const QVariantList& args);

}  // namespace collections
