/*
 * Holds IniFile to exact bytes and exact values. Tests lay raw bytes in a file of the fixture's
 * own folder, act on it through IniFile objects, then compare either what a read returns or the
 * file's bytes afterwards. Reads cover matching of names, defaults, quotes, numbers and the two
 * encodings, CP1254 and UTF-8; writes and deletions must leave the rest of the file as it was. The
 * last tests check that a kept copy of the file makes repeated reads quick, yet still follows
 * changes made by other objects, other writers or through another name for the file.
 */
#include "platform/ini/IniFile.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <climits>

using platform::ini::IniFile;

namespace {

// Opens without the Text flag, so \r\n and \n reach the disk as given, and WriteOnly empties a
// file that is already there. The ASSERT macros need a void function; a failure here leaves this
// helper but not the calling test, which runs on.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A file that cannot be opened gives an empty array, the same as an empty file; comparing with
// expected text that is not empty still fails.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return m_dir.file(QStringLiteral("ZELP.INI")); }
    // Overwrites the one path() of the test, so an IniFile from an earlier call in the same test
    // names the new contents from then on.
    IniFile fileWith(const QByteArray& bytes)
    {
        writeBytes(path(), bytes);
        return IniFile(path());
    }

    // GoogleTest builds a new fixture for each test, so no test finds the ZELP.INI of another. The
    // file is absent until a test writes it.
    testsupport::TempDir m_dir;
};

TEST_F(IniFileTest, NamesMatchWithoutRegardToCaseAndBlanks)
{
    // Blanks stand around the key, around the value and inside the section's brackets; the reads
    // below must get past them in either direction, with blanks in the asked names as well.
    IniFile ini = fileWith("[Z.E.L.P.]\r\n"
                           "Sube=Merkez\r\n"
                           "  DepoRECORDNO  =   7  \r\n"
                           "[ Database ]\r\n"
                           "Name=C:\\ZELP\\ZELPDATA.GDB\r\n");
    EXPECT_EQ(ini.readString("z.e.l.p.", "SUBE", "x"), "Merkez");
    EXPECT_EQ(ini.readString("Z.E.L.P.", "deporecordno", "x"), "7");
    EXPECT_EQ(ini.readInteger(" z.E.l.P. ", " DepoRecordNo ", 1), 7);
    EXPECT_EQ(ini.readString("DATABASE", "name", ""), "C:\\ZELP\\ZELPDATA.GDB");
}

TEST_F(IniFileTest, MissingFileSectionOrKeyGivesTheDefault)
{
    const IniFile missing(m_dir.file("NONE.INI"));
    EXPECT_EQ(missing.readString("Z.E.L.P.", "Sube", "Yok"), "Yok");
    EXPECT_EQ(missing.readInteger("Z.E.L.P.", "DepoRECORDNO", 1), 1);
    EXPECT_TRUE(missing.readBool("Z.E.L.P.", "X", true));
    EXPECT_FALSE(missing.sectionExists("Z.E.L.P."));
    EXPECT_TRUE(missing.readSection("Z.E.L.P.").isEmpty());

    IniFile ini = fileWith("[A]\r\nk=v\r\n");
    EXPECT_EQ(ini.readString("B", "k", "def"), "def");
    EXPECT_EQ(ini.readString("A", "other", "def"), "def");
    EXPECT_EQ(ini.readInteger("A", "other", -3), -3);
    // Windows drops trailing blanks of the default.
    EXPECT_EQ(ini.readString("A", "other", " Vade Farkı  "), " Vade Farkı");
    // Reading and deleting never create a file.
    IniFile stillMissing(m_dir.file("NONE.INI"));
    // Deleting what is not there counts as success, because the wanted state already holds.
    EXPECT_TRUE(stillMissing.deleteKey("A", "k"));
    EXPECT_TRUE(stillMissing.eraseSection("A"));
    EXPECT_FALSE(QFile::exists(m_dir.file("NONE.INI")));
}

TEST_F(IniFileTest, CommentsStrayLinesAndDuplicates)
{
    // The first k stands before any header and belongs to no section. In [S], k=first wins over
    // the later K=second, since the names differ in case alone.
    IniFile ini = fileWith("k=before any section\n"
                           "[S]\n"
                           ";k=commented\n"
                           "  ; x=also a comment\n"
                           "no equals sign\n"
                           "k=first\n"
                           "K=second\n"
                           "[s]\n"
                           "k=second section\n"
                           "y=only here\n");
    EXPECT_EQ(ini.readString("S", "k", ""), "first");
    EXPECT_EQ(ini.readString("S", "x", "def"), "def");
    // A second section of the same name is not seen.
    EXPECT_EQ(ini.readString("S", "y", "def"), "def");
    // Listings follow the same rules as single reads: k once, with no entry for the comments, the
    // line without an equals sign or the second [s].
    EXPECT_EQ(ini.readSection("S"), QStringList{"k"});
    EXPECT_EQ(ini.readSectionValues("S"), QStringList{"k=first"});
}

TEST_F(IniFileTest, OnePairOfSurroundingQuotesIsStripped)
{
    // Blanks outside the quotes go first, then one matching pair: the third case loses its outer
    // blanks but keeps those within the quotes. A lone quote is no pair, unlike marks are no pair,
    // and two quotes alone give an empty string, not the default.
    const struct {
        QByteArray stored;
        QString read;
    } cases[] = {
        {"\"abc\"", "abc"},
        {"'abc'", "abc"},
        {"  \" a b \"  ", " a b "},
        {"\"\"", ""},
        {"\"", "\""},
        {"\"abc'", "\"abc'"},
        {"a\"b\"", "a\"b\""},
        {"\"\"x\"\"", "\"x\""},
    };
    for (const auto& c : cases) {
        IniFile ini = fileWith("[S]\r\nk=" + c.stored + "\r\n");
        EXPECT_EQ(ini.readString("S", "k", "def"), c.read) << c.stored.constData();
    }
}

TEST_F(IniFileTest, ReadIntegerTakesWholeNumbersOnly)
{
    // Hexadecimal may fill all 32 bits and wraps into the sign, so 0xFFFFFFFF reads as -1, while
    // 0x100000000 needs a 33rd bit and gives the default. Decimal does not wrap: 2147483648 is one
    // past INT_MAX and gives 99. An empty value gives the default although its key exists, and '5'
    // loses its quotes before it is read as a number.
    const struct {
        QByteArray stored;
        int read;  // 99 is the default
    } cases[] = {
        {"12", 12},          {" -7 ", -7},      {"+3", 3},
        {"007", 7},          {"0x1F", 31},      {"0XfF", 255},
        {"$10", 16},         {"0xFFFFFFFF", -1}, {"-2147483648", INT_MIN},
        {"2147483647", INT_MAX},
        {"2147483648", 99},  {"0x100000000", 99}, {"12abc", 99},
        {"abc", 99},         {"", 99},          {"1.5", 99},
        {"1 2", 99},         {"0x", 99},        {"-", 99},
        {"'5'", 5},
    };
    for (const auto& c : cases) {
        IniFile ini = fileWith("[S]\r\nk=" + c.stored + "\r\n");
        EXPECT_EQ(ini.readInteger("S", "k", 99), c.read) << c.stored.constData();
    }
}

TEST_F(IniFileTest, ReadBoolIsZeroOrOtherInteger)
{
    // Each value is read with both defaults to tell a value understood from one that fell back:
    // "2" is true under either, while "true" and the empty value are no integers and merely repeat
    // the default.
    const struct {
        QByteArray stored;
        bool whenDefaultFalse;
        bool whenDefaultTrue;
    } cases[] = {
        {"0", false, false}, {"1", true, true},   {"-1", true, true},
        {"2", true, true},   {"true", false, true}, {"", false, true},
    };
    for (const auto& c : cases) {
        IniFile ini = fileWith("[S]\r\nk=" + c.stored + "\r\n");
        EXPECT_EQ(ini.readBool("S", "k", false), c.whenDefaultFalse) << c.stored.constData();
        EXPECT_EQ(ini.readBool("S", "k", true), c.whenDefaultTrue) << c.stored.constData();
    }
}

TEST_F(IniFileTest, Cp1254FileKeepsTurkishLetters)
{
    // Section "ÖZEL", value "Çağlar Üşü", written as CP1254 bytes.
    IniFile ini = fileWith("[\xD6ZEL]\r\nBASLIK=\xC7" "a\xF0lar \xDC\xFE\xFC\r\n");
    // The literals are split after \xC7 and \xE7 because a hex escape takes in every hex digit
    // that follows; the letters a and e would otherwise become part of it.
    EXPECT_EQ(ini.readString("ÖZEL", "BASLIK", ""), "Çağlar Üşü");

    ASSERT_TRUE(ini.writeString("ÖZEL", "PROGRAM", "İlçe Şğı"));
    EXPECT_EQ(readBytes(path()), "[\xD6ZEL]\r\nBASLIK=\xC7" "a\xF0lar \xDC\xFE\xFC\r\n"
                                 "PROGRAM=\xDDl\xE7" "e \xDE\xF0\xFD\r\n");

    // A last byte that could start a UTF-8 sequence is still CP1254.
    IniFile endsInLeadByte = fileWith("[S]\r\nk=KO\xC7");
    // 0xC7 has the bit pattern 110xxxxx, which opens a two-byte UTF-8 sequence; here nothing
    // follows it, so the file is not UTF-8 and the byte is Ç.
    EXPECT_EQ(endsInLeadByte.readString("S", "k", ""), "KOÇ");

    // A plain ASCII file is CP1254 too: Turkish text goes in as single bytes.
    IniFile ascii = fileWith("[S]\r\nk=v\r\n");
    ASSERT_TRUE(ascii.writeString("S", "k", "Vade Farkı"));
    // The dotless ı becomes the single byte FD; as UTF-8 it would be C4 B1.
    EXPECT_EQ(readBytes(path()), "[S]\r\nk=Vade Fark\xFD\r\n");
    EXPECT_EQ(ascii.readString("S", "k", ""), "Vade Farkı");
}

TEST_F(IniFileTest, Utf8FileIsReadAndWrittenAsUtf8)
{
    // Without a BOM, the bytes C4 B1 of "Farkı" are what shows the file to be UTF-8. With one, the
    // first section must still be found behind the mark, and the mark must survive the write.
    const QByteArray boms[] = {"", "\xEF\xBB\xBF"};
    for (const QByteArray& bom : boms) {
        IniFile ini = fileWith(bom + QByteArray("[Z.E.L.P.]\nVadeFarki=Vade Farkı\n"));
        EXPECT_EQ(ini.readString("Z.E.L.P.", "VadeFarki", ""), "Vade Farkı");
        ASSERT_TRUE(ini.writeString("Z.E.L.P.", "Sube", "Şube İki"));
        EXPECT_EQ(readBytes(path()),
                  bom + QByteArray("[Z.E.L.P.]\nVadeFarki=Vade Farkı\nSube=Şube İki\n"));
    }
    // A BOM with nothing but ASCII after it still marks UTF-8.
    IniFile bomOnly = fileWith("\xEF\xBB\xBF[S]\r\nk=v\r\n");
    ASSERT_TRUE(bomOnly.writeString("S", "k", "ı"));
    EXPECT_EQ(readBytes(path()), "\xEF\xBB\xBF[S]\r\nk=\xC4\xB1\r\n");
}

TEST_F(IniFileTest, WritingOneKeyKeepsEveryOtherByte)
{
    // In the first case the indent and the blanks around the equals sign stay, while the blanks
    // after the old value go with it: "  YaziciYaz =  YAZ   " becomes "  YaziciYaz =  YAZMA". The
    // commented line of the same name is left alone, and a last line without a newline does not
    // gain one.
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"; settings\r\n"
         "[Z.E.L.P.]\r\n"
         "Sube=Merkez\r\n"
         "\r\n"
         "  YaziciYaz =  YAZ   \r\n"
         "\t;YaziciYaz=old\r\n"
         "Yuvarlama=Yok\r\n"
         "\r\n"
         "[Database]\r\n"
         "Name = x",
         "; settings\r\n"
         "[Z.E.L.P.]\r\n"
         "Sube=Merkez\r\n"
         "\r\n"
         "  YaziciYaz =  YAZMA\r\n"
         "\t;YaziciYaz=old\r\n"
         "Yuvarlama=Yok\r\n"
         "\r\n"
         "[Database]\r\n"
         "Name = x"},
        // LF lines, and a key on the last line without final newline.
        {"[Database]\nName=a\n[z.e.l.p.]\nyaziciyaz=", "[Database]\nName=a\n[z.e.l.p.]\nyaziciyaz=YAZMA"},
        // Mixed endings stay as found.
        {"[Z.E.L.P.]\nYaziciYaz=YAZ\r\nSube=\n", "[Z.E.L.P.]\nYaziciYaz=YAZMA\r\nSube=\n"},
    };
    for (const auto& c : cases) {
        IniFile ini = fileWith(c.before);
        ASSERT_TRUE(ini.writeString("Z.E.L.P.", "YaziciYaz", "YAZMA"));
        EXPECT_EQ(readBytes(path()), c.after);
    }
}

TEST_F(IniFileTest, NewKeyGoesAfterTheLastKeyOfItsSection)
{
    // The new line goes straight below the last key, ahead of comments and blank lines that follow
    // it, or below the header if the section has no key. It takes the file's own line ending. In
    // the third case SECIM=VAR gains the \r\n it lacked, and the new last line goes without one.
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"[SATIS]\r\nSECIM=VAR\r\n; note\r\n\r\n[FATURA]\r\nKALEM=48\r\n",
         "[SATIS]\r\nSECIM=VAR\r\nKOPYA=2\r\n; note\r\n\r\n[FATURA]\r\nKALEM=48\r\n"},
        {"[SATIS]\n\n\n[FATURA]\n", "[SATIS]\nKOPYA=2\n\n\n[FATURA]\n"},
        {"[A]\r\na=1\r\n[SATIS]\r\nSECIM=VAR", "[A]\r\na=1\r\n[SATIS]\r\nSECIM=VAR\r\nKOPYA=2"},
    };
    for (const auto& c : cases) {
        IniFile ini = fileWith(c.before);
        ASSERT_TRUE(ini.writeInteger("satis", "KOPYA", 2));
        EXPECT_EQ(readBytes(path()), c.after);
    }
}

TEST_F(IniFileTest, NewSectionGoesAtTheEndOfTheFile)
{
    // Blank lines at the end stay, with the new header after them. A file ending without a newline
    // still ends without one afterwards, whereas an empty file gets \r\n on both lines.
    const struct {
        QByteArray before;
        QByteArray after;
    } cases[] = {
        {"[SATIS]\nSECIM=VAR\n\n", "[SATIS]\nSECIM=VAR\n\n[TAHSILAT]\nORAN=50\n"},
        {"[SATIS]\r\nSECIM=VAR", "[SATIS]\r\nSECIM=VAR\r\n[TAHSILAT]\r\nORAN=50"},
        {"", "[TAHSILAT]\r\nORAN=50\r\n"},
    };
    for (const auto& c : cases) {
        IniFile ini = fileWith(c.before);
        ASSERT_TRUE(ini.writeString("TAHSILAT", "ORAN", "50"));
        EXPECT_EQ(readBytes(path()), c.after);
    }
}

TEST_F(IniFileTest, MissingFileIsCreatedWithCrLfAndCp1254)
{
    IniFile ini(m_dir.file("GENEL.INI"));
    ASSERT_TRUE(ini.writeString("TAHSILAT", "ORAN", "Yüzde 50"));
    ASSERT_TRUE(ini.writeBool("TAHSILAT", "VAR", true));
    EXPECT_EQ(readBytes(m_dir.file("GENEL.INI")), "[TAHSILAT]\r\nORAN=Y\xFCzde 50\r\nVAR=1\r\n");

    // The file is created on demand but its folder is not, so the write reports failure.
    IniFile nowhere(m_dir.file("no-such-folder/GENEL.INI"));
    EXPECT_FALSE(nowhere.writeString("TAHSILAT", "ORAN", "50"));
}

TEST_F(IniFileTest, DeleteKeyAndEraseSectionTouchNothingElse)
{
    const QByteArray original = "[A]\r\n"
                                "x=1\r\n"
                                "; about y\r\n"
                                "Y = 2\r\n"
                                "\r\n"
                                "[B]\r\n"
                                "z=3\r\n"
                                "[C]\r\n"
                                "w=4";
    IniFile ini = fileWith(original);
    ASSERT_TRUE(ini.deleteKey("a", "y"));
    // The comment above the key and the blank line below it stay; just the line "Y = 2" goes.
    EXPECT_EQ(readBytes(path()), "[A]\r\nx=1\r\n; about y\r\n\r\n[B]\r\nz=3\r\n[C]\r\nw=4");
    // Removing a missing key or section succeeds and leaves the bytes unchanged.
    ASSERT_TRUE(ini.deleteKey("A", "missing"));
    ASSERT_TRUE(ini.eraseSection("missing"));
    EXPECT_EQ(readBytes(path()), "[A]\r\nx=1\r\n; about y\r\n\r\n[B]\r\nz=3\r\n[C]\r\nw=4");

    ASSERT_TRUE(ini.eraseSection("b"));
    // An erased section runs from its header up to the next header, here [C].
    EXPECT_EQ(readBytes(path()), "[A]\r\nx=1\r\n; about y\r\n\r\n[C]\r\nw=4");
    // Removing the last line keeps the file ending without newline.
    ASSERT_TRUE(ini.eraseSection("C"));
    // With [C] gone the last line left is the blank one. It gives up its \r\n to keep the file
    // without a final newline, which leaves no trace of it after "; about y\r\n".
    EXPECT_EQ(readBytes(path()), "[A]\r\nx=1\r\n; about y\r\n");
    ASSERT_TRUE(ini.deleteKey("A", "x"));
    // A section emptied of keys keeps its header and its comment.
    EXPECT_EQ(readBytes(path()), "[A]\r\n; about y\r\n");
}

TEST_F(IniFileTest, SectionListingAndExistence)
{
    IniFile ini = fileWith("[OZEL]\n"
                           "BASLIK = \"Özel Liste\" \n"
                           "program=c:\\ZELP\\OZEL.EXE\n"
                           "Baslik=again\n"
                           "[EMPTY]\n"
                           "; nothing\n");
    // Names come back spelled as in the file, in file order, and the repeated Baslik is left out.
    EXPECT_EQ(ini.readSection("ozel"), (QStringList{"BASLIK", "program"}));
    // The entries are rebuilt rather than copied: blanks around the equals sign and the
    // surrounding quotes are gone.
    EXPECT_EQ(ini.readSectionValues("OZEL"),
              (QStringList{"BASLIK=Özel Liste", "program=c:\\ZELP\\OZEL.EXE"}));
    EXPECT_TRUE(ini.sectionExists("Ozel"));
    // A section counts as existing once it has a key; a header with a comment below it is not
    // enough.
    EXPECT_FALSE(ini.sectionExists("EMPTY"));
    EXPECT_TRUE(ini.valueExists("OZEL", "PROGRAM"));
    EXPECT_FALSE(ini.valueExists("OZEL", "nothing"));
    EXPECT_FALSE(ini.valueExists("EMPTY", "nothing"));
}

// Neither object finds a file at first; the first write creates it. Reads and writes then
// alternate between the two, so an object that answered from what it saw earlier would fail here.
TEST_F(IniFileTest, TwoObjectsOverOneFileSeeEachOthersWrites)
{
    IniFile first(path());
    IniFile second(path());
    ASSERT_TRUE(first.writeString("Z.E.L.P.", "YaziciYaz", "YAZ"));
    EXPECT_EQ(second.readString("Z.E.L.P.", "YaziciYaz", ""), "YAZ");
    ASSERT_TRUE(second.writeInteger("Z.E.L.P.", "DepoRECORDNO", -12));
    ASSERT_TRUE(second.writeString("Z.E.L.P.", "YaziciYaz", "YAZMA"));
    EXPECT_EQ(first.readString("Z.E.L.P.", "YaziciYaz", ""), "YAZMA");
    EXPECT_EQ(first.readInteger("Z.E.L.P.", "DepoRECORDNO", 1), -12);
    ASSERT_TRUE(first.deleteKey("Z.E.L.P.", "YaziciYaz"));
    EXPECT_FALSE(second.valueExists("Z.E.L.P.", "YaziciYaz"));
}

// A large file is parsed once: many reads of keys at its far end are quick.
TEST_F(IniFileTest, ManyReadsOfALargeFileAreQuick)
{
    QByteArray bytes;
    for (int s = 0; s < 1300; ++s) {
        bytes += "[Bolum" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 100; ++k)
            bytes += "Anahtar" + QByteArray::number(k) + "=deger " + QByteArray::number(s) +
                     "/" + QByteArray::number(k) + " ..............\r\n";
    }
    // 130,000 lines of about 40 bytes come to just over 5 MB. The check keeps the file large
    // enough for the timing below to mean something.
    ASSERT_GT(bytes.size(), 5'000'000);
    IniFile ini = fileWith(bytes);
    // A settings file as found at start-up, last changed a while ago.
    {
        // ReadWrite, unlike WriteOnly, does not empty the file, and setFileTime needs it open. The
        // time is set back because a file changed a moment ago is the harder case, where a further
        // change may leave size and time alike; ChangeByAnotherWriterIsSeen covers that one.
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                     QFileDevice::FileModificationTime));
    }

    QElapsedTimer timer;
    timer.start();
    // Asks for the last key of the last section, in another case than the file's, so that neither
    // an early hit nor an exact match shortens the search.
    for (int i = 0; i < 10'000; ++i)
        ASSERT_EQ(ini.readString("BOLUM1299", "anahtar99", ""), "deger 1299/99 ..............");
    EXPECT_EQ(ini.readSection("Bolum500").size(), 100);
    // Parsed once, not per read: 10,000 parses of 5 MB would take minutes;
    // the bound leaves room for a loaded machine.
    EXPECT_LT(timer.elapsed(), 20000);

    // A write changes the kept copy and the file alike.
    ASSERT_TRUE(ini.writeString("Bolum1299", "Anahtar99", "yeni"));
    EXPECT_EQ(IniFile(path()).readString("Bolum1299", "Anahtar99", ""), "yeni");
    // Reads the disk directly, past any kept copy, and shows the neighbouring line untouched.
    EXPECT_TRUE(readBytes(path()).endsWith("Anahtar98=deger 1299/98 ..............\r\n"
                                           "Anahtar99=yeni\r\n"));
}

// Another program's change is seen: in place with the same size right after
// a read, or by replacing the file; a removed file gives the defaults again.
TEST_F(IniFileTest, ChangeByAnotherWriterIsSeen)
{
    IniFile ini = fileWith("[A]\r\nx=1\r\n");
    EXPECT_EQ(ini.readString("A", "x", ""), "1");
    // Both contents are 10 bytes long and the write follows the read at once, so the size cannot
    // give the change away.
    writeBytes(path(), "[A]\r\nx=2\r\n");
    EXPECT_EQ(ini.readString("A", "x", ""), "2");

    const QString other = m_dir.file("OTHER.INI");
    writeBytes(other, "[A]\r\nx=3\r\ny=4\r\n");
    // QFile::rename does not overwrite, so the old file has to go first.
    ASSERT_TRUE(QFile::remove(path()));
    ASSERT_TRUE(QFile::rename(other, path()));
    // The key y exists in the replacement alone, so an answer of 4 proves that the new file was
    // read.
    EXPECT_EQ(ini.readString("A", "y", ""), "4");

    ASSERT_TRUE(QFile::remove(path()));
    EXPECT_EQ(ini.readString("A", "x", "yok"), "yok");
    ASSERT_TRUE(ini.writeString("A", "x", "5"));
    // The new file holds just the key written: x=3 and y=4 of the removed one must not come back
    // from a kept copy.
    EXPECT_EQ(readBytes(path()), "[A]\r\nx=5\r\n");
}

// A file read through a relative name and through its absolute name is one
// file: a write through either is seen through the other.
TEST_F(IniFileTest, RelativeAndAbsoluteNamesShareOneFile)
{
    // The current folder belongs to the whole process; tests that run later would otherwise start
    // in this test's folder.
    const QString saved = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    // This name leads to path() because m_dir is the current folder by now, so the order of these
    // steps matters.
    IniFile relative(QStringLiteral("ZELP.INI"));
    IniFile absolute(path());
    ASSERT_TRUE(relative.writeString("A", "x", "1"));
    EXPECT_EQ(absolute.readString("A", "x", ""), "1");
    ASSERT_TRUE(absolute.writeString("A", "x", "2"));
    EXPECT_EQ(relative.readString("A", "x", ""), "2");
    QDir::setCurrent(saved);
}

}  // namespace
