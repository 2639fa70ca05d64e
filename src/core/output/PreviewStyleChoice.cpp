/*
 * Lists, per menu type, the radio options of the sample page dialog as control, text phrase, hint
 * phrase and style, and maps a choice index to its style code. Every listed style has a page in
 * CPreviewInBrowserManager::PageTemplate.
 */
#include "output/PreviewStyleChoice.h"

#include "menutypes/MenuProperties.h"

std::vector<CPreviewStyleOption> CPreviewStyleChoice::Options() const {
    switch (m_nMenuType) {
    case kMenuTypeHorClassic:
        return {{1002, 210, 165, kStyleSimple},
                {1028, 211, 166, kStyleLayeredOverText},
                {1027, 212, 166, kStyleLayeredOverImage},
                {1059, 213, 167, kStyleFlying}};
    case kMenuTypeSlideDown:
        return {{1002, 210, 165, kStyleSimple}, {1028, 211, 166, kStyleLayered}, {1027, 213, 167, kStyleFlying}};
    case kMenuTypeMacHorSlider:
        return {{1002, 210, 165, kStyleSimple}, {1028, 213, 167, kStyleFlying}};
    case kMenuTypeAccordion:
        return {{1002, 427, 171, kStyleHorizontal}, {1028, 428, 172, kStyleVertical}};
    default:
        return {};
    }
}

int CPreviewStyleChoice::GetStyle(int nMenuType, int nChoice) {
    std::vector<CPreviewStyleOption> options = CPreviewStyleChoice(nMenuType).Options();
    // Out of range falls back to kStyleSimple: slide-down choice 2 gives kStyleFlying, choice 3
    // gives kStyleSimple.
    if (nChoice < 0 || nChoice >= static_cast<int>(options.size())) return kStyleSimple;
    return options[nChoice].m_nStyle;
}

int CPreviewStyleChoice::GetStyle() const { return GetStyle(m_nMenuType, m_nChoice); }
