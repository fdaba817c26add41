#pragma once
// A text file of Windows-1252 lines, read and written as the old program's
// text-mode files were, whatever the platform's own line end:
// - reading: CR LF and LF both end a line, the line end is not part of the
//   line, a last line without a line end is a line all the same, and a Ctrl-Z
//   ends the text (DOS end-of-file mark);
// - writing: every LF in the text goes out as CR LF.
// The bytes are not converted; reading from memory and writing into a
// ByteSink let tests and fuzz targets work without files.

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Archive.h"

class TextFile {
  public:
    enum class Mode {
        Read,    // an existing file, for reading
        Write,   // created, or emptied when it exists
        Append,  // created when absent; writes go to the end
        Update,  // an existing file, read and written from its start, not emptied
    };

    TextFile() = default;
    TextFile(const std::string& path, Mode mode) { Open(path, mode); }
    // Writes into sink (not owned); reading gives nothing.
    explicit TextFile(ByteSink& sink) : m_sink(&sink), m_open(true), m_canWrite(true) {}
    // Reads the given bytes.
    static TextFile FromText(std::string text);

    ~TextFile();
    TextFile(TextFile&& other) noexcept;
    TextFile& operator=(TextFile&& other) noexcept;
    TextFile(const TextFile&) = delete;
    TextFile& operator=(const TextFile&) = delete;

    // Closes a file already open first. False, with errorNumber set, when the
    // file cannot be opened. Mode::Read takes the whole file in at once
    // (ReadWholeFile), so what is no regular file or is too large is refused
    // here (EBADFD, EISDIR, EFBIG).
    bool Open(const std::string& path, Mode mode);
    // False when a write, or closing the file, failed.
    bool Close();
    bool IsOpen() const { return m_open; }

    // The next line without its line end; a CR before the LF is dropped. False
    // at the end of the text (line is then empty).
    bool ReadLine(std::string& line);
    // The old fixed-length read (fgets with a buffer of maxChars + 1): at most
    // maxChars characters, stopping after a line feed, which is kept; CR LF
    // counts as the single character '\n'. A line longer than maxChars comes
    // back in chunks, the last one with the '\n'. False at the end of the text.
    bool ReadFixed(std::string& chunk, std::size_t maxChars);

    // Writes text, every '\n' as CR LF.
    bool Write(std::string_view text);
    // Writes line (translated as Write does), then CR LF.
    bool WriteLine(std::string_view line);
    // Writes bytes exactly as they are.
    bool WriteRaw(std::string_view bytes);

    // True once a read or write failed.
    bool failed() const { return m_errno != 0; }
    int errorNumber() const { return m_errno; }
    const std::string& path() const { return m_path; }

    // A whole text cut into lines by the rules of ReadLine, without the
    // Ctrl-Z rule (for formats read as a whole).
    static std::vector<std::string> SplitLines(std::string_view text);

  private:
    int Get();
    void Unget(int c);
    void Reset();

    std::string m_path;
    std::FILE* m_file = nullptr;
    ByteSink* m_sink = nullptr;
    std::string m_text;  // FromText
    std::size_t m_pos = 0;
    bool m_open = false;
    bool m_canRead = false;
    bool m_canWrite = false;
    bool m_atEnd = false;         // a Ctrl-Z or the end of the text was reached
    bool m_lastWasWrite = false;  // Update: stdio needs a seek between directions
    int m_errno = 0;
};
