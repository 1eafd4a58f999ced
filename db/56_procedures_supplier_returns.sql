-- Returns to suppliers on the order track: their list reads the headers by
-- return date.
CREATE INDEX IX_ALISIADE_TARIH ON ALISIADE (ISLEMTARIHI);
COMMIT;
