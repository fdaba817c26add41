/*
 * Turns values into little-endian bytes and back, whatever the byte order of the host. The typed
 * writes all end in WriteBytes, which passes the bytes to the sink; reads take them from a memory
 * block at m_pos, once a check has shown that enough remain. Failures surface as ArchiveError, and
 * a read that throws midway does not put m_pos back.
 */
#include "platform/Archive.h"

#include <cstring>

#include "platform/Codepage.h"

bool MemorySink::Write(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    m_bytes.insert(m_bytes.end(), p, p + size);
    return true;
}

void ArchiveWriter::WriteBytes(const void* data, std::size_t size) {
    if (size == 0) return;
    if (!m_sink.Write(data, size))
        throw ArchiveError(ArchiveError::Kind::WriteFailed, "write failed");
    // Counted only after the sink accepted the bytes, so a failed write leaves the total
    // unchanged.
    m_written += size;
}

void ArchiveWriter::WriteU8(std::uint8_t v) {
    WriteBytes(&v, 1);
}

void ArchiveWriter::WriteU16(std::uint16_t v) {
    std::uint8_t b[2] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
    WriteBytes(b, 2);
}

void ArchiveWriter::WriteU32(std::uint32_t v) {
    std::uint8_t b[4];
    for (int i = 0; i < 4; ++i) b[i] = static_cast<std::uint8_t>(v >> (8 * i));
    WriteBytes(b, 4);
}

void ArchiveWriter::WriteDouble(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteU32(static_cast<std::uint32_t>(bits));
    WriteU32(static_cast<std::uint32_t>(bits >> 32));
}

void ArchiveWriter::WriteString(std::string_view s) {
    const std::size_t n = s.size();
    // 254 is the longest one-byte length because 0xFF marks the longer forms; 0xFFFD is the
    // longest 16-bit one because 0xFFFE marks wide text when read. A length of 300 is stored as FF
    // 2C 01.
    if (n <= 254) {
        WriteU8(static_cast<std::uint8_t>(n));
    } else if (n <= 0xFFFD) {
        WriteU8(0xFF);
        WriteU16(static_cast<std::uint16_t>(n));
    } else {
        WriteU8(0xFF);
        WriteU16(0xFFFF);
        WriteU32(static_cast<std::uint32_t>(n));
    }
    WriteBytes(s.data(), n);
}

void ArchiveReader::Need(std::size_t n) const {
    // Compared with the remainder because m_pos + n could wrap for a huge n; m_pos never passes
    // m_size, so the subtraction cannot.
    if (n > m_size - m_pos)
        throw ArchiveError(ArchiveError::Kind::EndOfFile, "unexpected end of file");
}

void ArchiveReader::ReadBytes(void* out, std::size_t size) {
    Need(size);
    if (size) std::memcpy(out, m_data + m_pos, size);
    m_pos += size;
}

std::uint8_t ArchiveReader::ReadU8() {
    Need(1);
    return m_data[m_pos++];
}

std::uint16_t ArchiveReader::ReadU16() {
    Need(2);
    std::uint16_t v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
    m_pos += 2;
    return v;
}

std::uint32_t ArchiveReader::ReadU32() {
    Need(4);
    std::uint32_t v = 0;
    // Highest byte first: 78 56 34 12 gives 0x12345678.
    for (int i = 3; i >= 0; --i) v = (v << 8) | m_data[m_pos + i];
    m_pos += 4;
    return v;
}

double ArchiveReader::ReadDouble() {
    std::uint64_t lo = ReadU32();
    std::uint64_t hi = ReadU32();
    std::uint64_t bits = lo | (hi << 32);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// The length behind a wide mark, in the same three forms as a plain one; a second 0xFFFE is
// refused.
std::size_t ArchiveReader::ReadStringLength() {
    std::uint8_t b = ReadU8();
    if (b < 0xFF) return b;
    std::uint16_t w = ReadU16();
    if (w < 0xFFFE) return w;
    if (w == 0xFFFF) return ReadU32();
    throw ArchiveError(ArchiveError::Kind::BadValue, "nested wide string mark");
}

std::string ArchiveReader::ReadString() {
    std::uint8_t first = ReadU8();
    if (first == 0xFF) {
        std::uint16_t w = ReadU16();
        if (w == 0xFFFE) {
            std::size_t n = ReadStringLength();
            // n counts 16-bit units, two bytes each. Halving the remainder avoids overflow in 2 *
            // n, and testing first keeps a damaged length from causing a huge allocation.
            if (n > remaining() / 2)
                throw ArchiveError(ArchiveError::Kind::EndOfFile, "string past end of file");
            std::u16string wide(n, u'\0');
            for (std::size_t i = 0; i < n; ++i) wide[i] = static_cast<char16_t>(ReadU16());
            return Codepage::FromUtf16(wide);
        }
        std::size_t n = (w == 0xFFFF) ? ReadU32() : w;
        Need(n);
        std::string s(reinterpret_cast<const char*>(m_data + m_pos), n);
        m_pos += n;
        return s;
    }
    Need(first);
    std::string s(reinterpret_cast<const char*>(m_data + m_pos), first);
    m_pos += first;
    return s;
}

void ArchiveReader::CheckRange(std::int64_t v, std::int64_t lo, std::int64_t hi, const char* what) {
    if (v < lo || v > hi)
        throw ArchiveError(ArchiveError::Kind::BadValue,
                           std::string(what) + " out of range: " + std::to_string(v));
}

std::int32_t ArchiveReader::ReadCount(std::int32_t max, std::size_t minBytes) {
    std::int32_t n = ReadI32();
    CheckRange(n, 0, max, "count");
    // CheckRange has ruled out a negative n, so the cast keeps its value. With 10 bytes left and
    // minBytes 4, a count of 2 passes and 3 throws.
    if (minBytes && static_cast<std::size_t>(n) > remaining() / minBytes)
        throw ArchiveError(ArchiveError::Kind::EndOfFile, "count past end of file");
    return n;
}
