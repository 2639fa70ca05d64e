#include "server/HttpSyntax.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace http {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

bool AcceptsGzip(const std::string& acceptEncoding) {
    size_t start = 0;
    while (start <= acceptEncoding.size()) {
        size_t comma = acceptEncoding.find(',', start);
        if (comma == std::string::npos) comma = acceptEncoding.size();
        std::string item = Lower(acceptEncoding.substr(start, comma - start));
        const size_t semi = item.find(';');
        const std::string coding = Trim(item.substr(0, semi));
        if (coding == "gzip") {
            if (semi == std::string::npos) return true;
            std::string param = Trim(item.substr(semi + 1));
            param.erase(std::remove(param.begin(), param.end(), ' '), param.end());
            return !(param.rfind("q=0", 0) == 0 && param.find_first_of("123456789") == std::string::npos);
        }
        start = comma + 1;
    }
    return false;
}


// One "bytes=first-last" range. Lists of ranges are answered with the whole
// file: overlapping lists would make a small request send the file many times.
RangeKind ParseRange(const std::string& value, off_t size, off_t& first, off_t& last) {
    const std::string v = Trim(value);
    if (v.rfind("bytes=", 0) != 0 || v.find(',') != std::string::npos) return RangeKind::None;
    const std::string spec = Trim(v.substr(6));
    const size_t dash = spec.find('-');
    if (dash == std::string::npos) return RangeKind::None;
    const std::string a = Trim(spec.substr(0, dash)), b = Trim(spec.substr(dash + 1));
    auto number = [](const std::string& s, off_t& n) {
        if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        n = static_cast<off_t>(std::stoll(s));
        return true;
    };
    off_t x = 0, y = 0;
    if (a.empty()) {  // the last y bytes
        if (!number(b, y)) return RangeKind::None;
        if (y == 0 || size == 0) return RangeKind::Unsatisfiable;
        first = y >= size ? 0 : size - y;
        last = size - 1;
        return RangeKind::One;
    }
    if (!number(a, x)) return RangeKind::None;
    if (b.empty()) {
        y = size - 1;
    } else if (!number(b, y) || y < x) {
        return RangeKind::None;
    }
    if (x >= size) return RangeKind::Unsatisfiable;
    first = x;
    last = std::min<off_t>(y, size - 1);
    return RangeKind::One;
}

// A field name is a token: no blanks (so "Content-Length :" is no Content-Length
// read differently by someone else), no separators, no control characters.
bool IsToken(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s) {
        if (std::isalnum(c)) continue;
        if (!std::strchr("!#$%&'*+-.^_`|~", c) || c == 0) return false;
    }
    return true;
}

// A field value holds no control characters but tabs.
bool IsFieldValue(std::string_view s) {
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t') || c == 0x7F) return false;
    return true;
}

std::string_view TrimView(std::string_view s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string_view::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// True when the head so far has a line break other than CR LF: a bare LF or a
// bare CR ends lines differently for different readers.
bool HasBareLineBreak(const std::string& buf, size_t upTo) {
    for (size_t i = 0; i < upTo && i < buf.size(); ++i) {
        if (buf[i] == '\n' && (i == 0 || buf[i - 1] != '\r')) return true;
        if (buf[i] == '\r' && i + 1 < buf.size() && buf[i + 1] != '\n') return true;
    }
    return false;
}

}  // namespace http
