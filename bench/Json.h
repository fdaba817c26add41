/*
 * Builds the object as text by appending in call order. Each adder writes its key through Sleutel,
 * then its value, and returns the writer so that calls can be chained. The text kept between calls
 * lacks its closing brace, which Tekst() puts on the copy it returns, so a half-built object can
 * be read and then extended. Duplicate keys are not checked.
 */
#pragma once
// A small writer for one JSON object on one line. Numbers are formatted
// without the locale; text is taken as Windows-1252 and written as UTF-8.

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Codepage.h"

class JsonRegel {
  public:
    JsonRegel() { m_tekst = "{"; }

    JsonRegel& Getal(std::string_view sleutel, double w) {
        Sleutel(sleutel);
        Waarde(w);
        return *this;
    }
    // Written as an integer, so all 64 bits survive; through Getal a value above 2^53 could be
    // rounded.
    JsonRegel& Geheel(std::string_view sleutel, std::int64_t w) {
        Sleutel(sleutel);
        m_tekst += std::to_string(w);
        return *this;
    }
    JsonRegel& Bool(std::string_view sleutel, bool w) {
        Sleutel(sleutel);
        m_tekst += w ? "true" : "false";
        return *this;
    }
    JsonRegel& Tekst(std::string_view sleutel, std::string_view w) {
        Sleutel(sleutel);
        Aanhalen(w);
        return *this;
    }
    JsonRegel& Null(std::string_view sleutel) {
        Sleutel(sleutel);
        m_tekst += "null";
        return *this;
    }
    template <class T>
    JsonRegel& Lijst(std::string_view sleutel, const std::vector<T>& w) {
        Sleutel(sleutel);
        m_tekst += '[';
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (i > 0) m_tekst += ',';
            Waarde(static_cast<double>(w[i]));
        }
        m_tekst += ']';
        return *this;
    }
    JsonRegel& TekstLijst(std::string_view sleutel, const std::vector<std::string>& w) {
        Sleutel(sleutel);
        m_tekst += '[';
        for (std::size_t i = 0; i < w.size(); ++i) {
            if (i > 0) m_tekst += ',';
            Aanhalen(w[i]);
        }
        m_tekst += ']';
        return *this;
    }
    // Copies the text of w as it is now; pairs added to w later do not show here.
    JsonRegel& Object(std::string_view sleutel, const JsonRegel& w) {
        Sleutel(sleutel);
        m_tekst += w.Tekst();
        return *this;
    }

    std::string Tekst() const { return m_tekst + "}"; }

  private:
    void Sleutel(std::string_view s) {
        // Longer than the opening brace alone means that a pair is already there.
        if (m_tekst.size() > 1) m_tekst += ',';
        Aanhalen(s);
        m_tekst += ':';
    }
    void Waarde(double w) {
        // JSON has no notation for NaN or infinity.
        if (!std::isfinite(w)) {
            m_tekst += "null";
            return;
        }
        char buf[64];
        // The shortest form that reads back as the same double, at most 24 characters, so the
        // buffer suffices.
        const auto r = std::to_chars(buf, buf + sizeof buf, w);
        m_tekst.append(buf, r.ptr);
    }
    void Aanhalen(std::string_view s) {
        m_tekst += '"';
        for (char c : Codepage::ToUtf8(s)) {
            const auto u = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                m_tekst += '\\';
                m_tekst += c;
            } else if (u < 0x20) {
                static constexpr char kHex[] = "0123456789abcdef";
                m_tekst += "\\u00";
                m_tekst += kHex[u >> 4];
                m_tekst += kHex[u & 15];
            } else {
                m_tekst += c;
            }
        }
        m_tekst += '"';
    }

    std::string m_tekst;
};
