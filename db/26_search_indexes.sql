-- Search while typing lists customers in name order and finds sub-accounts
-- by their field code: both straight from an index.
CREATE INDEX IX_MUSTERI_ADI_SOYADI ON MUSTERI (ADI, SOYADI);
CREATE INDEX IX_EKHESAP_BARKODU ON EKHESAP (BARKODU);
