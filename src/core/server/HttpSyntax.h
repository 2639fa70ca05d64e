#pragma once
// Reading the parts of an HTTP request head the loopback server depends on,
// strictly: what another reader could take differently is refused.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace http {

std::string Lower(std::string s);
std::string Trim(const std::string& s);
std::string_view TrimView(std::string_view s);
// a equals the lower-case b, ignoring the case of a.
bool EqualsNoCase(std::string_view a, std::string_view b);

// True when an Accept-Encoding value takes gzip (not "gzip;q=0").
bool AcceptsGzip(const std::string& acceptEncoding);

enum class RangeKind { None, One, Unsatisfiable };
// A Range value against a file of `size` bytes; for One, the bytes first..last.
RangeKind ParseRange(const std::string& value, off_t size, off_t& first, off_t& last);

bool IsToken(std::string_view s);
bool IsFieldValue(std::string_view s);
// True when buf[0, upTo) has a line break other than CR LF.
bool HasBareLineBreak(const std::string& buf, size_t upTo);

}  // namespace http
