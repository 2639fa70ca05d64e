#pragma once
// Text settings of one level of the Mac slider (`level` element, `font` child).
#include <cstdint>
#include <span>

#include "xml/SettingTable.h"

struct MacLevel {
    int m_nNumb = 0;
    // Written back as read: no panel row edits it.
    bool m_bEmbeddedFont = false;
    int m_nFontSize = 10;
    uint32_t m_clrText = 0xFF0000;  // 0x00BBGGRR, so blue
    int m_nTextOffsetY = 0;

    bool operator==(const MacLevel&) const = default;
    // The `font` child of a `level` element.
    static std::span<const SettingRow<MacLevel>> Rows();
};
