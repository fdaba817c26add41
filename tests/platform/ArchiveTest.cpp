/*
 * Checks the binary archive format by writing values into a memory sink, comparing bytes where the
 * layout matters, and reading them back in the same order. The format carries no type marks, so a
 * reader must make the same calls as the writer did. Damaged input is built by hand or by cutting
 * good output short, and must end in an ArchiveError of the right kind: EndOfFile when bytes run
 * out, BadValue when a value is not allowed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "support/FailingSink.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs f and gives the kind of ArchiveError it threw. Without an error the test is marked as
// failed before BadValue is returned, so a caller that expects BadValue cannot pass by accident.
ArchiveError::Kind ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const ArchiveError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no ArchiveError";
    return ArchiveError::Kind::BadValue;
}

TEST(Archive, IntegersAndDoublesRoundTripLittleEndian) {
    MemorySink sink;
    ArchiveWriter w(sink);
    w.WriteU8(0);
    w.WriteU8(255);
    w.WriteI16(std::numeric_limits<std::int16_t>::min());
    w.WriteI16(-1);
    w.WriteU16(0xBEEF);
    w.WriteI32(std::numeric_limits<std::int32_t>::min());
    w.WriteI32(std::numeric_limits<std::int32_t>::max());
    w.WriteU32(0x12345678);
    const double doubles[] = {0.0,    -0.0,   1.5,
                              -1e300, 5e-324, std::numeric_limits<double>::infinity()};
    for (double d : doubles) w.WriteDouble(d);
    // NaN stays out of the array because it is checked with isnan rather than by its bit pattern.
    w.WriteDouble(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(w.written(), sink.bytes().size());

    // The layout itself, as other programs' files have it.
    const Bytes& b = sink.bytes();
    // The slices below need 44 bytes. Two U8 and two I16 take 6, so the U16 is at 6; two I32
    // follow, so the U32 is at 16. The doubles start at 20, which puts the third one, 1.5, at 36.
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(Bytes(b.begin() + 6, b.begin() + 8), (Bytes{0xEF, 0xBE}));
    EXPECT_EQ(Bytes(b.begin() + 16, b.begin() + 20), (Bytes{0x78, 0x56, 0x34, 0x12}));
    EXPECT_EQ(Bytes(b.begin() + 36, b.begin() + 44), (Bytes{0, 0, 0, 0, 0, 0, 0xF8, 0x3F}));  // 1.5

    ArchiveReader r(b);
    EXPECT_EQ(r.ReadU8(), 0);
    EXPECT_EQ(r.ReadU8(), 255);
    EXPECT_EQ(r.ReadI16(), std::numeric_limits<std::int16_t>::min());
    EXPECT_EQ(r.ReadI16(), -1);
    EXPECT_EQ(r.ReadU16(), 0xBEEF);
    EXPECT_EQ(r.ReadI32(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(r.ReadI32(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(r.ReadU32(), 0x12345678u);
    for (double d : doubles) {
        const double got = r.ReadDouble();
        // Compared as bytes, since == calls 0.0 and -0.0 equal.
        EXPECT_EQ(std::memcmp(&got, &d, sizeof d), 0) << d;  // the sign of -0.0 too
    }
    EXPECT_TRUE(std::isnan(r.ReadDouble()));
    EXPECT_TRUE(r.AtEnd());
}

TEST(Archive, StringLengthsAtEveryPrefixBoundary) {
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    // The prefix is one byte up to 254, then 0xFF with 16 bits, then 0xFF 0xFFFF with 32 bits.
    // 65534 would be 0xFFFE in 16 bits, so it already takes the long form. 70000 is 0x00011170,
    // low byte first.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},  // 0xFFFE marks wide text
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::string s(c.length, 'x');
        // Stepping by 7 runs through all 256 byte values in any 256 successive characters, so the
        // longer strings hold zeros and high bytes as well.
        for (std::size_t i = 0; i < s.size(); ++i) s[i] = static_cast<char>(i * 7 + 0x80);
        MemorySink sink;
        ArchiveWriter w(sink);
        w.WriteString(s);
        w.WriteU8(0x5A);  // what follows must be found where it belongs
        const Bytes& b = sink.bytes();
        ASSERT_EQ(b.size(), c.prefix.size() + c.length + 1);
        EXPECT_EQ(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(c.prefix.size())),
                  c.prefix);
        ArchiveReader r(b);
        EXPECT_EQ(r.ReadString(), s);
        EXPECT_EQ(r.ReadU8(), 0x5A);
        EXPECT_TRUE(r.AtEnd());
    }
}

TEST(Archive, WideStringFormBecomesWindows1252) {
    // 0xFF 0xFFFE, then the length in characters, then UTF-16LE.
    const Bytes shortForm = {0xFF, 0xFE, 0xFF, 4,    'a',  0,
                             0xE9, 0x00, 0xAC, 0x20, 0xA9, 0x03};  // a, e acute, euro, Omega
    // The length 4 counts characters, so 8 bytes of text follow. The euro, 0x20AC, becomes byte
    // 0x80, and Omega, 0x03A9, has no byte and becomes a question mark.
    ArchiveReader r(shortForm);
    EXPECT_EQ(r.ReadString(), "a\xE9\x80?");
    EXPECT_TRUE(r.AtEnd());

    // After the wide mark the length uses the same escape as narrow text: 0xFF, then 0x012C in 16
    // bits, which is 300.
    Bytes longForm = {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01};  // 300 characters
    for (int i = 0; i < 300; ++i) {
        longForm.push_back('z');
        longForm.push_back(0);
    }
    ArchiveReader r2(longForm);
    EXPECT_EQ(r2.ReadString(), std::string(300, 'z'));
    EXPECT_TRUE(r2.AtEnd());
}

TEST(Archive, TruncatedInputIsEndOfFileAtEveryCut) {
    MemorySink sink;
    ArchiveWriter w(sink);
    w.WriteU8(1);
    w.WriteU16(2);
    w.WriteI32(3);
    w.WriteDouble(4.0);
    w.WriteString(std::string(300, 's'));
    w.WriteString("kort");
    const Bytes full = sink.bytes();
    auto readAll = [](ArchiveReader& r) {
        r.ReadU8();
        r.ReadU16();
        r.ReadI32();
        r.ReadDouble();
        r.ReadString();
        r.ReadString();
    };
    // The reads use up all 323 bytes: 1 + 2 + 4 + 8, then 3 + 300 and 1 + 4 for the strings. Any
    // shorter part must therefore fail somewhere, even at 322, where just the last letter of
    // "kort" is gone.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        ArchiveReader r(part);
        EXPECT_EQ(ErrorOf([&] { readAll(r); }), ArchiveError::Kind::EndOfFile);
    }
    ArchiveReader whole(full);
    readAll(whole);
    EXPECT_TRUE(whole.AtEnd());
}

TEST(Archive, HugeLengthsFailBeforeAnythingIsAllocated) {
    // The narrow length is 0xFFFFFFFF with one byte behind it. The wide one is 0x7FFFFFFF
    // characters, or 4294967294 bytes, with two bytes behind it.
    const Bytes narrow = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'};
    const Bytes wide = {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
    EXPECT_EQ(ErrorOf([&] { ArchiveReader(narrow).ReadString(); }), ArchiveError::Kind::EndOfFile);
    EXPECT_EQ(ErrorOf([&] { ArchiveReader(wide).ReadString(); }), ArchiveError::Kind::EndOfFile);
    // The wide mark where a length belongs.
    const Bytes nested = {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0};
    EXPECT_EQ(ErrorOf([&] { ArchiveReader(nested).ReadString(); }), ArchiveError::Kind::BadValue);
}

TEST(Archive, CountsAreCheckedAgainstBoundAndRemainingBytes) {
    // Gives an archive of one count and a number of zero bytes that stand for its items.
    auto countOf = [](std::int32_t n, std::size_t trailing) {
        MemorySink sink;
        ArchiveWriter w(sink);
        w.WriteI32(n);
        for (std::size_t i = 0; i < trailing; ++i) w.WriteU8(0);
        return sink.bytes();
    };
    Bytes ok = countOf(10, 40);
    // The second argument is the least size of one item in bytes: 10 items of 4 fit the 40 bytes
    // exactly. Without it, as in the next case, a count passes with nothing behind it.
    EXPECT_EQ(ArchiveReader(ok).ReadCount(1000, 4), 10);
    Bytes atBound = countOf(1000, 0);
    EXPECT_EQ(ArchiveReader(atBound).ReadCount(1000), 1000);

    Bytes negative = countOf(-1, 0);
    Bytes overBound = countOf(1001, 0);
    // 11 is within the bound of 1000, but 11 items of 4 need 44 bytes and 40 are there, hence
    // EndOfFile and not BadValue.
    Bytes pastEnd = countOf(11, 40);
    EXPECT_EQ(ErrorOf([&] { ArchiveReader(negative).ReadCount(1000); }),
              ArchiveError::Kind::BadValue);
    EXPECT_EQ(ErrorOf([&] { ArchiveReader(overBound).ReadCount(1000); }),
              ArchiveError::Kind::BadValue);
    EXPECT_EQ(ErrorOf([&] { ArchiveReader(pastEnd).ReadCount(1000, 4); }),
              ArchiveError::Kind::EndOfFile);
    // Both ends of the range are allowed: 61 passes below, 62 is one too many.
    EXPECT_EQ(ErrorOf([] { ArchiveReader::CheckRange(62, 0, 61, "lijn"); }),
              ArchiveError::Kind::BadValue);
    EXPECT_NO_THROW(ArchiveReader::CheckRange(61, 0, 61, "lijn"));
}

TEST(Archive, FailingSinkStopsTheWriterAtItsLimit) {
    // The whole output is 11 bytes: 4 for the number, 1 for the length, 6 for the text. The limits
    // stop it at the start, inside the number, right after the length, and after "abcd".
    for (std::size_t limit : {0u, 1u, 5u, 9u}) {
        SCOPED_TRACE(limit);
        FailingSink sink(limit);
        ArchiveWriter w(sink);
        EXPECT_EQ(ErrorOf([&] {
                      w.WriteU32(1);
                      w.WriteString("abcdef");
                  }),
                  ArchiveError::Kind::WriteFailed);
        EXPECT_EQ(sink.bytes().size(), limit);
        // The sink may have taken part of a write that then failed, so written() may be lower than
        // the limit but not higher.
        EXPECT_LE(w.written(), limit);
    }
}

}  // namespace
