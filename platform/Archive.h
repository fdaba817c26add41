#pragma once
// Little-endian binary records with length-prefixed single-byte strings, as the
// document files store them. Readers check every length against what remains.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class ArchiveError : public std::runtime_error {
  public:
    enum class Kind { EndOfFile, BadValue, WriteFailed };
    ArchiveError(Kind kind, const std::string& what) : std::runtime_error(what), m_kind(kind) {}
    Kind kind() const { return m_kind; }

  private:
    Kind m_kind;
};

// Where an ArchiveWriter puts its bytes. A test sink can fail at byte N
// (tests/support/FailingSink.h).
class ByteSink {
  public:
    virtual ~ByteSink() = default;
    // Returns false when the bytes could not be written.
    virtual bool Write(const void* data, std::size_t size) = 0;
};

class MemorySink : public ByteSink {
  public:
    bool Write(const void* data, std::size_t size) override;
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

  private:
    std::vector<std::uint8_t> m_bytes;
};

class ArchiveWriter {
  public:
    explicit ArchiveWriter(ByteSink& sink) : m_sink(sink) {}

    void WriteU8(std::uint8_t v);
    void WriteI16(std::int16_t v) { WriteU16(static_cast<std::uint16_t>(v)); }
    void WriteU16(std::uint16_t v);
    void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
    void WriteU32(std::uint32_t v);
    void WriteDouble(double v);
    void WriteBytes(const void* data, std::size_t size);
    // Length 0..254 as one byte; else 0xFF + uint16; else 0xFF, 0xFFFF + uint32.
    void WriteString(std::string_view s);

    std::size_t written() const { return m_written; }

  private:
    ByteSink& m_sink;
    std::size_t m_written = 0;
};

class ArchiveReader {
  public:
    ArchiveReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    explicit ArchiveReader(const std::vector<std::uint8_t>& bytes)
        : ArchiveReader(bytes.data(), bytes.size()) {}

    std::uint8_t ReadU8();
    std::int16_t ReadI16() { return static_cast<std::int16_t>(ReadU16()); }
    std::uint16_t ReadU16();
    std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
    std::uint32_t ReadU32();
    double ReadDouble();
    void ReadBytes(void* out, std::size_t size);
    // Also accepts the 16-bit character form (0xFF, 0xFFFE, length, UTF-16LE),
    // converted to Windows-1252 ('?' where a character has no byte).
    std::string ReadString();

    // A count read from the file, checked against its table bound and against
    // the bytes that remain when each element takes at least minBytes.
    std::int32_t ReadCount(std::int32_t max, std::size_t minBytes = 0);
    // Throws BadValue unless lo <= v <= hi.
    static void CheckRange(std::int64_t v, std::int64_t lo, std::int64_t hi, const char* what);

    std::size_t position() const { return m_pos; }
    std::size_t remaining() const { return m_size - m_pos; }
    bool AtEnd() const { return m_pos == m_size; }

  private:
    void Need(std::size_t n) const;
    std::size_t ReadStringLength();

    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};
