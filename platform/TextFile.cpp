/*
 * Reads and writes text through one of three backings: a stdio file, a byte sink, or text held in
 * memory, which also serves a file opened only for reading. Both line readers draw their
 * characters from Get, which applies the Ctrl-Z rule, and all output passes through WriteRaw,
 * which refuses to go on after an error. The first error number stays set through Close; Open
 * clears it.
 */
#include "platform/TextFile.h"

#include <cerrno>
#include <utility>

#include "platform/AtomicFile.h"

namespace {
constexpr int kCtrlZ = 0x1A;
}

TextFile TextFile::FromText(std::string text) {
    TextFile f;
    f.m_text = std::move(text);
    f.m_open = true;
    f.m_canRead = true;
    return f;
}

TextFile::~TextFile() {
    Close();
}

TextFile::TextFile(TextFile&& other) noexcept {
    *this = std::move(other);
}

// Closes its own file first, then takes over the handle and leaves other closed, so that only one
// object calls fclose on it.
TextFile& TextFile::operator=(TextFile&& other) noexcept {
    if (this != &other) {
        Close();
        m_path = std::move(other.m_path);
        m_file = std::exchange(other.m_file, nullptr);
        m_sink = std::exchange(other.m_sink, nullptr);
        m_text = std::move(other.m_text);
        m_pos = std::exchange(other.m_pos, 0);
        m_open = std::exchange(other.m_open, false);
        m_canRead = std::exchange(other.m_canRead, false);
        m_canWrite = std::exchange(other.m_canWrite, false);
        m_atEnd = std::exchange(other.m_atEnd, false);
        m_lastWasWrite = std::exchange(other.m_lastWasWrite, false);
        m_errno = std::exchange(other.m_errno, 0);
    }
    return *this;
}

// Leaves m_path and m_errno alone, so that both can still be asked for after Close.
void TextFile::Reset() {
    m_file = nullptr;
    m_sink = nullptr;
    m_text.clear();
    m_text.shrink_to_fit();
    m_pos = 0;
    m_open = m_canRead = m_canWrite = m_atEnd = m_lastWasWrite = false;
}

bool TextFile::Open(const std::string& path, Mode mode) {
    Close();
    m_path = path;
    m_errno = 0;
    // A file only read is read whole, by the reader that refuses what is no
    // regular file and what is too large.
    if (mode == Mode::Read) {
        int error = 0;
        if (!ReadWholeFile(path, m_text, &error)) {
            m_errno = error;
            return false;
        }
        m_open = true;
        m_canRead = true;
        return true;
    }
    // Binary mode: the line ends are translated here, the same on every platform.
    const char* how = mode == Mode::Write ? "wb" : mode == Mode::Append ? "ab" : "r+b";
    m_file = std::fopen(path.c_str(), how);
    if (!m_file) {
        m_errno = errno ? errno : EIO;
        return false;
    }
    m_open = true;
    m_canRead = mode == Mode::Update;
    m_canWrite = true;
    return true;
}

bool TextFile::Close() {
    // Starts from earlier errors, so a caller may write a whole file and look only at this result.
    // fclose itself can fail, as it flushes what stdio still buffers.
    bool ok = m_errno == 0;
    if (m_file && std::fclose(m_file) != 0) {
        if (m_errno == 0) m_errno = errno ? errno : EIO;
        ok = false;
    }
    Reset();
    return ok;
}

int TextFile::Get() {
    if (m_atEnd) return EOF;
    int c;
    if (m_file) {
        // stdio wants a positioning call between a write and a following read on one stream; a
        // seek of zero bytes does that without moving.
        if (m_lastWasWrite) {
            std::fseek(m_file, 0, SEEK_CUR);
            m_lastWasWrite = false;
        }
        c = std::getc(m_file);
        if (c == EOF && std::ferror(m_file) && m_errno == 0) m_errno = errno ? errno : EIO;
    } else {
        // The cast keeps byte 0xFF at 255; as a negative char it could equal EOF and end the text
        // early.
        c = m_pos < m_text.size() ? static_cast<unsigned char>(m_text[m_pos++]) : EOF;
    }
    if (c == kCtrlZ || c == EOF) {
        m_atEnd = true;
        return EOF;
    }
    return c;
}

void TextFile::Unget(int c) {
    if (c == EOF) return;
    if (m_file)
        std::ungetc(c, m_file);
    else
        --m_pos;
}

bool TextFile::ReadLine(std::string& line) {
    line.clear();
    if (!m_open || !m_canRead) return false;
    int c = Get();
    if (c == EOF) return false;
    while (c != EOF && c != '\n') {
        line += static_cast<char>(c);
        c = Get();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

bool TextFile::ReadFixed(std::string& chunk, std::size_t maxChars) {
    chunk.clear();
    if (!m_open || !m_canRead) return false;
    while (chunk.size() < maxChars) {
        int c = Get();
        if (c == EOF) break;
        // A CR needs one character of look-ahead: CR LF becomes one '\n', while a lone CR stays
        // and the character after it goes back. With maxChars 3, "abcde\r\n" comes out as "abc"
        // and "de\n".
        if (c == '\r') {
            const int next = Get();
            if (next == '\n')
                c = '\n';
            else
                Unget(next);
        }
        chunk += static_cast<char>(c);
        if (c == '\n') break;
    }
    return !chunk.empty();
}

bool TextFile::WriteRaw(std::string_view bytes) {
    if (!m_open || !m_canWrite) return false;
    if (m_errno != 0) return false;
    if (bytes.empty()) return true;
    bool ok;
    if (m_sink) {
        ok = m_sink->Write(bytes.data(), bytes.size());
        if (!ok) m_errno = EIO;
    } else {
        if (m_canRead && !m_lastWasWrite) std::fseek(m_file, 0, SEEK_CUR);
        m_lastWasWrite = true;
        ok = std::fwrite(bytes.data(), 1, bytes.size(), m_file) == bytes.size();
        if (!ok) m_errno = errno ? errno : EIO;
    }
    return ok;
}

bool TextFile::Write(std::string_view text) {
    // "a\nb" goes out as "a", CR LF, "b". A CR already before the LF is written as well, so
    // "a\r\n" becomes a, CR, CR, LF.
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string_view::npos) return WriteRaw(text.substr(start));
        if (!WriteRaw(text.substr(start, lf - start)) || !WriteRaw("\r\n")) return false;
        start = lf + 1;
    }
}

bool TextFile::WriteLine(std::string_view line) {
    return Write(line) && WriteRaw("\r\n");
}

std::vector<std::string> TextFile::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // After a final LF start equals the size and the loop ends, so "a\n" gives one line, without
    // an empty second one, while "a\n\nb" gives three.
    while (start < text.size()) {
        std::size_t lf = text.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? text.size() : lf;
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    return lines;
}
