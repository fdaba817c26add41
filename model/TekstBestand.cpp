#include "model/TekstBestand.h"

#include <algorithm>
#include <array>
#include <cerrno>

#include "platform/AtomicFile.h"

CTekstBestand::CTekstBestand(const std::string& path, bool read, bool update)
    : m_path(path), m_readMode(read) {
    // A file only read is read whole, by the reader that refuses what is no
    // regular file and what is too large; errno tells why, as after fopen.
    if (read && !update) {
        int error = 0;
        m_open = m_inMemory = ReadWholeFile(path, m_text, &error);
        if (!m_open) errno = m_errno = error;
        return;
    }
    // Binary mode: the line ends are handled here, the same on every platform.
    m_file = std::fopen(path.c_str(), update ? "r+b" : "wb");
    m_open = m_file != nullptr;
    if (!m_open) m_errno = errno;
}

CTekstBestand::~CTekstBestand() {
    Close();
}

bool CTekstBestand::Close() {
    if (!m_open) return false;
    if (m_inMemory) {
        m_open = m_inMemory = false;
        m_text.clear();
        m_text.shrink_to_fit();
        return !m_writeFailed;
    }
    bool ok = std::fclose(m_file) == 0 && !m_writeFailed;
    m_file = nullptr;
    m_open = false;
    return ok;
}

// A file open for update needs a seek between reading and writing.
void CTekstBestand::SwitchTo(LastOp op) {
    if (m_lastOp != LastOp::None && m_lastOp != op) std::fseek(m_file, 0, SEEK_CUR);
    m_lastOp = op;
}

bool CTekstBestand::ReadRawLine(std::string& line) {
    line.clear();
    if (!m_open) return false;
    if (m_inMemory) {
        if (m_pos >= m_text.size()) return false;
        const std::size_t lf = m_text.find('\n', m_pos);
        const std::size_t end = lf == std::string::npos ? m_text.size() : lf;
        line.assign(m_text, m_pos, end - m_pos);
        m_pos = lf == std::string::npos ? end : lf + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    }
    SwitchTo(LastOp::Read);
    bool any = false;
    int c;
    while ((c = std::getc(m_file)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    // The last line need not end in a line end; CR of CR LF is dropped.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return any;
}

void CTekstBestand::ReadLine(std::string& line) {
    if (!ReadRawLine(line)) m_eof = true;
}

bool CTekstBestand::TryReadLine(std::string& line) {
    return ReadRawLine(line);
}

void CTekstBestand::WriteLine(std::string text) {
    WriteString(text);
}

void CTekstBestand::WriteString(const std::string& text) {
    if (!m_open) return;
    if (m_inMemory) {
        // As a write to a file opened for reading fails.
        m_writeFailed = m_writeFailed || !text.empty();
        return;
    }
    SwitchTo(LastOp::Write);
    std::string out;
    out.reserve(text.size() + text.size() / 16 + 2);
    // Every LF gets a CR in front, as a text-mode file does, so the bytes never
    // depend on how a caller cut its text into calls.
    for (char c : text) {
        if (c == '\n') out.push_back('\r');
        out.push_back(c);
    }
    if (!out.empty() && std::fwrite(out.data(), 1, out.size(), m_file) != out.size())
        m_writeFailed = true;
}

CVeldSplitser::CVeldSplitser(const char* text, char separator) {
    if (text) Split(text, separator);
}

CVeldSplitser::CVeldSplitser(const std::string& text, char separator) {
    Split(text, separator);
}

void CVeldSplitser::Split(const std::string& text, char separator) {
    if (text.empty()) return;
    size_t start = 0;
    for (;;) {
        size_t pos = text.find(separator, start);
        if (pos == std::string::npos) {
            m_fields.push_back(text.substr(start));
            return;
        }
        m_fields.push_back(text.substr(start, pos - start));
        start = pos + 1;
    }
}

std::string CVeldSplitser::GetField(int32_t i) const {
    if (i < 0 || i >= GetCount()) return {};
    return m_fields[static_cast<size_t>(i)];
}

namespace {

// White space as the C locale knows it; bytes above 0x7F are never white.
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

void CleanField(std::string& field) {
    std::replace(field.begin(), field.end(), '"', ' ');
    size_t begin = 0;
    while (begin < field.size() && IsBlank(field[begin])) ++begin;
    size_t end = field.size();
    while (end > begin && IsBlank(field[end - 1])) --end;
    field = field.substr(begin, end - begin);
}

int32_t CountChar(const std::string& text, char c) {
    return static_cast<int32_t>(std::count(text.begin(), text.end(), c));
}

char DetectSeparator(const std::string& line, int32_t expected) {
    static constexpr std::array<char, 4> kCandidates = {'\t', ';', ',', ':'};
    std::array<int32_t, 4> counts{};
    for (size_t k = 0; k < kCandidates.size(); ++k) counts[k] = CountChar(line, kCandidates[k]);
    for (size_t k = 0; k < kCandidates.size(); ++k)
        if (counts[k] == expected) return kCandidates[k];
    for (size_t k = 0; k < kCandidates.size(); ++k)
        if (counts[k] > expected) return kCandidates[k];
    return 0;
}
