#pragma once
// The positioning style choices of the browser sample page, per menu type: what
// the option dialog offers (radio buttons in order) and the style code of each.
#include <string>
#include <vector>

// Style codes handed to CPreviewInBrowserManager::Build.
enum PreviewStyle {
    kStyleSimple = 0,
    kStyleLayered = 1,
    kStyleLayeredOverText = 2,
    kStyleLayeredOverImage = 3,
    kStyleFlying = 4,
    kStyleHorizontal = 5,
    kStyleVertical = 6,
};

struct CPreviewStyleOption {
    int m_nControl;     // radio button id of the dialog
    int m_nTextPhrase;  // phrase of its text
    int m_nHintPhrase;  // phrase of its hint
    int m_nStyle;       // style code it gives
};

class CPreviewStyleChoice {
public:
    explicit CPreviewStyleChoice(int nMenuType) : m_nMenuType(nMenuType) {}

    // The radio buttons the option dialog of this menu type shows, in order
    // (empty for an unknown type).
    std::vector<CPreviewStyleOption> Options() const;
    // The style code of choice `m_nChoice`; 0 for a choice the dialog does not offer.
    int GetStyle() const;
    // The same for an explicit menu type and choice.
    static int GetStyle(int nMenuType, int nChoice);

    int m_nMenuType;
    int m_nChoice = 0;   // index of the selected radio button
};
