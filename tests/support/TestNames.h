#pragma once
// Readable names for parameterised cases, so a failing case names itself
// instead of printing its parameter as bytes.
#include <cctype>
#include <string>

// `text` with every character a test name cannot hold made "_".
inline std::string TestNameOf(const std::string& text) {
    std::string name;
    for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name.empty() ? std::string("_") : name;
}
