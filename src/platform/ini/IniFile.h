#pragma once
// INI files as the Windows profile functions read and write them: sections in
// square brackets, "key=value" lines, ";" comments; section and key names
// match without regard to case, and a missing file, section or key gives the
// caller's default.
//
// A file is parsed once per process and kept, keyed by its absolute path;
// each call checks the file's size, times and inode and reads it again only
// when another program has changed it, so two objects over one file (or two
// programs) see each other's writes.  A write changes only the line of its key (or inserts
// one line, or one section) and keeps every other byte of the file: comments,
// blank lines, spacing, line endings, a missing final newline.
//
// Text: a file that starts with a UTF-8 byte order mark, or whose non-ASCII
// bytes are all valid UTF-8, is UTF-8; any other file is code page 1254.
// Writes keep the file's encoding; a new file is CP1254 with CRLF lines.
#include <QString>
#include <QStringList>

namespace platform::ini {

class IniFile {
public:
    explicit IniFile(const QString& fileName);

    QString fileName() const { return m_fileName; }

    // Value of the key with blanks around it removed, and one pair of
    // surrounding quotes ('...' or "...") stripped.  The first of several
    // lines with the same key wins.  Trailing blanks of the default are
    // dropped, as Windows does.
    QString readString(const QString& section, const QString& key,
                       const QString& defaultValue) const;
    // A value that is not a whole number gives the default; "0x" and "$"
    // introduce hexadecimal digits.
    int readInteger(const QString& section, const QString& key, int defaultValue) const;
    // Read as an integer: 0 is false, any other number true.
    bool readBool(const QString& section, const QString& key, bool defaultValue) const;

    // Writes return false when the file cannot be written.
    bool writeString(const QString& section, const QString& key, const QString& value);
    bool writeInteger(const QString& section, const QString& key, int value);
    // Written as "1" or "0".
    bool writeBool(const QString& section, const QString& key, bool value);

    // Removes the key's line; nothing happens when it is not there.
    bool deleteKey(const QString& section, const QString& key);
    // Removes the section's header and every line up to the next section.
    bool eraseSection(const QString& section);

    // True when the section holds at least one key (an empty section does
    // not count, as with Delphi's TIniFile).
    bool sectionExists(const QString& section) const;
    bool valueExists(const QString& section, const QString& key) const;
    // Key names of the section in file order, each name once.
    QStringList readSection(const QString& section) const;
    // "key=value" for each key of readSection, values as readString gives them.
    QStringList readSectionValues(const QString& section) const;

private:
    QString m_fileName;
};

}  // namespace platform::ini
