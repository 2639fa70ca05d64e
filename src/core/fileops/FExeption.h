#pragma once
// Failure inside CFileOps: a message text and the system error code (0 when the
// failure was not a system error). A standard exception (what() is the text);
// CFileOps turns it into its false result, so it never leaves the file layer.
#include <cstdint>
#include <stdexcept>
#include <string>

class CFExeption : public std::runtime_error {
public:
    // Text is the system's message for the (errno) code.
    explicit CFExeption(uint32_t dwError);
    explicit CFExeption(const std::string& sMessage);

    std::string m_sMessage;
    uint32_t m_dwError = 0;
};
