#pragma once
// Line-by-line text files in Windows-1252 for the text formats, a splitter
// that cuts a line into fields on one separator, and small field helpers.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A text file opened once for reading, writing (created or emptied) or
// updating (read and write, the file must exist and is not truncated). Lines
// are written with CR LF and read with their line end removed. A file that
// could not be opened stays usable: reads give nothing and writes are ignored.
// A file opened for reading only is read whole at once (ReadWholeFile), so a
// FIFO, a device, a folder or a file too large fails to open.
class CTekstBestand {
  public:
    CTekstBestand(const std::string& path, bool read, bool update);
    virtual ~CTekstBestand();
    CTekstBestand(const CTekstBestand&) = delete;
    CTekstBestand& operator=(const CTekstBestand&) = delete;

    // The next line without its line end; at the end the text is empty and
    // the eof flag is set.
    virtual void ReadLine(std::string& line);
    // Writes the text as it stands (no line end is added); each LF becomes
    // CR LF.
    virtual void WriteLine(std::string text);
    virtual bool IsEof() const { return m_eof; }
    // Like ReadLine, but answers whether a line was read and leaves the eof
    // flag alone.
    virtual bool TryReadLine(std::string& line);
    virtual void WriteString(const std::string& text);

    bool IsOpen() const { return m_open; }
    // The system's error number when the file could not be opened, else 0.
    int GetErrorNumber() const { return m_errno; }
    bool IsReadMode() const { return m_readMode; }
    const std::string& GetPath() const { return m_path; }
    // Closes the file; false when it was not open, a write failed or the
    // close itself failed.
    bool Close();

  private:
    enum class LastOp { None, Read, Write };
    void SwitchTo(LastOp op);
    bool ReadRawLine(std::string& line);

    std::FILE* m_file = nullptr;
    bool m_eof = false;
    bool m_open = false;
    std::string m_path;
    bool m_readMode = false;
    bool m_writeFailed = false;
    LastOp m_lastOp = LastOp::None;
    // Reading only: the whole file, and the place of the next line.
    bool m_inMemory = false;
    std::string m_text;
    std::size_t m_pos = 0;
    int m_errno = 0;
};

// One line cut into fields at every separator, empty fields included:
// n separators give n + 1 fields; the empty text gives none.
class CVeldSplitser {
  public:
    CVeldSplitser(const char* text, char separator);
    CVeldSplitser(const std::string& text, char separator);

    // Field i, or the empty text when i is outside 0 .. count - 1.
    std::string GetField(int32_t i) const;
    int32_t GetCount() const { return static_cast<int32_t>(m_fields.size()); }

  private:
    void Split(const std::string& text, char separator);

    std::vector<std::string> m_fields;
};

// Quotes become blanks, then white space goes at both ends.
void CleanField(std::string& field);
int32_t CountChar(const std::string& text, char c);
// Of tab, ';', ',' and ':' (in that order) the first that occurs exactly
// expected times, else the first that occurs more often, else 0.
char DetectSeparator(const std::string& line, int32_t expected);
