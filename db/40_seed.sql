-- Rows every new database starts with.

-- The settings row, with the values the program assumes before it first
-- reads the row. BACKGROUNDCOLOR is the usual window face colour ($F0F0F0).
INSERT INTO ZELPAPPOPTIONS (FIRMAADI, MAXAKTIFKULLANICISAYISI, DEVIRTARIHI,
  KDV, FOCUSEDCOLOR, MUSTERIGRUP1TITLE, MUSTERIGRUP2TITLE, MUSTERIGRUP3TITLE,
  KOMISYONCUGRUPTITLE, FIRMAGRUPTITLE, MALGRUP1TITLE, MALGRUP2TITLE,
  CARIGRUP1TITLE, CARIGRUP2TITLE, EKHESAPGRUP1TITLE, EKHESAPGRUP2TITLE,
  EKHESAPGRUP3TITLE, KAR, VADEFARKIORANI, INDIRIM, BARKODLUSATIS,
  BACKGROUNDCOLOR)
VALUES ('', 1, NULL,
  17, 65535, 'Grup 1', 'Grup 2', 'Grup 3',
  'Grubu', 'Grubu', 'Grup 1', 'Grup 2',
  'Grup 1', 'Grup 2', 'Grup 1', 'Grup 2',
  'Grup 3', 10, 8, 0, 0,
  15790320);

-- Warehouse 1 and cash account 1, which the default settings DepoRECORDNO and
-- KasaCariRECORDNO name.
INSERT INTO DEPO (RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI)
VALUES (1, 1, 1, '00000001', 'MERKEZ DEPO');

INSERT INTO CARI (RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, GRUP1, GRUP2,
  REFERANSRECORDNO)
VALUES (1, 3, 1, '00000001', 'KASA', '', '', 0);

-- Rows numbered 0: no agent and no adviser, and the walk-in buyer of cash
-- sales. Slip prints, details and lists join sale rows to these tables with
-- inner joins, so rows that carry 0 are found only through them. Code 0
-- keeps them out of lists and pick lists. The walk-in customer gets its
-- kind-5 account "Peşin Satış" from the customer trigger, as every customer.
INSERT INTO KOMISYONCU (RECORD_NO, RECORD_CODE, RECORD_ID, ID, ADI, SOYADI,
  HALNO, SIRKETADI, GRUP, ADRES, SEHIR, SATISDURDUR)
VALUES (0, 0, 0, '00000000', '', '', 0, '', '', '', '', 0);

INSERT INTO DANISMAN (RECORD_NO, RECORD_CODE, DANISMAN_ADI, DANISMAN_IS_ADI)
VALUES (0, 0, '', '');

INSERT INTO MUSTERI (RECORD_NO, RECORD_CODE, RECORD_ID, ID, SUBE, ADI, SOYADI,
  UNVAN, GRUP1, ADRES, SEHIR, RISK, OZEL)
VALUES (0, 0, 0, '00000000', '', 'Peşin', 'Satış', 'Peşin Satış', '', '', '',
  0, 0);

INSERT INTO EKHESAP (RECORD_NO, RECORD_CODE, MUSTERIRECORDNO,
  KOMISYONCURECORDNO, DANISMANRECORDNO, ORTAK, GRUP1, GRUP2,
  SATISFIYATSEVIYESI, BORCDEGERLENDIRMETIPI)
VALUES (0, 0, 0, 0, 0, '', '', '', 1, 3);
