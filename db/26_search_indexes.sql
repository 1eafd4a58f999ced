-- Search while typing lists customers in name order and finds sub-accounts
-- by their field code: both straight from an index.
CREATE INDEX IX_MUSTERI_ADI_SOYADI ON MUSTERI (ADI, SOYADI);
-- The customer balance list in name order (MUSTERILISTE_ADA_GORE) reads the
-- customers in the order of the name as the list shows it, first page first;
-- Turkish order (PXW_TURK: İLAÇ before TOHUM, ÇUKUROVA before TOROS), so
-- every read that sorts by the name in that order walks this index.
CREATE INDEX IX_MUSTERI_AD_SOYAD ON MUSTERI COMPUTED BY ((ADI || ' ' || SOYADI) COLLATE PXW_TURK);
-- The balance lists' titles sort the customers the other way too
-- (MUSTERILISTE_ADA_GORE, EKHESAPLISTE_ADA_GORE): a descending index for
-- the name, the number and the code, so that those orders too come first
-- page first, not after a sort of every customer.  Codes are texts and
-- come in Turkish order as names do, both ways.
CREATE DESCENDING INDEX IX_MUSTERI_AD_SOYAD_AZALAN ON MUSTERI COMPUTED BY ((ADI || ' ' || SOYADI) COLLATE PXW_TURK);
CREATE DESCENDING INDEX IX_MUSTERI_NO_AZALAN ON MUSTERI (RECORD_ID);
CREATE INDEX IX_MUSTERI_KOD ON MUSTERI COMPUTED BY (ID COLLATE PXW_TURK);
CREATE DESCENDING INDEX IX_MUSTERI_KOD_AZALAN ON MUSTERI COMPUTED BY (ID COLLATE PXW_TURK);
CREATE INDEX IX_EKHESAP_BARKODU ON EKHESAP (BARKODU);
-- The sale windows propose the batch and the pest of a goods item's most
-- recent sale line: read from the newest end of this index, not by sorting
-- every line of the item.
CREATE DESCENDING INDEX IX_SATISKALEM_MAL_ZAMAN ON SATISKALEM (MALRECORDNO, RECORD_DATETIME);
-- The term-sale lines of a long range (VADELI_SATIS_SATIRLARI) are read
-- customer by customer in number order: each customer's lines of the range
-- straight from this index.
CREATE INDEX IX_SATISKALEM_MUSTERI_VADE ON SATISKALEM (MUSTERIRECORDNO, VADETARIHI);
-- The reports per goods item over a range of sale dates (the daily goods
-- totals, the profit per goods item) read each item's lines of the range
-- straight from this index and sum them there, not every line of the range
-- sorted by goods item.
CREATE INDEX IX_SATISKALEM_MAL_TARIH ON SATISKALEM (MALRECORDNO, ISLEMTARIHI);
-- The stock at a past date (MALSTOKLISTE_TARIH) sums each goods item's
-- lines of a part of a year from every stock table as the item is listed:
-- straight from these, not every line of the item or of the part of the year.
CREATE INDEX IX_ALISKALEM_MAL_TARIH ON ALISKALEM (MALRECORDNO, FATURATARIHI);
CREATE INDEX IX_ALISGKALEM_MAL_TARIH ON ALISGKALEM (MALRECORDNO, FATURATARIHI);
CREATE INDEX IX_SATISFATURAKALEM_MAL_TARIH ON SATISFATURAKALEM (MALRECORDNO, FATURATARIHI);
CREATE INDEX IX_IADEKALEM_MAL_TARIH ON IADEKALEM (MALRECORDNO, ISLEMTARIHI);
CREATE INDEX IX_ALISIADEKALEM_MAL_TARIH ON ALISIADEKALEM (MALRECORDNO, ISLEMTARIHI);
-- Names are searched as they are typed, capitals and small letters alike in
-- Turkish case ("i" finds İSMAİL, "ı" finds ILGIN: UPPER under PXW_TURK,
-- data::sql::startsWithTurkish): each searched name through an index of
-- its capitals.
CREATE INDEX IX_MUSTERI_ADI_BUYUK ON MUSTERI COMPUTED BY (UPPER(ADI COLLATE PXW_TURK));
CREATE INDEX IX_MUSTERI_SOYADI_BUYUK ON MUSTERI COMPUTED BY (UPPER(SOYADI COLLATE PXW_TURK));
CREATE INDEX IX_KOMISYONCU_ADI_BUYUK ON KOMISYONCU COMPUTED BY (UPPER(ADI COLLATE PXW_TURK));
CREATE INDEX IX_KOMISYONCU_SOYADI_BUYUK ON KOMISYONCU COMPUTED BY (UPPER(SOYADI COLLATE PXW_TURK));
CREATE INDEX IX_FIRMA_ADI_BUYUK ON FIRMA COMPUTED BY (UPPER(ADI COLLATE PXW_TURK));
CREATE INDEX IX_MAL_ADI_BUYUK ON MAL COMPUTED BY (UPPER(ADI COLLATE PXW_TURK));
CREATE INDEX IX_DEPO_ADI_BUYUK ON DEPO COMPUTED BY (UPPER(ADI COLLATE PXW_TURK));
CREATE INDEX IX_BANKA_ADI_BUYUK ON BANKA COMPUTED BY (UPPER(ADI COLLATE PXW_TURK));
CREATE INDEX IX_CARI_ADI_BUYUK ON CARI COMPUTED BY (UPPER(ADI COLLATE PXW_TURK));
-- The goods and the suppliers in Turkish name order, first page first (the
-- goods openings list, the pickers of the openings and the return invoice).
CREATE INDEX IX_MAL_AD ON MAL COMPUTED BY (ADI COLLATE PXW_TURK);
CREATE INDEX IX_FIRMA_AD ON FIRMA COMPUTED BY (ADI COLLATE PXW_TURK);
