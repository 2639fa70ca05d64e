/*
 * Builds the file-layer exception: its text serves as both what() and m_sMessage, and the code
 * stays 0 for message-only failures.
 */
#include "fileops/FExeption.h"

#include "platform/Text.h"

CFExeption::CFExeption(uint32_t dwError)
    : std::runtime_error(SystemErrorText(static_cast<int>(dwError))),
      m_sMessage(SystemErrorText(static_cast<int>(dwError))), m_dwError(dwError) {}

CFExeption::CFExeption(const std::string& sMessage) : std::runtime_error(sMessage), m_sMessage(sMessage), m_dwError(0) {}
